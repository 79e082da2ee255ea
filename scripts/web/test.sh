#!/usr/bin/env bash
# Drives the browser build in Debian's Chromium (web/test/browser-test.js)
# beside the native binary. Expects scripts/build.sh and scripts/web/build.sh
# to have run. playwright-core comes from the npm registry, pinned, into
# build-web/npm; it drives the system's Chromium and downloads no browser.
set -euo pipefail
cd "$(dirname "$0")/../.."
PLAYWRIGHT=1.66.1
npm_dir=build-web/npm
installed=$(node -p "require('./$npm_dir/node_modules/playwright-core/package.json').version" 2>/dev/null || true)
if [ "$installed" != "$PLAYWRIGHT" ]; then
  mkdir -p "$npm_dir"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$npm_dir" --no-audit --no-fund --silent \
    "playwright-core@$PLAYWRIGHT"
fi
exec node web/test/browser-test.js build-web/site build/hoseplay
