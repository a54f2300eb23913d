#!/usr/bin/env bash
# Installs the Debian packages for building and playing the game, and with each option those
# of one more purpose; does nothing when they are all there.
#   tools/setup.sh [--tests] [--bench] [--window] [--window-checks] [--assets] [--fuzz] [--checks]
set -euo pipefail

# Building and playing the game (./run.sh).
build=(cmake g++ make pkg-config nlohmann-json3-dev libsdl2-dev libsdl2-image-dev
       libsdl2-ttf-dev libsdl2-mixer-dev)
# The unit tests (./test.sh); with a JDK the JNI door and its tests are built too. The
# accelerated renderer's tests need a virtual display and Mesa's software OpenGL.
tests=(googletest libgtest-dev libgmock-dev default-jdk-headless xvfb xauth libgl1-mesa-dri)
# The benchmarks (./bench.sh).
bench=(libbenchmark-dev libgl1-mesa-dri)  # and Mesa's OpenGL for the accelerated bench
# A virtual display.
window=(xvfb xauth)
# What tools/window/*.sh use to work a real window from outside.
window_checks=(xvfb xauth xdotool x11-apps openbox)
# What tools/assets/build_all.sh uses to regenerate the assets.
assets=(python3 python3-numpy python3-pil fonttools librsvg2-bin sox libsox-fmt-all
        vorbis-tools fluidsynth fluid-soundfont-gm fonts-noto-cjk)
# A machine may bring its own Node.js; Debian's only when there is none.
command -v npm >/dev/null || assets+=(nodejs npm)
# What fuzz/run.sh builds the fuzz targets with: clang and its libFuzzer.
fuzz=(clang libclang-rt-dev)
# What tools/format_check.sh and tools/tidy.sh check the sources with.
checks=(git clang-format clang-tidy)

packages=("${build[@]}")
for extra in "$@"; do
    case "$extra" in
        --tests) packages+=("${tests[@]}") ;;
        --bench) packages+=("${bench[@]}") ;;
        --window) packages+=("${window[@]}") ;;
        --window-checks) packages+=("${window_checks[@]}") ;;
        --assets) packages+=("${assets[@]}") ;;
        --fuzz) packages+=("${fuzz[@]}") ;;
        --checks) packages+=("${checks[@]}") ;;
        *) echo "setup: unknown option $extra" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "setup: installing needs root: run this as root, or install sudo" >&2
            exit 1
        fi
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
