# The answers of this library's configure checks under the pinned emscripten
# (scripts/web/build-libs.sh --record-checks writes this file).
set(LIBC_IS_GLIBC "" CACHE INTERNAL "")
