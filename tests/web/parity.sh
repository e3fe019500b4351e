#!/usr/bin/env bash
# The browser build must play exactly the game the native build plays: runs the native
# simulator and the Emscripten one under Node.js with the same seed, frame count and input
# script, and requires both to exit 0 and print byte-identical JSON reports. On a mismatch it
# names the fields that differ.
#
# usage: tests/web/parity.sh [NATIVE_SIM] [WEB_SIM_JS]
#   defaults: build/release/bin/ballhop-sim and build/web/bin/ballhop-sim.js
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
native="$(realpath "${1:-$root/build/release/bin/ballhop-sim}")"
web="$(realpath "${2:-$root/build/web/bin/ballhop-sim.js}")"
script="$root/tests/web/parity-script.txt"
frames=600
args=(--seed 7 --frames "$frames" --store :memory: --script "$script" --report)

for f in "$native" "$web" "$script"; do
  [[ -f "$f" ]] || { echo "parity: missing $f" >&2; exit 1; }
done

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The simulator is one self-contained .js; Node.js must not try to fetch a .wasm beside it.
node_flags=(--no-experimental-fetch)
node "${node_flags[@]}" -e '' 2>/dev/null || node_flags=()

compare() {
  local label="$1" want="$2"
  shift 2
  local status=0
"$native" "$@" >"$out/native.json" 2>"$out/native.log" || status=$?
if ((status != 0)); then
  echo "parity: native simulator exited with $status" >&2
  cat "$out/native.log" >&2
  return 1
fi
node "${node_flags[@]}" "$web" "$@" >"$out/web.json" 2>"$out/web.log" || status=$?
if ((status != 0)); then
  echo "parity: web simulator exited with $status" >&2
  cat "$out/web.log" >&2
  return 1
fi

# Both must be a real report of the whole run, not two equal empty or broken outputs.
check='
const fs = require("fs");
const text = fs.readFileSync(process.argv[1], "utf8");
let r;
try { r = JSON.parse(text); } catch (e) { console.error("not JSON: " + e.message); process.exit(1); }
if (r === null || typeof r !== "object" || Array.isArray(r)) { console.error("not a JSON object"); process.exit(1); }
const need = ["frames", "gameState", "mode", "speed", "nowLevel", "nowChallengLevel", "nowChallengLevelNum",
  "stepNum", "nowScore", "bestScore", "bestCombo", "coin", "lanchGameNum", "startGameNum"];
const absent = need.filter((k) => !(k in r));
if (absent.length) { console.error("fields missing: " + absent.join(", ")); process.exit(1); }
if (r.frames !== Number(process.argv[2])) { console.error("frames is " + r.frames + ", expected " + process.argv[2]); process.exit(1); }
'
for side in native web; do
  if ! node -e "$check" "$out/$side.json" "$want"; then
    echo "parity: the $side report is not a valid report:" >&2
    head -c 2000 "$out/$side.json" >&2
    return 1
  fi
done

if cmp -s "$out/native.json" "$out/web.json"; then
  echo "parity: native and web reports are identical ($(wc -c <"$out/native.json") bytes: $label)"
  return 0
fi

echo "parity: the native and web reports differ" >&2
node -e '
const fs = require("fs");
const a = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
const b = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const walk = (x, y, path) => {
  if (x !== null && y !== null && typeof x === "object" && typeof y === "object") {
    for (const k of new Set([...Object.keys(x), ...Object.keys(y)])) walk(x[k], y[k], path ? path + "." + k : k);
  } else if (JSON.stringify(x) !== JSON.stringify(y)) {
    console.error("  " + path + ": native " + JSON.stringify(x) + ", web " + JSON.stringify(y));
  }
};
walk(a, b, "");
' "$out/native.json" "$out/web.json" >&2 || true
diff -u "$out/native.json" "$out/web.json" | head -n 40 >&2 || true
return 1
}

failed=0
# A scripted run (keys), and a steered run: the bot plays with touches through the camera, so
# the trigonometry of steering is compared too.
compare "seed 7, $frames frames, scripted keys" "$frames" "${args[@]}" || failed=1
compare "seed 7, 3000 frames, autoplay" 3000 --seed 7 --frames 3000 --store :memory: --mode normall --autoplay --report || failed=1
exit $failed
