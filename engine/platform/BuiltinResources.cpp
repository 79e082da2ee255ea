/*
 * Turns a path without extension into the text of a file under the assets folder. Load does the
 * whole job at once: it checks the path, lists the parent folder, picks a file and reads it.
 * LoadAsync posts that same Load to the main thread and returns a request that the posted task
 * fills in.
 */
#include "engine/platform/BuiltinResources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/platform/Assets.h"

namespace engine {
namespace {

// Resource paths are written in code, but a path that climbs out of assets/
// is refused all the same.
bool IsPlainResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

}  // namespace

std::shared_ptr<const TextAsset> BuiltinResources::Load(const std::string& path) {
    namespace fs = std::filesystem;
    if (!IsPlainResourcePath(path) || AssetsDir().empty()) return nullptr;
    fs::path wanted = fs::path(AssetsDir()) / path;
    std::error_code ec;
    if (!fs::is_directory(wanted.parent_path(), ec)) return nullptr;
    // The first file (in name order) whose name without extension matches.
    std::vector<fs::path> matches;
    // stem() drops only the last extension, so "a.b" finds a.b.json but "a" does not.
    for (auto& entry : fs::directory_iterator(wanted.parent_path(), ec))
        if (entry.is_regular_file() && entry.path().stem() == wanted.filename())
            matches.push_back(entry.path());
    if (matches.empty()) return nullptr;
    // Directory order is unspecified; sorting makes a choice between x.json and x.txt repeatable.
    std::sort(matches.begin(), matches.end());
    std::ifstream in(matches.front(), std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<const TextAsset>(TextAsset{path, text.str()});
}

std::shared_ptr<ResourceRequest> BuiltinResources::LoadAsync(const std::string& path) {
    auto request = std::make_shared<ResourceRequest>();
    MainThread::Post([request, path] {
        request->asset_ = Load(path);
        // Set even when Load gave null, so waiting on IsDone ends either way.
        request->done_ = true;
    });
    return request;
}

}  // namespace engine
