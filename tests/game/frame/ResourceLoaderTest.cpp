/*
 * Queues resources on a loader, runs frames until it is idle, and checks the order of the logged
 * loads and what the manager then holds. The loader and the manager sit on the same node: adding
 * to the loader files an entry in the manager at once, and later frames fill in that entry's state
 * and asset. Entries are found by name and group together.
 */
#include "game/frame/ResourceLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/frame/ResourceManager.h"
#include "support/SceneFrame.h"

using game::ResourceLoader;
using game::ResourceManager;
using State = ResourceManager::RESOURCE::STATE;

namespace {

class ResourceLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock and the posted work are static and outlive a test, so both are reset before
        // the scene gets its components.
        engine::Time::Reset();
        engine::MainThread::Clear();
        core = scene.CreateRoot("Core");
        manager = core->AddComponent<ResourceManager>();
        loader = core->AddComponent<ResourceLoader>();
        listener = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) {
            // Cuts each line at its first colon, so only the start and end marks with the resource
            // name are compared.
            if (line.rfind("Load ", 0) == 0) lines.emplace_back(line.substr(0, line.find(':')));
        });
    }
    // The listener captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { engine::Log::RemoveListener(listener); }

    void Frame() { testsupport::RunPostedWorkAndFrame(scene); }

    engine::Scene scene{"t"};
    engine::Node* core = nullptr;
    ResourceManager* manager = nullptr;
    ResourceLoader* loader = nullptr;
    std::vector<std::string> lines;
    int listener = 0;
};

}  // namespace

TEST_F(ResourceLoaderTest, QueuedResourcesLoadOneAtATimeInOrder) {
    loader->AddResource("mapdata/mapdata", "mapdata", "config");
    loader->AddResource("char/char_list2", "char_list", "char");
    loader->AddResource("no/such/thing", "", "misc");
    loader->AddResource("mapdata/mapdata", "mapdata", "config");  // the same pair loads once

    auto* map = manager->GetResource("mapdata", "config");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->state, State::NONE);
    EXPECT_EQ(map->asset, nullptr);
    EXPECT_TRUE(loader->IsLoading());
    // Four calls leave three entries, because the repeated name and group are not queued again.
    EXPECT_EQ(loader->queue_load_info.size(), 3u);

    // The cap of 20 frames turns a loader that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 20 && loader->IsLoading(); ++i) Frame();
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_EQ(lines, (std::vector<std::string>{"Load S[mapdata]", "Load E[mapdata]",
                                               "Load S[char_list]", "Load E[char_list]",
                                               "Load S[no/such/thing]", "Load E[no/such/thing]"}));
    EXPECT_EQ(map->state, State::SUCCESS);
    ASSERT_NE(map->asset, nullptr);
    EXPECT_FALSE(map->asset->text.empty());

    // A path that names nothing still succeeds, with no asset, filed under its path.
    auto* missing = manager->GetResource("no/such/thing", "misc");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->state, State::SUCCESS);
    EXPECT_EQ(missing->asset, nullptr);

    manager->RemoveResource("mapdata", "config");
    EXPECT_EQ(manager->GetResource("mapdata", "config"), nullptr);
    // Removing a name that was not filed, or asking for an unknown group, must do no harm.
    manager->RemoveResource("mapdata", "nothing-here");
    EXPECT_EQ(manager->GetResource("x", "no-group"), nullptr);
}

// The path with ".." in its middle would lead back to an asset that does load by its plain path,
// yet it is refused too.
TEST(BuiltinResourcesTest, PathsOutsideTheAssetsFolderNameNothing) {
    for (const char* path :
         {"../CMakeLists", "/etc/passwd", "mapdata/../mapdata/mapdata", "", "mapdata//mapdata"})
        EXPECT_EQ(engine::BuiltinResources::Load(path), nullptr) << path;
}
