// The map builder over the real block templates: the cell vocabulary, belt
// codes, bonus pairs, the map's rectangles, the player's start, clearing,
// the gimmick drive, freezing and thawing, and a missing template.
#include "game/stage/map/MapManager.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/map/BonusSpawner.h"
#include "game/stage/map/Conveyor.h"
#include "tests/content/templates/BlockMap.h"

using engine::Node;
using game::MapManager;
using game::Rect;

namespace {

class MapManagerTest : public blockmap::BlockMap {};

// Child names and component counts of a subtree: enough to tell which
// template a clone was made from.
std::string Shape(const Node* n) {
    std::string s = std::to_string(n->Components().size()) + "(";
    for (int i = 0; i < n->ChildCount(); ++i)
        s += n->GetChild(i)->Name() + ":" + Shape(n->GetChild(i)) + ",";
    return s + ")";
}

}  // namespace

TEST_F(MapManagerTest, EveryCellTextPlacesWhatItNames) {
    struct Case {
        const char* text;
        const char* templateName;  // "" when nothing is placed
        const char* cloneName;
        bool counted;
    };
    const Case cases[] = {
        {"1", "Normal", "Block", true},
        {"針上", "SpikeOnlyUp_1", "SpikeOnlyUp_1", true},
        {"針下", "SpikeOnlyDown_1", "SpikeOnlyDown_1", true},
        {"針右", "SpikeOnlyRight_1", "SpikeOnlyRight_1", true},
        {"針左", "SpikeOnlyLeft_1", "SpikeOnlyLeft_1", true},
        {"針大", "Spike", "Spike", true},
        {"針大G", "SpikeG", "SpikeG", true},
        {"針大上", "SpikeOnlyUp", "SpikeOnlyUp", true},
        {"針大下", "SpikeOnlyDown", "SpikeOnlyDown", true},
        {"針大右", "SpikeOnlyRight", "SpikeOnlyRight", true},
        {"針大左", "SpikeOnlyLeft", "SpikeOnlyLeft", true},
        {"岩", "RockG", "RockG", true},
        {"岩小", "RockSmallG", "RockSmallG", true},
        {"箱", "BoxG", "BoxG", true},
        {"箱小", "BoxSmallG", "BoxSmallG", true},
        {"炎", "fire_S", "fire_S", true},
        {"炎大", "fire_L", "fire_L", true},
        {"TNT", "TNT", "TNT", true},
        {"鎖台", "JointBlock5-5", "JointBlock5-5", true},
        {"鎖台2-1", "JointBlock2-1", "JointBlock2-1", true},
        {"鎖台2-3", "JointBlock2-3", "JointBlock2-3", true},
        {"鎖針上", "JointBlockSpikeUp_1", "JointBlockSpikeUp_1", true},
        {"鎖針下", "JointBlockSpikeDown_1", "JointBlockSpikeDown_1", true},
        {"鎖針上2-1", "JointBlockSpikeUp2-1", "JointBlockSpikeUp2-1", true},
        {"鎖針下2-1", "JointBlockSpikeDown2-1", "JointBlockSpikeDown2-1", true},
        {"鎖針上2-3", "JointBlockSpikeUp2-3", "JointBlockSpikeUp2-3", true},
        {"鎖針下2-3", "JointBlockSpikeDown2-3", "JointBlockSpikeDown2-3", true},
        {"鎖針大上", "JointBlockSpikeUp", "JointBlockSpikeUp", true},
        {"鎖針大下", "JointBlockSpikeDown", "JointBlockSpikeDown", true},
        {"排水", "Drain", "Drain", true},
        {"毒", "Poison", "Poison", true},
        {"BRA", "BeltRSlow", "Belt", true},
        {"BLB", "BeltLFast", "Belt", true},
        {"ボーナス1", "", "", true},   // no end cell: counted, nothing placed
        {"ボーナス1e", "", "", true},  // an end marker
        {"S", "", "", false},
        {"敵N1", "", "", false},
        {"敵M2", "", "", false},
        {"敵F1e", "", "", false},
        {"", "", "", false},
        {"2", "", "", false},
        {"箱 箱", "", "", false},
        {"tnt", "", "", false},  // case matters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cell alone at column 3, row 2 (the first of three lines).
        ASSERT_TRUE(Build({std::string(",,,") + c.text, "", ""}));
        const auto& cell = stage->blocks[3];
        ASSERT_EQ(cell.c, c.text);
        if (*c.templateName) {
            ASSERT_EQ(clones->ChildCount(), 1);
            Node* clone = clones->GetChild(0);
            EXPECT_EQ(clone->Name(), c.cloneName);
            EXPECT_EQ(cell.obj.Get(), clone);
            EXPECT_EQ(clone->Position(), glm::vec3(3, 2, 0));
            const Node* source = map->BlockSrc()->FindChild(c.templateName);
            EXPECT_EQ(Shape(clone), Shape(source));
            EXPECT_EQ(clone->Rotation(), source->Rotation());  // turned spikes stay turned
        } else {
            EXPECT_EQ(clones->ChildCount(), 0);
            EXPECT_FALSE(cell.obj);
        }
        EXPECT_EQ(map->stageRect(), c.counted ? Rect::MinMax(0, 0, 3, 2) : Rect{});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MapManagerTest, BeltCodesGiveDirectionLookAndSpeed) {
    struct Case {
        const char* text;
        const char* templateName;  // "" when not a belt
        float speed;
    };
    const Case cases[] = {
        {"BRA", "BeltRSlow", 1},
        {"BLA", "BeltLSlow", -1},
        {"BRB12x", "BeltRFast", 12},  // anything may follow the digits
        {"BLB0", "BeltLFast", 0},
        {"BRB3", "BeltRFast", 3},
        {"BLA2147483647", "BeltLSlow", -2147483647.0f},
        {"BRA99999999999", "BeltRSlow", 1},  // too large for 32 bits
        {"BXA", "", 0},
        {"B", "", 0},
        {"BR", "", 0},
        {"xBRA", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto belt = map->MatchBelt(c.text);
        ASSERT_EQ(belt.has_value(), *c.templateName != '\0');
        ASSERT_TRUE(Build({c.text}));
        if (!belt) {
            EXPECT_EQ(clones->ChildCount(), 0);
            EXPECT_TRUE(map->Gimmicks().empty());
            continue;
        }
        EXPECT_EQ(belt->templateName, c.templateName);
        Node* clone = Clone("Belt");
        ASSERT_NE(clone, nullptr);
        auto* conveyor = clone->GetComponent<game::Conveyor>();
        ASSERT_NE(conveyor, nullptr);
        EXPECT_FLOAT_EQ(conveyor->Speed(), c.speed);
        ASSERT_EQ(map->Gimmicks().size(), 1u);
        EXPECT_EQ(map->Gimmicks()[0].Get(), conveyor);
    }
}

TEST_F(MapManagerTest, BonusStartsPairWithTheFirstEndCell) {
    map->SetBonusStageInfo(2.5f, 5.0f, 3);
    ASSERT_TRUE(Build({
        ",ボーナス1,,,,,,,ボーナス1e,",
        "",
        ",ボーナス1,,ボーナス2,,,,,,ボーナス1e",
    }));
    // Both ボーナス1 starts pair with the first end cell; ボーナス2 has none.
    std::vector<game::BonusSpawner*> spawners;
    for (int i = 0; i < clones->ChildCount(); ++i) {
        EXPECT_EQ(clones->GetChild(i)->Name(), "BonusStart");
        spawners.push_back(clones->GetChild(i)->GetComponent<game::BonusSpawner>());
    }
    ASSERT_EQ(spawners.size(), 2u);
    EXPECT_EQ(spawners[0]->StartPos, glm::vec3(1, 2, 0));
    EXPECT_EQ(spawners[1]->StartPos, glm::vec3(1, 0, 0));
    for (auto* s : spawners) {
        EXPECT_EQ(s->EndPos, glm::vec3(8, 2, 0));
        EXPECT_FLOAT_EQ(s->secTimer, 2.5f);
        EXPECT_FLOAT_EQ(s->coolTime, 5.0f);
        EXPECT_EQ(s->sponeCountMax, 3);
    }
    EXPECT_EQ(map->bonus_spawn_max, 6);
    EXPECT_EQ(map->Gimmicks().size(), 2u);
    // Starts that pair don't count; end cells and the unpaired start do.
    EXPECT_EQ(map->stageRect(), Rect::MinMax(0, 0, 9, 2));

    // With no settings entry for the stage: spawners that never spawn.
    map->SetBonusStageInfo(0, 0, 0);
    ASSERT_TRUE(Build({"ボーナス1,ボーナス1e"}));
    EXPECT_EQ(map->bonus_spawn_max, 0);
    EXPECT_EQ(Clone("BonusStart")->GetComponent<game::BonusSpawner>()->sponeCountMax, 0);
}

TEST_F(MapManagerTest, GimmicksRunOnlyWhileEnabled) {
    map->SetBonusStageInfo(0.1f, 1.0f, 2);
    std::vector<std::pair<glm::vec3, glm::vec3>> spawned;
    ASSERT_TRUE(Build({"ボーナス7,,ボーナス7e"}));
    // Set after the build: the spawner still calls the stage's callback.
    map->SpawnBonusEnemy = [&](glm::vec3 a, glm::vec3 b) { spawned.emplace_back(a, b); };
    Step(20);
    EXPECT_TRUE(spawned.empty());
    map->EnableGimmick = true;
    Step(20);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].first, glm::vec3(0, 0, 0));
    EXPECT_EQ(spawned[0].second, glm::vec3(2, 0, 0));
}

