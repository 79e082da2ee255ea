#pragma once
// ResourceManager: the loaded text resources, by group and access key. A
// record exists from the moment its load is queued; look at `state` (or
// `asset`) to know whether it has finished.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/BuiltinResources.h"

namespace game {

class ResourceManager : public engine::Component {
  public:
    struct RESOURCE {
        enum class STATE { NONE = 0, READING = 1, ERROR = 2, SUCCESS = 3 };
        STATE state = STATE::NONE;
        // Null until loaded, and null after loading when nothing was found.
        std::shared_ptr<const engine::TextAsset> asset;
    };

    // Null if the group or the key is not present.
    RESOURCE* GetResource(const std::string& access_key, const std::string& group);
    void RemoveResource(const std::string& access_key, const std::string& group);

    // The shared record itself (the loader holds it through a load).
    std::shared_ptr<RESOURCE> GetRecord(const std::string& access_key, const std::string& group);
    // The loader files a new record; false if (group, key) is already there.
    bool AddRecord(const std::string& access_key, const std::string& group);

    // Records are shared so that a load in flight keeps its record even if it is removed.
    std::map<std::string, std::map<std::string, std::shared_ptr<RESOURCE>>> resource_map;
};

}  // namespace game
