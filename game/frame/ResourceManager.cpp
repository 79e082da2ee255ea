/*
 * Looks records up in a map of groups, each a map of keys. Lookups don't create a group; AddRecord
 * does, and removal leaves an emptied group in place.
 */
#include "game/frame/ResourceManager.h"

namespace game {

ResourceManager::RESOURCE* ResourceManager::GetResource(const std::string& access_key,
                                                        const std::string& group) {
    // The raw pointer doesn't keep the record alive: after RemoveResource it is valid only while
    // someone holds the shared one.
    return GetRecord(access_key, group).get();
}

std::shared_ptr<ResourceManager::RESOURCE> ResourceManager::GetRecord(const std::string& access_key,
                                                                      const std::string& group) {
    auto g = resource_map.find(group);
    if (g == resource_map.end()) return nullptr;
    auto r = g->second.find(access_key);
    return r == g->second.end() ? nullptr : r->second;
}

void ResourceManager::RemoveResource(const std::string& access_key, const std::string& group) {
    auto g = resource_map.find(group);
    if (g != resource_map.end()) g->second.erase(access_key);
}

bool ResourceManager::AddRecord(const std::string& access_key, const std::string& group) {
    auto& inner = resource_map[group];
    // An existing record is left as it is and the new one is dropped.
    return inner.try_emplace(access_key, std::make_shared<RESOURCE>()).second;
}

}  // namespace game
