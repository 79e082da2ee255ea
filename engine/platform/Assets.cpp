/*
 * Finds the assets folder once, by trying a list of candidates in order, and builds asset paths
 * from that cached answer. A failed search is cached too, so a folder created after the first call
 * goes unnoticed.
 */
#include "engine/platform/Assets.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

const std::string& AssetsDir() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        std::vector<fs::path> candidates;
        if (char* base = SDL_GetBasePath()) {
            fs::path exe = base;
            // The base path is the caller's to free; the fs::path above already holds its own
            // copy.
            SDL_free(base);
            candidates.push_back(exe / "assets");
            candidates.push_back(exe / ".." / "assets");
            candidates.push_back(exe / ".." / "share" / "hoseplay" / "assets");
        }
#ifdef HOSEPLAY_BUILD_ASSETS_DIR
        // The build's own assets (the packed stage workbook among them), for
        // the binaries deeper in the build tree: tools, benchmarks.
        candidates.push_back(fs::path(HOSEPLAY_BUILD_ASSETS_DIR));
#endif
#ifdef HOSEPLAY_SOURCE_DIR
        candidates.push_back(fs::path(HOSEPLAY_SOURCE_DIR) / "assets");
#endif
        // List order is precedence: folders around the executable win over the build and source
        // trees.
        for (auto& c : candidates) {
            std::error_code ec;
            if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
        }
        Log::Error("Assets: no assets folder beside the executable or in the source tree");
        return std::string();
    }();
    return dir;
}

std::string AssetPath(const std::string& relative) {
    return AssetsDir() + "/" + relative;
}

}  // namespace engine
