#!/usr/bin/env bash
# Builds the web build's libraries with Emscripten from Debian's sources: SDL2, SDL2_image
# (PNG through its built-in stb_image), FreeType, SDL2_ttf (without HarfBuzz) and SDL2_mixer
# (Ogg Vorbis through its built-in stb_vorbis), plus nlohmann-json's headers.
#
# They go to a cache outside the repository, one folder per set of versions:
#   ${XDG_CACHE_HOME:-~/.cache}/inkbrawl-web/<key>/prefix
# The key names the source packages' versions, Emscripten's and a hash of this script, so a
# change to any of them builds anew and an unchanged set is reused at once. The last line of
# standard output is the prefix; everything else goes to standard error.
#
# Needs tools/web/setup.sh to have run (Emscripten, dpkg-dev, a deb-src entry).
set -euo pipefail

script="$(readlink -f "$0")"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/inkbrawl-web"
jobs="$(nproc)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # Debian's emcc finds its node modules there

say() { echo "build_libs: $*" >&2; }
die() { say "$*"; exit 1; }

# Runs a step with its output into a log, saying at least every 20 s that it still goes (with
# the build's last progress figure when it prints one): a first build takes minutes.
logged() {
    local what=$1 log=$2
    shift 2
    "$@" >>"$log" 2>&1 &
    local pid=$! began=$SECONDS last=$SECONDS
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        if ((SECONDS - last >= 20)); then
            last=$SECONDS
            local progress
            progress=$(tail -c 2000 "$log" 2>/dev/null | grep -o '\[ *[0-9]*%\]' | tail -n 1 || true)
            say "$what: still going after $((SECONDS - began)) s ${progress}"
        fi
    done
    wait "$pid"
}

command -v emcmake >/dev/null || die "emcmake not found: run tools/web/setup.sh"
command -v dpkg-source >/dev/null || die "dpkg-source not found: run tools/web/setup.sh"

packages=(libsdl2 libsdl2-image freetype libsdl2-ttf libsdl2-mixer)

# The versions apt-get source would fetch, from the names of their .dsc files (one apt call:
# each costs a second or two).
dscs=$(apt-get source --print-uris -qq "${packages[@]}" 2>/dev/null | grep -o "[^ '/]*\.dsc" | sort -u)
versions="emscripten $(emcc --version | head -n 1 | grep -o '[0-9][0-9.]*' | head -n 1)"
short=""
for p in "${packages[@]}"; do
    dsc=$(grep "^${p}_" <<<"$dscs" | tail -n 1)
    [[ -n "$dsc" ]] || die "no Debian source for $p: is there a deb-src entry (tools/web/setup.sh)?"
    v=${dsc#*_}
    v=${v%.dsc}
    versions+=$'\n'"$p $v"
    upstream=${v#*:}
    upstream=${upstream%%[+-]*}
    short+="${p#lib}-${upstream}_"
done
json_version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev 2>/dev/null) ||
    die "nlohmann-json3-dev is not installed: run tools/setup.sh"
versions+=$'\n'"nlohmann-json3-dev $json_version"
hash=$( (echo "$versions"; cat "$script") | sha256sum | cut -c1-12)
key="${short}em$(echo "$versions" | awk '/^emscripten/{print $2}')_${hash}"
home="$cache_root/$key"
prefix="$home/prefix"

if [[ -f "$home/done" ]]; then
    say "cached in $home"
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9  # one build at a time; a second caller waits, then finds the first one's result
if [[ -f "$home/done" ]]; then
    say "cached in $home"
    echo "$prefix"
    exit 0
fi

say "building into $home"
rm -rf "$home"
mkdir -p "$home/src" "$home/build" "$prefix"
echo "$versions" >"$home/versions.txt"
started=$SECONDS

say "fetching the sources: ${packages[*]}"
(cd "$home/src" && logged "fetching" "$home/src/apt-get.log" apt-get source -qq "${packages[@]}") ||
    { tail -n 20 "$home/src/apt-get.log" >&2; die "apt-get source failed"; }

src_of() { find "$home/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# One library: configure with Emscripten's CMake wrapper, build, install into the prefix.
build() {
    local name=$1 source=$2
    shift 2
    local t=$SECONDS
    say "$name: configuring"
    logged "$name: configuring" "$home/build/$name.log" \
        emcmake cmake -S "$source" -B "$home/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" ||
        { tail -n 30 "$home/build/$name.log" >&2; die "$name: configure failed"; }
    say "$name: building"
    { logged "$name: building" "$home/build/$name.log" cmake --build "$home/build/$name" -j "$jobs" &&
        logged "$name: installing" "$home/build/$name.log" cmake --install "$home/build/$name"; } ||
        { tail -n 30 "$home/build/$name.log" >&2; die "$name: build failed"; }
    say "$name: done in $((SECONDS - t)) s"
}

sdl="-DSDL2_DIR=$prefix/lib/cmake/SDL2"

# SDL's own iconv (UTF-8, UTF-16, UTF-32, Latin-1) instead of the C library's, whose tables of
# legacy code pages are 150 kB of the page; no YUV pictures (video) and no run-length encoded
# surfaces (colour keys), which the game has none of.
build SDL2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_SYSTEM_ICONV=OFF "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0"

# Only PNG is used; stb_image reads it without libpng and zlib.
build SDL2_image "$(src_of libsdl2-image)" "$sdl" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

# The game's fonts are OpenType (CFF) files: FreeType's own drivers read them. Only those
# drivers and the anti-aliased renderer are built in, and no zlib (WOFF fonts, compressed bitmap
# fonts): the drivers of other kinds of font are a tenth of the page's code. No auto-hinter
# either: SDL_ttf's normal hinting of a CFF font is the CFF driver's own.
ft_source=$(src_of freetype)
cat >"$ft_source/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
ft_options="$ft_source/include/freetype/config/ftoption.h"
sed -i 's|^#define FT_CONFIG_OPTION_USE_ZLIB$|/* & */|' "$ft_options"
grep -qx '/\* #define FT_CONFIG_OPTION_USE_ZLIB \*/' "$ft_options" ||
    die "freetype: no zlib line to switch off in $ft_options"
build freetype "$ft_source" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

build SDL2_ttf "$(src_of libsdl2-ttf)" "$sdl" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF

# The game's sounds are Ogg Vorbis: stb_vorbis decodes them without libogg and libvorbis.
build SDL2_mixer "$(src_of libsdl2-mixer)" "$sdl" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

# nlohmann-json is header-only: its Debian headers and CMake package serve as they are.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

rm -rf "$home/src" "$home/build"
touch "$home/done"
say "all built in $((SECONDS - started)) s"
echo "$prefix"
