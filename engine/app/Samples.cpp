/*
 * Keeps a list of sample names beside the scenes it registers in SceneManager.
 */
#include "engine/app/Samples.h"

namespace engine {
namespace {

std::vector<std::string>& NameList() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void Samples::Register(const std::string& name, SceneManager::Builder builder) {
    // Has must be asked before Register, so registering again doesn't list the name twice.
    if (!SceneManager::Has(SceneName(name))) NameList().push_back(name);
    SceneManager::Register(SceneName(name), std::move(builder));
}

std::vector<std::string> Samples::Names() {
    return NameList();
}

}  // namespace engine
