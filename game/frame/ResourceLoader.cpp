/*
 * Moves requests from the queue through an async load into their records. AddResource files the
 * record and queues the request, Update starts the next one when none is current, and Load fills
 * the record and frees the slot. current_load_info is that slot: while it is set, nothing else
 * starts.
 */
#include "game/frame/ResourceLoader.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/ResourceManager.h"

namespace game {
namespace {

std::string LocalDateTime() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

}  // namespace

void ResourceLoader::AddResource(const std::string& path, const std::string& access_key,
                                 const std::string& group) {
    std::string key = access_key.empty() ? path : access_key;
    auto* manager = GetComponent<ResourceManager>();
    if (!manager) {
        engine::Log::Error("ResourceLoader: no ResourceManager beside it on '" + GetNode()->Name() +
                           "'");
        return;
    }
    // Filing the record first makes it the duplicate check: the same key in the same group is
    // refused even while its load is still queued.
    if (!manager->AddRecord(key, group)) return;
    queue_load_info.push_back({path, key, group, {}});
}

void ResourceLoader::Update() {
    if (queue_load_info.empty() || current_load_info) return;
    current_load_info = queue_load_info.front();
    queue_load_info.pop_front();
    StartCoroutine(Load(*current_load_info));
}

engine::Coroutine ResourceLoader::Load(LOAD_INFO info) {
    engine::Log::Info("Load S[" + info.access_key + "]:" + LocalDateTime());
    auto* manager = GetComponent<ResourceManager>();
    // Held through the load, even if someone removes it from the map meanwhile.
    std::shared_ptr<ResourceManager::RESOURCE> keep =
        manager ? manager->GetRecord(info.access_key, info.group) : nullptr;
    if (keep) keep->state = ResourceManager::RESOURCE::STATE::READING;

    auto request = engine::BuiltinResources::LoadAsync(info.path);
    co_await engine::WaitUntil([request] { return request->IsDone(); });

    if (keep) {
        keep->asset = request->Asset();
        // SUCCESS only means the load has ended; the asset may be null.
        keep->state = ResourceManager::RESOURCE::STATE::SUCCESS;
    }
    engine::Log::Info("Load E[" + info.access_key + "]:" + LocalDateTime());
    // Last step: from here the next Update may start another request.
    current_load_info.reset();
}

}  // namespace game
