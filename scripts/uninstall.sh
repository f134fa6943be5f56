#!/usr/bin/env bash
# Removes an installed game file by file: every file that installing this build under DESTDIR + PREFIX
# puts there (listed by installing it once more into a scratch folder), then those of the game's own
# folders (share/mealtide and below) that are left empty. Nothing else is touched: where share/mealtide
# is also the player's data folder (PREFIX=$HOME/.local), the player's progress stays in it.
set -euo pipefail
build=$1 destdir=$2 prefix=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$scratch" && find . \( -type f -o -type l \) -print) | while read -r file; do
  installed="$destdir${file#.}"
  if [ -f "$installed" ] || [ -L "$installed" ]; then
    rm -f "$installed"
    echo "removed $installed"
  fi
done

game_folder="$destdir$prefix/share/mealtide"
[ -d "$game_folder" ] || exit 0
(cd "$scratch$prefix/share/mealtide" && find . -mindepth 1 -type d -print | sort -r) | while read -r folder; do
  rmdir "$game_folder/${folder#./}" 2>/dev/null && echo "removed $game_folder/${folder#./}/" || true
done
if rmdir "$game_folder" 2>/dev/null; then
  echo "removed $game_folder/"
  exit 0
fi
case "${XDG_DATA_HOME:-}" in /*) data_home=$XDG_DATA_HOME ;; *) data_home=${HOME:-/nonexistent}/.local/share ;; esac
if [ "$(realpath -m "$game_folder")" = "$(realpath -m "$data_home/mealtide")" ]; then
  echo "kept $game_folder/: it is also the player's data folder, and the player's files in it stay"
else
  echo "kept $game_folder/: it holds files that make install did not put there"
fi
