#!/bin/sh
# Installs what the browser build and its tests need from Debian's packages,
# only what is missing: emscripten (with its node modules), chromium for the
# tests, dpkg-dev to unpack Debian's source packages, and node with npm
# (kept when a node is already there). Then the tests' npm packages, from
# tests/web/package-lock.json. Works as root or through sudo.
set -eu
cd "$(dirname "$0")/../.."
PACKAGES="emscripten node-acorn chromium dpkg-dev cmake ninja-build nlohmann-json3-dev fonts-dancingscript python3 python3-pil"
command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
# shellcheck disable=SC2086
sh tools/apt-install.sh $PACKAGES
if [ "${1:-}" = "--tests" ]; then
  lock=tests/web/package-lock.json
  stamp=tests/web/node_modules/.installed
  if [ ! -f "$stamp" ] || [ "$lock" -nt "$stamp" ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) && touch "$stamp"
  fi
fi
