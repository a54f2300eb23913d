#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when they are all there.
set -euo pipefail

packages=(cmake g++ make pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          default-jdk-headless)
for extra in "$@"; do
    case "$extra" in
        --window) packages+=(xvfb xauth) ;;
        # What tools/window/*.sh use to work a real window from outside.
        --window-checks) packages+=(xvfb xauth xdotool x11-apps openbox) ;;
        # What tools/assets/build_all.sh uses to regenerate the assets.
        --assets) packages+=(python3 python3-numpy python3-pil fonttools librsvg2-bin sox
                             libsox-fmt-all vorbis-tools fluidsynth fluid-soundfont-gm
                             fonts-noto-cjk)
                  # A machine may bring its own Node.js; Debian's only when there is none.
                  command -v npm >/dev/null || packages+=(nodejs npm) ;;
        # What fuzz/run.sh builds the fuzz targets with: clang and its libFuzzer.
        --fuzz) packages+=(clang libclang-rt-dev) ;;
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
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
