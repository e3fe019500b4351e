# Shared pieces of scripts/test and scripts/play: where the repository is, section headers,
# the Debian packages the build needs and an installer that fetches only the missing ones,
# and the environment Debian's Emscripten needs. Source it; it defines functions and
# variables only and runs nothing.

BALLHOP_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# What every build needs: compilers, CMake and Ninja, the test and benchmark libraries, the
# store and web-request libraries, the header-only libraries (JSON, images, easing curves),
# and Emscripten with Node.js for the browser build and its Node.js run.
BALLHOP_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libcurl4-openssl-dev
  nlohmann-json3-dev libstb-dev libtweeny-dev
  emscripten node-acorn nodejs
)

# ---- Packages added by later work (window, sound, display, browser checks) ---------------
# Append here, e.g. libglfw3-dev libopenal-dev xvfb.
BALLHOP_PACKAGES_EXTRA=(
  libglfw3-dev libgl-dev libgl1-mesa-dri xvfb xauth  # desktop window, GL renderer, its tests
  libopenal-dev libopenal1  # sound (backends/openal)
  fonts-dejavu-core  # the texts' face (engine/render/Font)
)

ballhop_section() {
  printf '\n==== %s ====\n' "$*"
}

# Prints the packages of the given list that dpkg does not report as installed.
ballhop_missing_packages() {
  local pkg status
  for pkg in "$@"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
    if [[ "$status" != "installed" ]]; then
      printf '%s\n' "$pkg"
    fi
  done
}

# Installs whatever is missing of BALLHOP_PACKAGES and BALLHOP_PACKAGES_EXTRA. The package
# lists are refreshed once, and only when something has to be installed.
ballhop_install_packages() {
  local missing=()
  mapfile -t missing < <(ballhop_missing_packages "${BALLHOP_PACKAGES[@]}" "${BALLHOP_PACKAGES_EXTRA[@]}")
  if ((${#missing[@]} == 0)); then
    echo "All required packages are installed."
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "error: not root and no sudo; install these packages first: ${missing[*]}" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Debian's Emscripten runs its JavaScript tools with Node.js and needs Debian's Node.js
# modules (acorn) on NODE_PATH.
ballhop_web_env() {
  local acorn
  acorn="$(dpkg -L node-acorn 2>/dev/null | grep -m1 -E '/acorn/package\.json$' || true)"
  if [[ -n "$acorn" ]]; then
    export NODE_PATH="$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}"
  else
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  fi
}

# Configures one preset into build/<preset>.
ballhop_configure_preset() {
  cmake --preset "$1"
}

# Builds a configured preset; only the given targets when some are named.
ballhop_build_targets() {
  local preset="$1"
  shift
  local targets=() t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build --preset "$preset" -j "${BALLHOP_JOBS:-$(nproc)}" "${targets[@]}"
}

# Configures and builds one preset (only the given targets when some are named).
ballhop_build_preset() {
  ballhop_configure_preset "$1" && ballhop_build_targets "$@"
}
