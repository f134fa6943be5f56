#!/usr/bin/env bash
# Removes an installed game: every file that installing this build under DESTDIR + PREFIX puts there
# (listed by installing it once more into a scratch folder), then the game's own share/mealtide folder.
# The player's progress and analytics log are the player's: they stay (see the README).
set -euo pipefail
build=$1 destdir=$2 prefix=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$scratch" && find . \( -type f -o -type l \) -print) | while read -r file; do
  installed="$destdir${file#.}"
  if [ -e "$installed" ] || [ -L "$installed" ]; then
    rm -f "$installed"
    echo "removed $installed"
  fi
done
game_folder="$destdir$prefix/share/mealtide"
if [ -d "$game_folder" ]; then
  rm -rf "$game_folder"
  echo "removed $game_folder"
fi
