#!/usr/bin/env bash
# Builds the C libraries the game links, for the browser, from Debian's own
# source packages: Debian's emscripten can't use its ports (they download from
# elsewhere). Sources come through a private apt configuration under
# build-web/apt (deb-src lines for the mirror the system's apt already uses;
# the system's own sources and state are never touched), at the versions
# pinned below, and install into build-web/libs/prefix. Each library is
# rebuilt only when its version or its build flags change, so a second run
# does nothing.
#
# A library's CMake configure runs a few hundred small checks (is there a
# <stdint.h>, an strlcpy, a -Wshadow...), each a compile and a link through
# emcc: most of SDL2's build time. Their answers depend only on the pinned
# library and emscripten, so they are kept in cmake/web/checks/<name>.cmake and
# given to the configure, which then skips them. --record-checks rebuilds every
# library with the checks run and writes those files again: do that when a pin,
# emscripten or a library's options change (a library without a file just
# runs its checks).
#
#   scripts/web/build-libs.sh                  prints the prefix on its last line
#   scripts/web/build-libs.sh --record-checks
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=$root/build-web/libs
prefix=$out/prefix
checks=$root/cmake/web/checks
record=""
[ "${1:-}" = "--record-checks" ] && record=1
# The machine is often shared: three compilers at a time unless told otherwise.
jobs=${HOSEPLAY_JOBS:-3}

# Pinned. zlib's and libpng's newest security uploads are listed in the
# security suite's index but not served by the mirror, so the one before.
PINS=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "box2d=2.4.1-3"
)

# The flags every library is built with. Part of each cache key.
export CFLAGS="-O2"
export CXXFLAGS="-O2"
# The JS optimiser looks for its node modules (acorn) here on Debian.
export NODE_PATH=/usr/share/nodejs

log() { echo "web-libs: $*" >&2; }

# ---- sources through a private apt configuration ------------------------------------
apt_dir=$out/apt
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State=$apt_dir/state"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
)

# deb-src lines for every Debian mirror and suite the system's apt reads
# (one-line and deb822 formats), so no other host is ever asked.
write_sources() {
  python3 - "$apt_dir/sources.list" <<'PY'
import glob, re, sys
lines = []
def add(uri, suite, comps, signed):
    opt = f"[signed-by={signed}] " if signed else ""
    line = f"deb-src {opt}{uri} {suite} {' '.join(comps)}"
    if line not in lines:
        lines.append(line)
files = ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*"))
for f in files:
    try:
        text = open(f).read()
    except OSError:
        continue
    if f.endswith(".sources"):
        for stanza in re.split(r"\n\s*\n", text):
            fields = {}
            for l in stanza.splitlines():
                if l.startswith("#") or ":" not in l:
                    continue
                k, v = l.split(":", 1)
                fields[k.strip()] = v.strip()
            if "deb" not in fields.get("Types", "").split():
                continue
            for uri in fields.get("URIs", "").split():
                if "debian" not in uri:
                    continue
                for suite in fields.get("Suites", "").split():
                    add(uri, suite, fields.get("Components", "main").split(), fields.get("Signed-By"))
    else:
        for l in text.splitlines():
            m = re.match(r"^\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)$", l)
            if not m or "debian" not in m.group(2):
                continue
            signed = None
            if m.group(1):
                s = re.search(r"signed-by=(\S+?)[\s\]]", m.group(1))
                signed = s.group(1) if s else None
            add(m.group(2), m.group(3), m.group(4).split(), signed)
if not lines:
    sys.exit("no Debian mirror in the system's apt sources")
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
}

