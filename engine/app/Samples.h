#pragma once
// Engine sample scenes (--sample NAME), shared by tests, benchmarks and
// screenshots. A sample is a scene registered as "sample:NAME". The engine
// ships none of its own: the program's main() registers the ones it offers.
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine {

class Samples {
  public:
    static void Register(const std::string& name, SceneManager::Builder builder);
    static std::string SceneName(const std::string& name) { return "sample:" + name; }
    static std::vector<std::string> Names();
};

}  // namespace engine