TEST_F(MapManagerTest, RectanglesSpanTheCountedCells) {
    ASSERT_TRUE(Build({",,,,,1", "", "S", "", ""}));  // a lone block at column 5, row 4
    EXPECT_EQ(map->stageRect(), Rect::MinMax(0, 0, 5, 4));
    EXPECT_EQ(map->stageRectInner(), Rect::MinMax(0.5f, 0.5f, 4.5f, 3.5f));
    EXPECT_EQ(map->stageRectOverlap(), Rect::MinMax(-0.5f, -0.5f, 5.5f, 4.5f));
    EXPECT_EQ(map->stageRect().center(), glm::vec2(2.5f, 2));

    ASSERT_TRUE(Build({",S,", ",,"}));  // only the start and empty cells
    EXPECT_EQ(clones->ChildCount(), 0);
    EXPECT_EQ(map->stageRect(), Rect{});
    EXPECT_EQ(map->PlayerPos(), glm::vec2(1, 1));
}

TEST_F(MapManagerTest, PlayerStartsAtTheLastStartCell) {
    EXPECT_EQ(map->PlayerPos(), glm::vec2(0, 0));
    ASSERT_TRUE(Build({"S,,1", ",,,S"}));
    EXPECT_EQ(map->PlayerPos(), glm::vec2(3, 0));  // later in reading order
    map->ClearData();
    EXPECT_EQ(map->PlayerPos(), glm::vec2(3, 0));
    ASSERT_TRUE(Build({"1,1"}));  // no start: where the last build put it
    EXPECT_EQ(map->PlayerPos(), glm::vec2(3, 0));
}

