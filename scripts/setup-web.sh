#!/usr/bin/env bash
# Prepares the WebAssembly build in build-web/: Debian's emscripten, Chromium (for the browser
# test) and fonttools; the source packages of the libraries the game uses, fetched with
# apt-get source and built for WebAssembly once (a stamp per library and version, so a rebuild
# reuses them); the font subset. Safe to run again. Nothing here reaches past Debian's archive.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${WEB_BUILD_DIR:-build-web}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
SRC=$OUT/deps-src
PREFIX=$OUT/deps
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(emscripten chromium fonttools python3-fonttools fonts-noto-cjk nlohmann-json3-dev
          dpkg-dev tcl nodejs xz-utils)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# apt-get source needs the archive's source lists; they are switched on beside the binary
# ones, once.
sources_changed=0
if ! apt-get source --print-uris -q box2d >/dev/null 2>&1; then
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        if grep -q '^Types: deb$' "$f"; then
            $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
            sources_changed=1
        fi
    done
    if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list &&
        ! grep -q '^deb-src ' /etc/apt/sources.list; then
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            $SUDO tee -a /etc/apt/sources.list >/dev/null
        sources_changed=1
    fi
fi
if [ ${#missing[@]} -gt 0 ] || [ $sources_changed -eq 1 ]; then
    $SUDO apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

mkdir -p "$SRC" "$PREFIX/lib" "$PREFIX/include"

# Unpacks a source package (patches applied) once per version; prints its folder.
unpack() { # package
    local pkg=$1 ver dir
    ver=$(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2; exit}')
    [ -n "$ver" ] || { echo "setup-web: no source package $pkg" >&2; exit 1; }
    dir=$SRC/$pkg-$ver
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" "$SRC/dl-$pkg"
        mkdir -p "$SRC/dl-$pkg"
        (cd "$SRC/dl-$pkg" && apt-get source -q --download-only "$pkg=$ver" >/dev/null)
        dpkg-source -q -x "$SRC/dl-$pkg"/*.dsc "$dir" >/dev/null
        rm -rf "$SRC/dl-$pkg"
        touch "$dir/.unpacked"
    fi
    echo "$dir"
}

# Builds one library unless its stamp (name and source version) is there.
built() { [ -f "$PREFIX/.stamp-$1" ]; }
stamp() { touch "$PREFIX/.stamp-$1"; }

emcm() { # name srcdir cmake-args...
    local name=$1 src=$2
    shift 2
    emcmake cmake -S "$src" -B "$OUT/deps-build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$OUT/deps-build/$name.log" 2>&1 &&
        cmake --build "$OUT/deps-build/$name" -j "$JOBS" >>"$OUT/deps-build/$name.log" 2>&1 &&
        cmake --install "$OUT/deps-build/$name" >>"$OUT/deps-build/$name.log" 2>&1 ||
        { echo "setup-web: building $name failed; see $OUT/deps-build/$name.log" >&2; tail -20 "$OUT/deps-build/$name.log" >&2; exit 1; }
}
mkdir -p "$OUT/deps-build"

SDL=$(unpack libsdl2)
if ! built "$(basename "$SDL")"; then
    echo "setup-web: building $(basename "$SDL") for WebAssembly"
    emcm sdl2 "$SDL" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
    stamp "$(basename "$SDL")"
fi

FT=$(unpack freetype)
B2=$(unpack box2d)
SQ=$(unpack sqlite3)
TTF=$(unpack libsdl2-ttf)
MIX=$(unpack libsdl2-mixer)

# These four are independent of each other (the two SDL add-ons need SDL only, except the
# font library that SDL_ttf needs), so they build side by side.
pids=()
if ! built "$(basename "$FT")"; then
    (echo "setup-web: building $(basename "$FT")"
     emcm freetype "$FT" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON && stamp "$(basename "$FT")") & pids+=($!)
fi
if ! built "$(basename "$B2")"; then
    (echo "setup-web: building $(basename "$B2")"
     emcm box2d "$B2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF && stamp "$(basename "$B2")") & pids+=($!)
fi
if ! built "$(basename "$MIX")"; then
    # Sounds are synthesised in memory: no decoders.
    (echo "setup-web: building $(basename "$MIX")"
     emcm sdl2_mixer "$MIX" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF && stamp "$(basename "$MIX")") & pids+=($!)
fi
if ! built "$(basename "$SQ")"; then
    (echo "setup-web: building $(basename "$SQ")"
     set -e
     rm -rf "$OUT/deps-build/sqlite3" && mkdir -p "$OUT/deps-build/sqlite3"
     cd "$OUT/deps-build/sqlite3"
     # The one-file form of the library is generated from the source tree by the host's tools.
     "$SQ/configure" --disable-tcl >configure.log 2>&1
     make -j "$JOBS" sqlite3.c >make.log 2>&1
     # One thread, and the log's index kept in memory (exclusive locking): the browser's file
     # system has no shared memory between processes, and there is only one.
     emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -DSQLITE_DEFAULT_LOCKING_MODE=1 -c sqlite3.c -o sqlite3.o
     emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o
     cp sqlite3.h "$PREFIX/include/"
     stamp "$(basename "$SQ")") & pids+=($!)
fi
for p in "${pids[@]}"; do wait "$p" || { echo "setup-web: a library failed to build" >&2; exit 1; }; done

if ! built "$(basename "$TTF")"; then
    echo "setup-web: building $(basename "$TTF")"
    emcm sdl2_ttf "$TTF" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
    stamp "$(basename "$TTF")"
fi

# The JSON library is headers only; the WebAssembly compiler must not see the host's
# /usr/include, so they are copied next to the others.
if [ ! -f "$PREFIX/include/nlohmann/json.hpp" ]; then
    cp -r /usr/include/nlohmann "$PREFIX/include/"
fi

bash "$ROOT/scripts/make-web-font.sh" "$OUT/font/finfeast-cjk.otf"
