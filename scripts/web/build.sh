#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ (index.html at its
# top): the libraries from Debian's sources first (cached), then the game
# with the `web` preset. Shared by ./play --web and ./test.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh --web
# emscripten's JS optimiser finds Debian's node modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs
scripts/web/build-libs.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j"${HOSEPLAY_JOBS:-3}"
