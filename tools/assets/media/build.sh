#!/bin/sh
# Regenerates every media output from scratch: fonts (from the localization table),
# audio clips, UI art, and the third-party notices those outputs need.
# Needs Debian's python3-numpy, python3-pil, fonttools, fonts-noto-cjk, sox, libsox-fmt-all,
# vorbis-tools, fluidsynth, fluid-soundfont-gm and librsvg2-bin.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
py=/usr/bin/python3

for tool in sox oggenc fluidsynth rsvg-convert; do
    command -v "$tool" >/dev/null || { echo "build.sh: $tool is missing" >&2; exit 1; }
done
for file in /usr/share/sounds/sf2/FluidR3_GM.sf2 /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc; do
    [ -f "$file" ] || { echo "build.sh: $file is missing" >&2; exit 1; }
done

"$py" "$here/make_pages.py"    # before the fonts, which carry the pages' characters
"$py" "$here/make_fonts.py"
"$py" "$here/make_audio.py"
"$py" "$here/make_ui.py"
"$py" "$here/make_btn_undo.py"   # after make_ui.py, which clears assets/UI
"$py" "$here/make_sketchbook_art.py"   # after make_ui.py too
"$py" "$here/make_app_icon.py"   # likewise
"$py" "$here/make_licenses.py"
