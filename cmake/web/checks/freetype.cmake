# The answers of this library's configure checks under the pinned emscripten
# (scripts/web/build-libs.sh --record-checks writes this file).
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
