/*
 * Keeps a table of named scene builders and owns the one current scene. LoadScene merely records a
 * name, and ApplyPendingLoad later does the switch through LoadImmediately. All of it shares one
 * state object, created on first use.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct SceneManagerState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> current;
    std::string pending;
};

SceneManagerState& S() {
    static SceneManagerState state;
    return state;
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) {
    return S().builders.count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("SceneManager: no scene named '" + name + "'");
        return;
    }
    // A later request replaces an earlier one; an unknown name leaves the earlier one standing.
    S().pending = name;
}

bool SceneManager::LoadImmediately(const std::string& name) {
    auto it = S().builders.find(name);
    if (it == S().builders.end()) {
        Log::Error("SceneManager: no scene named '" + name + "'");
        return false;
    }
    S().pending.clear();
    // The old scene is torn down before the new one is constructed, so the two never overlap.
    // Pending was cleared before this, so a LoadScene made during teardown or by the builder
    // survives.
    S().current.reset();
    S().current = std::make_unique<Scene>(name);
    Builder builder = it->second;  // a builder may register more scenes
    builder(*S().current);
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (S().pending.empty()) return;
    // Moved to a local because LoadImmediately clears pending, which would empty a name that
    // referred to it.
    std::string name = std::move(S().pending);
    S().pending.clear();
    LoadImmediately(name);
}

Scene* SceneManager::Current() {
    return S().current.get();
}
std::string SceneManager::CurrentName() {
    return S().current ? S().current->Name() : std::string();
}

void SceneManager::Unload() {
    S().pending.clear();
    S().current.reset();
}

}  // namespace engine
