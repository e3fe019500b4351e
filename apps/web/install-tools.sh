#!/usr/bin/env bash
# Installs the npm tools of the browser build and its tests into build/webtools (only what is
# missing): google-closure-compiler at the version that fits Debian's Emscripten 3.1.6 (the
# Debian package is too old for it), and playwright-core, which drives Debian's chromium
# through its executablePath and downloads no browser.
#
# usage: apps/web/install-tools.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dir="$root/build/webtools"
closure="google-closure-compiler@20220104.0.0"
playwright="playwright-core@1.66.1"

have() {  # have NAME VERSION: the package is there at that version
  local file="$dir/node_modules/$1/package.json"
  [[ -f "$file" ]] && node -e 'process.exit(require(process.argv[1]).version === process.argv[2] ? 0 : 1)' "$file" "$2"
}
if have google-closure-compiler 20220104.0.0 && have playwright-core 1.66.1; then
  exit 0
fi
mkdir -p "$dir"
[[ -f "$dir/package.json" ]] || echo '{ "name": "ballhop-webtools", "private": true }' >"$dir/package.json"
echo "Installing $closure and $playwright into $dir"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$dir" --no-audit --no-fund --loglevel=error \
  "$closure" "$playwright"
