#pragma once
// The state report written at exit (--report): one JSON object whose keys
// come from the subsystems that registered them. Keys are written sorted, so
// a deterministic run gives the same bytes.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Report {
  public:
    using Writer = std::function<nlohmann::json()>;
    // Adds or replaces the writer of one key.
    static void Add(const std::string& key, Writer writer);
    static void Remove(const std::string& key);
    // Replaces the key's writer by the value it gives now, for state that is
    // gone by the time the report is written (a scene about to be replaced).
    // An unknown key is left alone; Add brings a live writer back.
    static void Freeze(const std::string& key);
    static nlohmann::json Build();
    // path "-" is standard output. False (and an error line) when unwritable.
    static bool Write(const std::string& path);
};

}  // namespace engine
