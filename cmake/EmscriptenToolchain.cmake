# The browser build: Debian's emscripten, with the libraries that
# scripts/web/build-libs.sh built from Debian's sources. Used by the `web`
# preset; the settings here reach every try_compile and try_run as well.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# libc++ 13 has coroutines only as <experimental/coroutine>: a <coroutine>
# of ours forwards to it (the configure probe needs it too).
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/web/include")

# Node 20's own fetch() confuses emscripten 3.1's loader into reading the
# wasm over the network; with it off, node reads the file (the configure
# probe runs under node).
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE FILEPATH "" FORCE)

set(HOSEPLAY_WEB_LIBS "${CMAKE_CURRENT_LIST_DIR}/../build-web/libs/prefix" CACHE PATH
    "Where scripts/web/build-libs.sh installed the browser's libraries")
list(APPEND CMAKE_FIND_ROOT_PATH "${HOSEPLAY_WEB_LIBS}")
list(APPEND CMAKE_PREFIX_PATH "${HOSEPLAY_WEB_LIBS}")
# emscripten's sysroot has an SDL2 package of its own that means its
# (downloading) port: ours comes first.
foreach(pkg SDL2 SDL2_image SDL2_ttf box2d freetype)
  set(${pkg}_DIR "${HOSEPLAY_WEB_LIBS}/lib/cmake/${pkg}" CACHE PATH "" FORCE)
endforeach()
