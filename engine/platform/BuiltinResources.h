#pragma once
// The game's built-in text resources: files under assets/ found by their path
// without extension ("mapdata/mapdata" is assets/mapdata/mapdata.json).
//
// A load completes on the main thread on the frame after it was asked for, at
// the earliest. Reading on a worker would finish on whichever frame the disk
// allows; spreading the work over frames keeps headless runs reproducible, and
// these files are small.
#include <memory>
#include <string>

namespace engine {

struct TextAsset {
    std::string path;  // as asked for, without extension
    std::string text;  // the whole file
};

class ResourceRequest {
  public:
    bool IsDone() const { return done_; }
    // Null when nothing is found under the path.
    std::shared_ptr<const TextAsset> Asset() const { return asset_; }

  private:
    friend class BuiltinResources;
    bool done_ = false;
    std::shared_ptr<const TextAsset> asset_;
};

class BuiltinResources {
  public:
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);
    // The same, at once (tools and tests).
    static std::shared_ptr<const TextAsset> Load(const std::string& path);
};

}  // namespace engine
