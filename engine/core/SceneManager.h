#pragma once
// Named scenes, each made by a registered builder. Loading replaces the
// current scene at the end of the frame; the old one is torn down first.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);

    // Replaces the current scene at the end of this frame.
    static void LoadScene(const std::string& name);
    // Replaces it now (start-up, tests). False when no builder has that name.
    static bool LoadImmediately(const std::string& name);
    // The frame loop calls this at the end of each frame.
    static void ApplyPendingLoad();

    static Scene* Current();
    static std::string CurrentName();
    // Tears down the current scene (app exit, tests).
    static void Unload();
};

}  // namespace engine