fetch_sources() {
  local src=$out/src
  local missing=()
  for pin in "${PINS[@]}"; do
    local name=${pin%%=*} version=${pin#*=}
    [ -f "$src/${name}_${version#*:}.dsc" ] || missing+=("$pin")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$src"
  write_sources
  log "fetching Debian sources: ${missing[*]}"
  apt-get "${apt_opts[@]}" -qq update
  (cd "$src" && apt-get "${apt_opts[@]}" -qq source --download-only "${missing[@]}")
}

# Unpacks a source package with Debian's patches applied; prints its folder.
unpack() {
  local name=$1 version=$2
  local dsc=$out/src/${name}_${version#*:}.dsc
  local dir=$out/work/$name
  rm -rf "$dir"
  mkdir -p "$out/work"
  dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  echo "$dir"
}

# ---- the libraries ------------------------------------------------------------------

# The configure checks' answers as a CMake cache script: every cached result
# of a check_*() or a try_compile (those CMake describes as "Have ..." or
# "Test ...").
record_checks() {
  python3 - "$1/_build/CMakeCache.txt" "$2" <<'PY'
import re, sys
doc, results = "", []
for line in open(sys.argv[1]):
    line = line.rstrip("\n")
    if line.startswith("//"):
        doc = line[2:]
        continue
    m = re.match(r"^([A-Za-z0-9_]+):INTERNAL=(.*)$", line)
    if m and re.match(r"(Have|Test) ", doc):
        results.append(f'set({m.group(1)} "{m.group(2)}" CACHE INTERNAL "")')
    doc = ""
if not results:
    sys.exit()
with open(sys.argv[2], "w") as out:
    out.write("# The answers of this library's configure checks under the pinned emscripten\n"
              "# (scripts/web/build-libs.sh --record-checks writes this file).\n")
    out.write("\n".join(sorted(results)) + "\n")
PY
}

cmake_lib() {
  local dir=$1 name
  name=$(basename "$dir")
  shift
  local known=()
  [ -z "$record" ] && [ -f "$checks/$name.cmake" ] && known=(-C "$checks/$name.cmake")
  emcmake cmake "${known[@]}" -S "$dir" -B "$dir/_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/_configure.log" 2>&1 ||
    { tail -40 "$dir/_configure.log" >&2; return 1; }
  if [ -n "$record" ]; then
    mkdir -p "$checks"
    rm -f "$checks/$name.cmake"
    record_checks "$dir" "$checks/$name.cmake"
  fi
  cmake --build "$dir/_build" -j"$jobs" >"$dir/_build.log" 2>&1 ||
    { tail -40 "$dir/_build.log" >&2; return 1; }
  cmake --install "$dir/_build" >/dev/null
}

build_zlib() {
  # Its CMake build trips over Debian's tarball; its own configure doesn't.
  (cd "$1" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -j"$jobs" libz.a >/dev/null && emmake make install >/dev/null)
}

build_libpng1.6() {
  cmake_lib "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_BUILD_ZLIB=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DPNG_ARM_NEON=off -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_EXECUTABLES=ON
}

build_freetype() {
  # The same zlib as libpng, not the copy freetype carries.
  cmake_lib "$1" -DFT_REQUIRE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_libsdl2() {
  # No threads in the page: any static host serves it without isolation headers.
  # Only the subsystems the game uses: video, render, events, audio, timers,
  # files, the data folder's paths and misc (opening a link); no joystick,
  # haptic, HID, power, sensor or locale.
  cmake_lib "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF -DSDL_STATIC_PIC=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
    -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF
}

build_libsdl2-image() {
  # PNG through libpng (loading and screenshots); the game reads no other format.
  cmake_lib "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_libsdl2-ttf() {
  cmake_lib "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFreetype_DIR="$prefix/lib/cmake/freetype" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_box2d() {
  cmake_lib "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# ---- the cache ----------------------------------------------------------------------

command -v emcc >/dev/null || { log "emcc not found (apt-get install emscripten)"; exit 1; }
command -v dpkg-source >/dev/null || { log "dpkg-source not found (apt-get install dpkg-dev)"; exit 1; }
mkdir -p "$out/stamps" "$prefix"
fetch_sources
# A library's key: its version, its build function, the flags and the
# compiler, and the keys of the ones before it (a library rebuilt means those
# above it are too).
key="$(emcc --version | head -1) $CFLAGS $(declare -f cmake_lib | sha256sum | cut -c1-16)"
for pin in "${PINS[@]}"; do
  name=${pin%%=*} version=${pin#*=}
  answers=$( (cat "$checks/$name.cmake" 2>/dev/null || true) | sha256sum | cut -c1-16)
  key="$key $name=$version:$(declare -f "build_$name" | sha256sum | cut -c1-16):$answers"
  stamp=$out/stamps/$name
  if [ -z "$record" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then continue; fi
  log "building $name $version"
  start=$(date +%s)
  dir=$(unpack "$name" "$version")
  "build_$name" "$dir"
  # Recording may have just rewritten the checks: the next plain run rebuilds with them.
  [ -z "$record" ] && echo "$key" >"$stamp"
  rm -rf "$dir"
  log "built $name in $(($(date +%s) - start)) s"
done
echo "$prefix"
