#!/usr/bin/env bash
# Installs what the web build needs from Debian: Emscripten, the tools that unpack Debian source
# packages, brotli, and deb-src entries so that `apt-get source` finds the libraries' sources;
# with --browser also the browsers of the browser tests. Does nothing when everything is there.
set -euo pipefail
cd "$(dirname "$0")/../.."

./tools/setup.sh  # the desktop build's packages: cmake, nlohmann-json, ...

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

# brotli and gzip write the page's precompressed copies; pngquant makes its pictures smaller,
# sox (Vorbis from libsox-fmt-base) its music.
packages=(emscripten dpkg-dev xz-utils brotli gzip pngquant sox libsox-fmt-base)
# A machine may bring its own Node.js (Emscripten runs on it too); Debian's only when there is none.
command -v npm >/dev/null || packages+=(nodejs npm)
for extra in "$@"; do
    case "$extra" in
        # The browser tests: Chromium, Firefox and WebKit (its WebDriver runs under Xvfb), and
        # ip to bring up loopback in the network namespace they run in.
        --browser) packages+=(chromium firefox-esr webkit2gtk-driver xvfb xauth iproute2) ;;
        *) echo "web setup: unknown option $extra" >&2; exit 2 ;;
    esac
done
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done

# The libraries are built from Debian's own sources: apt needs deb-src entries. They are
# copies of the machine's own Debian entries (whatever mirror or proxy those name), with the
# type changed; third-party entries (suites not of this release) are left out.
codename=bookworm
if [[ -r /etc/os-release ]]; then
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
fi
ours=/etc/apt/sources.list.d/inkbrawl-deb-src
others=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" && "$f" != "$ours".* ]] && others+=("$f")
done
# deb822 stanzas: those of type deb with a suite of this release, as deb-src.
derive_sources() {
    awk -v release="$codename" '
        function flush() {
            if (keep && types ~ /(^| )deb( |$)/ && suites ~ ("(^| )" release "([- ]|$)"))
                printf "%s\n", text
            text = ""; types = ""; suites = ""; keep = 1
        }
        BEGIN { keep = 1 }
        FNR == 1 { flush() }
        /^[ \t]*$/ { flush(); next }
        /^#/ { next }
        /^Types:/ { types = $0; sub(/^Types:/, "", types); text = text "Types: deb-src\n"; next }
        { text = text $0 "\n" }
        /^Suites:/ { suites = $0; sub(/^Suites:/, "", suites) }
        /^Enabled:[ \t]*no/ { keep = 0 }
        END { flush() }' "$@"
}
# One-line entries: "deb [options] URI suite components" of this release, as deb-src.
derive_list() {
    awk -v release="$codename" '
        $1 == "deb" {
            i = 2
            if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            if ($(i + 1) ~ ("^" release "(-|$)")) { $1 = "deb-src"; print }
        }' "$@"
}
list_files=() deb822_files=()
for f in "${others[@]}"; do
    if [[ "$f" == *.sources ]]; then deb822_files+=("$f"); else list_files+=("$f"); fi
done
has_src=0
if ((${#deb822_files[@]})) && grep -qs '^Types:.*deb-src' "${deb822_files[@]}"; then has_src=1; fi
if ((${#list_files[@]})) && grep -qs '^deb-src ' "${list_files[@]}"; then has_src=1; fi
need_update=0
if ((!has_src)); then
    wanted_sources=$( ((${#deb822_files[@]})) && derive_sources "${deb822_files[@]}" || true)
    wanted_list=$( ((${#list_files[@]})) && derive_list "${list_files[@]}" || true)
    if [[ -z "$wanted_sources$wanted_list" ]]; then
        echo "web setup: no Debian $codename entry in apt's sources to copy as deb-src; add one" >&2
        exit 1
    fi
    for kind in sources list; do
        var="wanted_$kind"
        file="$ours.$kind"
        if [[ -z "${!var}" ]]; then
            if [[ -e "$file" ]]; then "${sudo_cmd[@]}" rm -f "$file"; need_update=1; fi
        elif [[ "$(cat "$file" 2>/dev/null)" != "${!var}" ]]; then
            echo "web setup: adding deb-src entries copied from apt's own sources ($file)"
            printf '%s\n' "${!var}" | "${sudo_cmd[@]}" tee "$file" >/dev/null
            need_update=1
        fi
    done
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
