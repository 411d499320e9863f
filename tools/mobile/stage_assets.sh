#!/bin/sh
# Copies the app's resources into an Android project's assets folder (or any
# folder): data/mapPoints.json, every image variant, and the font.
# usage: tools/mobile/stage_assets.sh DEST
set -eu
DEST=${1:?usage: stage_assets.sh DEST}
cd "$(dirname "$0")/../.."
mkdir -p "$DEST/data" "$DEST/images/tokens" "$DEST/fonts"
cp data/mapPoints.json "$DEST/data/"
find images -name '*.png' ! -name appIcon.png | while read -r f; do cp "$f" "$DEST/$f"; done
cp /usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf "$DEST/fonts/"
