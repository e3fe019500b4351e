# Shared pieces of scripts/test, scripts/play and scripts/screenshot: where the repository is,
# section headers, the Debian packages playing and testing need and an installer that fetches only the missing ones,
# and the environment Debian's Emscripten needs. Source it; it defines functions and
# variables only and runs nothing.

BALLHOP_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# What building and playing the game needs: compilers, CMake and Ninja, the store and
# web-request libraries, the header-only libraries (JSON, images, easing curves), the window,
# GL renderer and sound libraries, the texts' face, and Node.js (scripts/play prints the
# simulator's report with it).
BALLHOP_PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev libcurl4-openssl-dev
  nlohmann-json3-dev libstb-dev libtweeny-dev
  libglfw3-dev libgl-dev libgl1-mesa-dri  # desktop window, GL renderer
  libopenal-dev libopenal1  # sound (backends/openal)
  fonts-dejavu-core  # the texts' face (engine/render/Font)
  nodejs
)

# What testing needs on top: the test and benchmark libraries, a virtual X server for the
# window and screenshot tests, Emscripten for the browser build and its Node.js run, lld (a
# quicker linker, which the native builds use where it is installed), SQLite's shell
# (scripts/crash-test checks the profile with it) and matplotlib for the balancing tool's plots.
BALLHOP_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-matplotlib
  xvfb xauth
  emscripten node-acorn
  lld sqlite3
)

# scripts/screenshot draws under a virtual X server.
BALLHOP_SCREENSHOT_PACKAGES=(xvfb xauth)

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

# Seconds apt-get waits for the package manager's lock that another apt or dpkg holds (an
# unattended upgrade on a fresh machine, say) before it gives up.
BALLHOP_APT_LOCK_WAIT=600

# Runs apt-get (through sudo when not root) with the given arguments, waiting for the package
# manager's locks instead of failing on them: apt-get waits for dpkg's lock itself, and a run
# that still finds a lock taken (the package lists' one, during another apt-get update) is
# started again until BALLHOP_APT_LOCK_WAIT seconds have passed.
ballhop_apt_get() {
  local start=$SECONDS log rc
  log="$(mktemp)"
  while true; do
    rc=0
    "${BALLHOP_SUDO[@]}" apt-get -o DPkg::Lock::Timeout="$BALLHOP_APT_LOCK_WAIT" "$@" 2>&1 | tee "$log" ||
      rc=$?
    if ((rc == 0)) || ! grep -qiE 'could not (get|open) lock|unable to (acquire|lock)' "$log" ||
      ((SECONDS - start >= BALLHOP_APT_LOCK_WAIT)); then
      rm -f "$log"
      return $rc
    fi
    echo "The package manager is busy (another apt or dpkg holds its lock); waiting..."
    sleep 5
  done
}

# Installs whatever is missing of the given packages (scripts/test: BALLHOP_PLAY_PACKAGES and
# BALLHOP_TEST_PACKAGES; scripts/play: the first only). The package lists are refreshed once,
# and only when something has to be installed.
ballhop_install_packages() {
  local missing=()
  mapfile -t missing < <(ballhop_missing_packages "$@")
  if ((${#missing[@]} == 0)); then
    echo "All required packages are installed."
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  BALLHOP_SUDO=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null 2>&1; then
      BALLHOP_SUDO=(sudo)
    else
      echo "error: not root and no sudo; install these packages first: ${missing[*]}" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  ballhop_apt_get update -q
  ballhop_apt_get install -y -q --no-install-recommends "${missing[@]}"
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
