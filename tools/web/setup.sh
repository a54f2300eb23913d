#!/usr/bin/env bash
# Installs what the web build needs from Debian: Emscripten, the tools that unpack Debian source
# packages, and a deb-src entry so that `apt-get source` finds the libraries' sources; with
# --browser also Chromium for the browser tests. Does nothing when everything is there.
set -euo pipefail
cd "$(dirname "$0")/../.."

./tools/setup.sh  # the desktop build's packages: cmake, nlohmann-json, ...

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

packages=(emscripten dpkg-dev xz-utils)
# A machine may bring its own Node.js (Emscripten runs on it too); Debian's only when there is none.
command -v npm >/dev/null || packages+=(nodejs npm)
for extra in "$@"; do
    case "$extra" in
        --browser) packages+=(chromium) ;;
        *) echo "web setup: unknown option $extra" >&2; exit 2 ;;
    esac
done
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done

# The libraries are built from Debian's own sources: apt needs to know where they are.
sources_entry=/etc/apt/sources.list.d/inkbrawl-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src ' /etc/apt/sources.list; then
    echo "web setup: adding a deb-src entry ($sources_entry)"
    suites="bookworm bookworm-updates"
    if [[ -r /etc/os-release ]]; then
        codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
        suites="$codename $codename-updates"
    fi
    "${sudo_cmd[@]}" tee "$sources_entry" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    need_update=1
fi
# An entry whose package lists were never fetched (or were cleaned away) knows no sources yet.
if ((!need_update)) && ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    need_update=1
fi
if ((need_update)) || ((${#missing[@]})); then
    "${sudo_cmd[@]}" apt-get update -q
fi
if ((${#missing[@]})); then
    echo "web setup: installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
