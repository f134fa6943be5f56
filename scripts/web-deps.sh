#!/usr/bin/env bash
# The browser build's toolchain and libraries: Debian's emscripten, then SDL2, FreeType, SDL2_ttf and
# the SQLite amalgamation built from Debian's source packages with emcmake, all offline. They land in
# $MEALTIDE_WEB_DEPS (default ~/.cache/mealtide-web); a library already there is not built again, so
# a second run takes no time. `scripts/web-deps.sh --browser` adds what the browser test needs.
set -euo pipefail

deps="${MEALTIDE_WEB_DEPS:-$HOME/.cache/mealtide-web}"
prefix="$deps/prefix"
src="$deps/src"
mkdir -p "$prefix/include" "$prefix/lib" "$src"

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten tcl dpkg-dev cmake make python3 python3-fonttools libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core)
command -v node >/dev/null || packages+=(nodejs)
if [ "${1:-}" = "--browser" ]; then
  packages+=(chromium)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# `apt-get source` needs a deb-src entry beside the binary one: the system's own entries for its
# release (whichever mirror they name), copied as deb-src.
need_update=""
if ! grep -rqs "^[^#]*deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  # One-line entries: "deb [options] URI suite components".
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk -v release="$release" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == release) { $1 = "deb-src"; print; next } }' |
    $sudo tee /etc/apt/sources.list.d/mealtide-deb-src.list >/dev/null
  # deb822 stanzas, one a paragraph: those of type deb whose suites hold the release.
  for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] && [ "$sources" != /etc/apt/sources.list.d/mealtide-deb-src.sources ] || continue
    awk -v release="$release" '
      BEGIN { RS = ""; ORS = "\n\n" }
      {
        n = split($0, lines, "\n"); deb = 0; served = 0
        for (i = 1; i <= n; i++) {
          words = split(lines[i], w, /[ \t]+/)
          for (j = 2; j <= words; j++) {
            if (w[1] == "Types:" && w[j] == "deb") deb = 1
            if (w[1] == "Suites:" && w[j] == release) served = 1
          }
        }
        if (deb && served) { sub(/Types:[^\n]*/, "Types: deb-src"); print }
      }' "$sources"
  done | $sudo tee /etc/apt/sources.list.d/mealtide-deb-src.sources >/dev/null
  if ! grep -qs . /etc/apt/sources.list.d/mealtide-deb-src.list /etc/apt/sources.list.d/mealtide-deb-src.sources; then
    echo "web-deps: no apt source of this system serves $release: add a deb-src entry for it" >&2
    exit 1
  fi
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ -n "$need_update" ]; then
  echo "web-deps: installing ${missing[*]:-the source lists}"
  $sudo apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten needs acorn from the system's node modules for every optimised link.
export NODE_PATH=/usr/share/nodejs
jobs="${JOBS:-$(nproc)}"

# Unpacks Debian's source package $1 into $src once and prints its folder.
source_of() {
  local package="$1" folder
  folder="$(find "$src" -maxdepth 1 -type d -name "${package}-[0-9]*" | head -1)"
  if [ -z "$folder" ]; then
    (cd "$src" && apt-get source -qq --download-only "$package" && dpkg-source -x --no-check "$package"_*.dsc) >&2
    folder="$(find "$src" -maxdepth 1 -type d -name "${package}-[0-9]*" | head -1)"
  fi
  echo "$folder"
}

# Builds Debian's source package $2 with emcmake into $prefix once, as library $1.
build_cmake() {
  local name="$1" package="$2"; shift 2
  [ -f "$prefix/.$name.done" ] && return 0
  echo "web-deps: building $name (once; the log is $deps/$name.log)"
  local folder; folder="$(source_of "$package")"
  local build="$deps/build/$name"
  emcmake cmake -S "$folder" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1
  cmake --build "$build" -j "$jobs" >>"$deps/$name.log" 2>&1
  cmake --install "$build" >>"$deps/$name.log" 2>&1
  touch "$prefix/.$name.done"
}

build_cmake sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# FreeType with only what the game's TrueType fonts need: their driver, the smooth renderer and the
# autofitter that light hinting uses. The other formats' drivers would be a third of its download.
cat >"$(source_of freetype)/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
build_cmake freetype-truetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
build_cmake sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF

# No Debian package ships SQLite's amalgamation; its source package makes one with tcl.
if [ ! -f "$prefix/.sqlite-lean.done" ]; then
  echo "web-deps: making the SQLite amalgamation (once; the log is $deps/sqlite.log)"
  folder="$(source_of sqlite3)"
  (cd "$folder" && { [ -f Makefile ] || ./configure; } && make sqlite3.c) >"$deps/sqlite.log" 2>&1
  # The browser's file system has no shared memory for a write-ahead log: the store keeps a rollback
  # journal. What the store never asks for (JSON, dates, UTF-16, tracing, ...) stays out of the download.
  emcc -Oz -c "$folder/sqlite3.c" -o "$deps/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_JSON \
    -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_SHARED_CACHE \
    -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_GET_TABLE \
    -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_EXPLAIN \
    >>"$deps/sqlite.log" 2>&1
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/sqlite3.o"
  cp "$folder/sqlite3.h" "$prefix/include/"
  touch "$prefix/.sqlite-lean.done"
fi

# The header-only libraries the game uses, from the system's packages.
for headers in glm nlohmann stb; do
  [ -e "$prefix/include/$headers" ] || cp -r "/usr/include/$headers" "$prefix/include/"
done
echo "web-deps: ready in $prefix"
