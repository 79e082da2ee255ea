#pragma once
// ResourceLoader: loads the queued text resources one at a time, in the order
// they were queued, into the ResourceManager on the same node.
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace game {

class ResourceLoader : public engine::Component {
  public:
    struct LOAD_INFO {
        std::string path;  // without extension, '/'-separated
        std::string access_key;
        std::string group;
        std::string data_type;  // carried along; the loader doesn't use it
    };

    // Queues a load; an empty access key is replaced by the path. Each
    // (group, key) pair is loaded once.
    void AddResource(const std::string& path, const std::string& access_key,
                     const std::string& group);
    // True while a request is queued or being loaded.
    bool IsLoading() const { return !queue_load_info.empty() || current_load_info.has_value(); }

    void Update() override;

    std::deque<LOAD_INFO> queue_load_info;
    std::optional<LOAD_INFO> current_load_info;

  private:
    engine::Coroutine Load(LOAD_INFO info);
};

}  // namespace game
