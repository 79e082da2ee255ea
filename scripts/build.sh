#!/usr/bin/env bash
# Configures and builds into build/ with the default preset. Shared by ./play and ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake --preset default -DHOSEPLAY_WERROR="$werror" >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build build -j"$jobs" "$@"
