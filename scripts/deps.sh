#!/usr/bin/env bash
# Installs the Debian packages the build needs when pkg-config or the
# compilers cannot find them. Shared by ./play and ./test.
#   scripts/deps.sh --web   also what the browser build and its test need
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang clang-format libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libcurl4-openssl-dev
  libgtest-dev libbenchmark-dev libcpp-httplib-dev
  fonts-dejavu-core fonts-ipafont-gothic
  openssl
)

# The browser build (scripts/web/): Debian's emscripten, dpkg-source to unpack
# the libraries' source packages, fonttools to cut the fonts down, Chromium
# and npm (playwright-core) for the test.
WEB_PACKAGES=(emscripten dpkg-dev python3-fonttools xz-utils bzip2 chromium)
if [ "${1:-}" = "--web" ]; then
  command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)
  PACKAGES+=("${WEB_PACKAGES[@]}")
fi

web_missing() {
  [ "${1:-}" = "--web" ] || return 1
  for tool in emcc dpkg-source chromium npm; do
    command -v "$tool" >/dev/null 2>&1 || return 0
  done
  /usr/bin/python3 -c "import fontTools" 2>/dev/null || return 0
  return 1
}

missing() {
  command -v cmake >/dev/null 2>&1 || return 0
  command -v pkg-config >/dev/null 2>&1 || return 0
  command -v c++ >/dev/null 2>&1 || return 0
  for pc in sdl2 SDL2_ttf SDL2_image box2d nlohmann_json libcurl gtest benchmark; do
    pkg-config --exists "$pc" || return 0
  done
  [ -f /usr/include/glm/glm.hpp ] || return 0
  [ -f /usr/include/httplib.h ] || return 0
  [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || return 0
  command -v clang++ >/dev/null 2>&1 || return 0
  command -v clang-format >/dev/null 2>&1 || return 0
  # The web tests make a throwaway TLS certificate with it.
  command -v openssl >/dev/null 2>&1 || return 0
  # clang's sanitizer and fuzzer runtimes (./test --sanitize, ./test --fuzz).
  if command -v dpkg-query >/dev/null 2>&1; then
    dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed" || return 0
  fi
  # The Japanese font ships under either of these names.
  [ -e /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf ] || [ -e /usr/share/fonts/truetype/fonts-japanese-gothic.ttf ] || return 0
  return 1
}

if ! missing && ! web_missing "${1:-}"; then
  exit 0
fi

cannot_install() {
  echo "hoseplay: some build dependencies are missing and I can't install them" >&2
  echo "hoseplay: ($1). Install these Debian packages, then try again:" >&2
  echo "  ${PACKAGES[*]}" >&2
  exit 1
}

# Settle who installs before saying anything is being installed.
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif ! command -v sudo >/dev/null 2>&1; then
  cannot_install "not root, and there is no sudo"
elif sudo -n true 2>/dev/null; then
  SUDO=(sudo -n)
elif [ -t 0 ] && echo "hoseplay: sudo is needed to install the missing build dependencies" && sudo -v; then
  SUDO=(sudo)
else
  cannot_install "sudo refused"
fi
if [ "${#SUDO[@]}" -gt 0 ] && ! sudo -n -l apt-get >/dev/null 2>&1; then
  cannot_install "sudo refused to run apt-get"
fi

echo "hoseplay: installing build dependencies: ${PACKAGES[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${SUDO[@]}" apt-get update -qq || ! "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${PACKAGES[@]}"; then
  echo "hoseplay: apt-get could not install the build dependencies: ${PACKAGES[*]}" >&2
  exit 1
fi