TEST_F(MapManagerTest, ClearDataRemovesTheMapAtOnce) {
    map->SetBonusStageInfo(1, 2, 4);
    ASSERT_TRUE(Build({"1,箱,BRA,ボーナス1,ボーナス1e"}));
    map->ClearData();
    EXPECT_EQ(clones->ChildCount(), 0);
    EXPECT_FALSE(stage->blocks[0].obj);
    EXPECT_EQ(map->stageRect(), Rect{});
    EXPECT_EQ(map->bonus_spawn_max, 4);  // kept until the next build
}

TEST_F(MapManagerTest, AMissingTemplateStopsTheBuildBeforeAnyCell) {
    engine::DestroyImmediate(map->BlockSrc()->FindChild("Drain"));
    EXPECT_FALSE(Build({"1,1,排水"}));
    EXPECT_EQ(clones->ChildCount(), 0);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Drain"), std::string::npos);
}

TEST_F(MapManagerTest, TemplatesStayOutOfPlay) {
    Step();
    EXPECT_FALSE(map->BlockSrc()->ActiveInHierarchy());
}

TEST_F(MapManagerTest, FreezingForTheOpeningKeepsKinematicBodiesKinematic) {
    ASSERT_TRUE(Build({"箱,,岩", "1,1,1"}));
    auto* box = Clone("BoxG")->GetComponent<engine::Rigidbody>();
    auto* rock = Clone("RockG")->GetComponent<engine::Rigidbody>();
    rock->SetIsKinematic(true);  // held still by something else
    Step();

    map->StopAndSaveRigidBodies();
    EXPECT_TRUE(box->IsKinematic());
    EXPECT_TRUE(rock->IsKinematic());
    map->RestartRigidBodies();
    EXPECT_FALSE(box->IsKinematic());
    EXPECT_TRUE(rock->IsKinematic());
    map->RestartRigidBodies();  // the list was emptied
    EXPECT_TRUE(rock->IsKinematic());

    // The end of a stage: everything still, no collider left, hidden parts too.
    Clone("BoxG")->SetActive(false);
    map->StopAllRigidbody();
    EXPECT_TRUE(box->IsKinematic());
    for (auto* c : clones->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(c->Enabled()) << c->GetNode()->Path();
}
