# The answers of this library's configure checks under the pinned emscripten
# (scripts/web/build-libs.sh --record-checks writes this file).
set(HAVE_LD_VERSION_SCRIPT "1" CACHE INTERNAL "")
