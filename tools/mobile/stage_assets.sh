#!/bin/sh
# Copies the app's resources into a phone project's assets folder (Android:
# app/src/main/assets of SDL's android-project), laid out as the app reads
# them there, by names relative to the assets root: the board data under
# data/, every picture and its variants under images/ (not the desktop icon),
# and the font under fonts/. Anything staged before is replaced.
# usage: tools/mobile/stage_assets.sh DEST
set -eu
DEST=${1:?usage: stage_assets.sh DEST}
FONT=/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf
if [ ! -f "$FONT" ]; then
  echo "stage_assets.sh: the font $FONT is missing (Debian's fonts-dancingscript)" >&2
  exit 1
fi
mkdir -p "$DEST"
DEST=$(cd "$DEST" && pwd)
cd "$(dirname "$0")/../.."
rm -rf "$DEST/data" "$DEST/images" "$DEST/fonts"
find data -name '*.json' | while read -r f; do
  mkdir -p "$DEST/$(dirname "$f")"
  cp "$f" "$DEST/$f"
done
find images -name '*.png' ! -name appIcon.png | while read -r f; do
  mkdir -p "$DEST/$(dirname "$f")"
  cp "$f" "$DEST/$f"
done
mkdir -p "$DEST/fonts"
cp "$FONT" "$DEST/fonts/"
