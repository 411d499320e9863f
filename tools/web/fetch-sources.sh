#!/bin/sh
# Fetches Debian's source packages of the libraries the browser build links
# (SDL2, SDL2_image, SDL2_ttf, FreeType, zlib, libpng) into DIR, unpacked,
# each once: a package added later is fetched without fetching the others again.
# apt needs deb-src entries for that; they are derived from this machine's
# own apt sources (the same archives, Types: deb-src) and used from a private
# apt state under DIR, so the machine's apt set-up is left as it is.
set -eu
dir=$1
mkdir -p "$dir/apt/sources.list.d" "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/src"
packages="libsdl2 libsdl2-image libsdl2-ttf freetype zlib libpng1.6"
# The first caches stamped the first four together.
if [ -f "$dir/src/.fetched" ]; then
  for p in libsdl2 libsdl2-image libsdl2-ttf freetype; do touch "$dir/src/.fetched-$p"; done
  rm -f "$dir/src/.fetched"
fi
missing=
for p in $packages; do [ -f "$dir/src/.fetched-$p" ] || missing="$missing $p"; done
[ -n "$missing" ] || exit 0

for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -e 's/^Types:.*$/Types: deb-src/' "$f" > "$dir/apt/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" > "$dir/apt/sources.list.d/$(basename "$f")"
done

apt_private() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null \
    -o Dir::Etc::SourceParts="$dir/apt/sources.list.d" \
    -o Dir::State::Lists="$dir/apt/lists" \
    -o Dir::Cache="$dir/apt/cache" \
    -o Debug::NoLocking=1 "$@"
}
apt_private update > "$dir/apt/update.log" 2>&1 || { cat "$dir/apt/update.log" >&2; exit 1; }
cd "$dir/src"
for p in $missing; do
  apt_private source "$p" > "$dir/apt/source-$p.log" 2>&1 || { cat "$dir/apt/source-$p.log" >&2; exit 1; }
  touch ".fetched-$p"
done
