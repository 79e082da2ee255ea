/*
 * Gives block tests a small playable stage made from a few lines of text. SetUp clears state that
 * outlives a test, then puts up the sound core, the block templates and the map components; Build
 * turns sheet lines into a workbook and has the map create its clones from it. Tests then call
 * Step to move time and read the outcome through Clone and EffectsPlayed. Build has to come before
 * any lookup of a clone.
 */
#pragma once
// A stage's map root built as the game builds it: a StageData with a one-sheet
// workbook, a map root with the real block templates under "BlockSrc", an
// empty "BlockClone", MapManager and the attackable-object factory. Steps
// run as the frame loop runs them, so game time moves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/Blocks.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/StageData.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSE.h"
#include "game/stage/map/Bomb.h"
#include "game/stage/map/CanAttackObjectFactory.h"
#include "game/stage/map/MapManager.h"
#include "support/SceneFrame.h"

namespace blockmap {

class BlockMap : public testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::PhysicsLayers::Reset();
        engine::Mixer::OpenSilent();
        // This is static, so a value left by an earlier test would otherwise carry over into a run
        // whose clock has started again.
        game::Bomb::prev_playse_time = 0.0;
        engine::Node* core = scene.CreateRoot("SystemCore");
        core->AddComponent<game::GlobalObject>();
        game::SoundBank::Install(*core);
        sound = game::GlobalObject::Find<game::SoundManager>("SystemCore");

        engine::Node* layer = scene.CreateRoot("LayerStage");
        stage = layer->AddComponent<game::StageData>();
        mapRoot = layer->CreateChild("MapRoot");
        content::BuildBlockTemplates(mapRoot->CreateChild("BlockSrc"));
        clones = mapRoot->CreateChild("BlockClone");
        map = mapRoot->AddComponent<game::MapManager>();
        fires = mapRoot->AddComponent<game::CanAttackObjectFactory>();
        map->SetStageData(stage);
        // The callback holds this fixture's pointer, so TearDown must remove it by logId before
        // the fixture goes. The line is a view and is copied into a string of its own.
        logId = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(logId);
        engine::PhysicsLayers::Reset();
    }

    // Builds a map from sheet lines (top line first).
    bool Build(const std::vector<std::string>& lines) {
        std::string data;
        // Lines "1,1" and ",2" become two quoted strings with a comma between them. Nothing is
        // escaped, so a line must not contain a double quote or a backslash.
        for (const auto& l : lines) data += (data.empty() ? "\"" : ",\"") + l + "\"";
        // EXPECT is used because ASSERT cannot return from a function with a result. The sheet's
        // name here must match the one asked for on the next line.
        EXPECT_TRUE(stage->Setup(R"({"data_list": [{"name": "T", "data": [)" + data + "]}]}"));
        EXPECT_TRUE(stage->CreateBlockFromnCSV("T"));
        map->ClearData();
        const bool built = map->CreateMap();
        // Runs after CreateMap so that the factory reads the new map; the value returned is
        // CreateMap's alone.
        fires->ReadForNewStage();
        return built;
    }

    // Each step is one fixed time step; the belt test counts three of them as 0.06 seconds.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            testsupport::RunSceneFrame(scene, engine::Time::FixedDeltaTime());
        }
    }

    engine::Node* Clone(const std::string& name) const { return clones->FindChild(name); }
    // A running total, so tests take it before an event and compare the difference.
    int EffectsPlayed() const { return sound->soundSE->seSource->OneShotCount(); }

    engine::Scene scene{"block-map"};
    game::SoundManager* sound = nullptr;
    game::StageData* stage = nullptr;
    engine::Node* mapRoot = nullptr;
    engine::Node* clones = nullptr;
    game::MapManager* map = nullptr;
    game::CanAttackObjectFactory* fires = nullptr;
    std::vector<std::string> errors;
    int logId = 0;
};

}  // namespace blockmap
