/*
 * Turns the cells of a stage's sheet into a live map, then steps it and freezes it. CreateMap
 * looks up every template first, then runs each cell's text through a chain of tests: player
 * start, fixed vocabulary, bonus path, belt code, poison. Clones are made by Place under
 * BlockClone; belts and spawners are also kept as handles, which Update and FixedUpdate step.
 * Counted cells stretch a Bounds that becomes stageRect_. A rebuild needs ClearData first, since
 * CreateMap empties the gimmick list but leaves earlier clones standing.
 */
#include "game/stage/map/MapManager.h"

#include <charconv>
#include <cstdint>
#include <map>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/data/MapGlobalConfig.h"
#include "game/stage/map/BonusSpawner.h"
#include "game/stage/map/Conveyor.h"

namespace game {
namespace {

// Cells whose whole text names a block: text -> (template, clone name). Every
// one of them counts toward the map's rectangle.
struct BlockKind {
    const char* templateName;
    const char* cloneName;
};
// Keys must equal the complete cell text, so "針大" and "針大上" are separate entries. Each
// templateName must also stand in TemplateNames, because CreateMap dereferences the looked-up node
// after checking only the names in that list.
const std::map<std::string, BlockKind>& BlockVocabulary() {
    static const std::map<std::string, BlockKind> table = {
        {"1", {"Normal", "Block"}},
        {"針上", {"SpikeOnlyUp_1", "SpikeOnlyUp_1"}},
        {"針下", {"SpikeOnlyDown_1", "SpikeOnlyDown_1"}},
        {"針右", {"SpikeOnlyRight_1", "SpikeOnlyRight_1"}},
        {"針左", {"SpikeOnlyLeft_1", "SpikeOnlyLeft_1"}},
        {"針大", {"Spike", "Spike"}},
        {"針大G", {"SpikeG", "SpikeG"}},
        {"針大上", {"SpikeOnlyUp", "SpikeOnlyUp"}},
        {"針大下", {"SpikeOnlyDown", "SpikeOnlyDown"}},
        {"針大右", {"SpikeOnlyRight", "SpikeOnlyRight"}},
        {"針大左", {"SpikeOnlyLeft", "SpikeOnlyLeft"}},
        {"岩", {"RockG", "RockG"}},
        {"岩小", {"RockSmallG", "RockSmallG"}},
        {"箱", {"BoxG", "BoxG"}},
        {"箱小", {"BoxSmallG", "BoxSmallG"}},
        {"炎", {"fire_S", "fire_S"}},
        {"炎大", {"fire_L", "fire_L"}},
        {"TNT", {"TNT", "TNT"}},
        {"鎖台", {"JointBlock5-5", "JointBlock5-5"}},
        {"鎖台2-1", {"JointBlock2-1", "JointBlock2-1"}},
        {"鎖台2-3", {"JointBlock2-3", "JointBlock2-3"}},
        {"鎖針上", {"JointBlockSpikeUp_1", "JointBlockSpikeUp_1"}},
        {"鎖針下", {"JointBlockSpikeDown_1", "JointBlockSpikeDown_1"}},
        {"鎖針上2-1", {"JointBlockSpikeUp2-1", "JointBlockSpikeUp2-1"}},
        {"鎖針下2-1", {"JointBlockSpikeDown2-1", "JointBlockSpikeDown2-1"}},
        {"鎖針上2-3", {"JointBlockSpikeUp2-3", "JointBlockSpikeUp2-3"}},
        {"鎖針下2-3", {"JointBlockSpikeDown2-3", "JointBlockSpikeDown2-3"}},
        {"鎖針大上", {"JointBlockSpikeUp", "JointBlockSpikeUp"}},
        {"鎖針大下", {"JointBlockSpikeDown", "JointBlockSpikeDown"}},
        {"排水", {"Drain", "Drain"}},
    };
    return table;
}

const std::string kBonusPrefix = "ボーナス";

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Grows the rectangle of counted cells; it starts at the origin.
struct Bounds {
    // Because the edges begin at 0, the rectangle always contains the origin: cells at x 3 and 5
    // give 0 to 5, not 3 to 5.
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    void Count(glm::vec2 p) {
        if (xMin > p.x) xMin = p.x;
        if (yMin > p.y) yMin = p.y;
        if (xMax < p.x) xMax = p.x;
        if (yMax < p.y) yMax = p.y;
    }
};

}  // namespace

const std::vector<std::string>& MapManager::TemplateNames() {
    static const std::vector<std::string> names = {
        "Normal",
        "Spike",
        "SpikeG",
        "SpikeOnlyUp",
        "SpikeOnlyDown",
        "SpikeOnlyRight",
        "SpikeOnlyLeft",
        "SpikeOnlyUp_1",
        "SpikeOnlyDown_1",
        "SpikeOnlyRight_1",
        "SpikeOnlyLeft_1",
        "RockG",
        "RockSmallG",
        "BoxG",
        "BoxSmallG",
        "Poison",
        "fire_S",
        "fire_L",
        "TNT",
        "JointBlock5-5",
        "JointBlock2-1",
        "JointBlock2-3",
        "JointBlockSpikeUp",
        "JointBlockSpikeDown",
        "JointBlockSpikeUp_1",
        "JointBlockSpikeDown_1",
        "JointBlockSpikeUp2-1",
        "JointBlockSpikeDown2-1",
        "JointBlockSpikeUp2-3",
        "JointBlockSpikeDown2-3",
        "Drain",
        "BonusStart",
        "BeltRFast",
        "BeltRSlow",
        "BeltLFast",
        "BeltLSlow",
    };
    return names;
}

// Anchored at the start only, so a belt code may carry anything after its digits.
MapManager::MapManager() : beltRegex("^B(L|R)(A|B)([0-9]*)") {}

void MapManager::OnEnable() {
    // Templates never take part in the stage.
    if (blockSrcHidden_) return;
    blockSrcHidden_ = true;
    if (engine::Node* src = BlockSrc()) src->SetActive(false);
}

void MapManager::Update() {
    if (!EnableGimmick) return;
    // ClearData leaves this list alone, so each handle is tested before it is stepped.
    for (auto& g : gimmicks)
        if (g) g->UpdateOnce();
}

void MapManager::FixedUpdate() {
    if (!EnableGimmick) return;
    for (auto& g : gimmicks)
        if (g) g->FixedUpdateOnce();
}

engine::Node* MapManager::BlockSrc() const {
    return GetNode()->FindChild("BlockSrc");
}

engine::Node* MapManager::BlockClone() const {
    return GetNode()->FindChild("BlockClone");
}

void MapManager::ClearData() {
    // Taking child 0 until none is left relies on DestroyImmediate removing it at once; with a
    // deferred destroy the count would not drop and the loop would not end.
    if (engine::Node* clones = BlockClone()) {
        while (clones->ChildCount() > 0) engine::DestroyImmediate(clones->GetChild(0));
    }
    tmp_rigidbodies.clear();
    stageRect_ = Rect{};
}

void MapManager::SetBonusStageInfo(float first_cool_time_, float cool_time_, int spawn_count_) {
    first_cool_time = first_cool_time_;
    cool_time = cool_time_;
    spawn_count = spawn_count_;
}

// Reads a belt from the regex groups: "BLB12x" is left and fast, template "BeltLFast", speed -12;
// "BRA" has no digits and gives "BeltRSlow" at 1; "BLA2147483648" is one past the 32-bit range and
// gives -1.
std::optional<MapManager::BeltCell> MapManager::MatchBelt(const std::string& c) const {
    std::smatch m;
    if (!std::regex_search(c, m, beltRegex)) return std::nullopt;
    BeltCell belt;
    belt.left = m[1] == "L";
    belt.fast = m[2] == "B";
    belt.templateName =
        std::string("Belt") + (belt.left ? "L" : "R") + (belt.fast ? "Fast" : "Slow");
    // Digits that are missing or too large for 32 bits fall back to speed 1.
    const std::string digits = m[3];
    int32_t value = 1;
    if (!digits.empty()) {
        int32_t parsed = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        if (ec == std::errc() && end == digits.data() + digits.size()) value = parsed;
    }
    // The group admits digits only, so value is never negative here and the negation can't
    // overflow.
    if (belt.left) value = -value;
    belt.speed = float(value);
    return belt;
}

// Needs BlockClone to exist, which CreateMap checks before its first cell. The clone is activated
// explicitly, so it doesn't depend on the template's own active flag.
engine::Node* MapManager::Place(const engine::Node& source, const std::string& name,
                                glm::vec2 pos) {
    engine::Node* clone = engine::Instantiate(source, BlockClone());
    clone->SetName(name);
    clone->SetPosition({pos.x, pos.y, 0.0f});
    clone->SetActive(true);
    return clone;
}

// Checks the nodes, templates and stage data before placing the first clone, so a false return
// leaves no half-built map, though the gimmick list and bonus_spawn_max are already reset. A clone
// that lacks its component is milder: it is logged, the clone stays, and the result is still true.
bool MapManager::CreateMap() {
    gimmicks.clear();
    bonus_spawn_max = 0;

    engine::Node* src = BlockSrc();
    engine::Node* clones = BlockClone();
    if (!src || !clones) {
        engine::Log::Error(
            "MapManager/CreateMap: the map root needs \"BlockSrc\" and \"BlockClone\"");
        return false;
    }
    std::map<std::string, engine::Node*> templates;
    std::string missing;
    for (const auto& name : TemplateNames()) {
        engine::Node* t = src->FindChild(name);
        // Names are gathered over the whole list, so one error line reports all the missing
        // templates together.
        if (!t) missing += (missing.empty() ? "" : ", ") + name;
        templates[name] = t;
    }
    if (!missing.empty()) {
        engine::Log::Error("MapManager/CreateMap: templates missing under BlockSrc: " + missing);
        return false;
    }
    if (!stageData) {
        engine::Log::Error("MapManager/CreateMap: no stage data");
        return false;
    }

    const float s = MapGlobalConfig::MapSizeScale;
    auto& cells = stageData->blocks;
    Bounds bounds;
    // Taken by reference, since cell.obj records the clone in the stage data itself. Text that
    // fits none of the tests places nothing, counts nothing and isn't an error.
    for (auto& cell : cells) {
        const glm::vec2 pos{float(cell.x) * s, float(cell.y) * s};
        const std::string& c = cell.c;

        // The start cell isn't counted in the rectangle. With several "S" cells the last one wins;
        // with none, playerPos_ keeps its earlier value.
        if (c == "S") {
            playerPos_ = pos;
            continue;
        }
        if (auto it = BlockVocabulary().find(c); it != BlockVocabulary().end()) {
            cell.obj = Place(*templates[it->second.templateName], it->second.cloneName, pos);
            bounds.Count(pos);
            continue;
        }
        if (StartsWith(c, kBonusPrefix)) {
            // A trailing "e" marks the end of a path; it gets no clone and is looked up from its
            // start cell. Having matched the prefix, c can't be empty here.
            if (c.back() == 'e') {
                bounds.Count(pos);
                continue;
            }
            const std::string endText = c + "e";
            const StageData::BLOCK* end = nullptr;
            // The whole list is searched because the end may stand before or after its start:
            // "ボーナス1" pairs with the first "ボーナス1e".
            for (const auto& other : cells)
                if (other.c == endText) {
                    end = &other;
                    break;
                }
            // A start without an end makes no spawner and only stretches the rectangle, whereas a
            // paired start is placed but not counted.
            if (!end) {
                bounds.Count(pos);
                continue;
            }
            engine::Node* node = Place(*templates["BonusStart"], "BonusStart", pos);
            cell.obj = node;
            auto* spawner = node->GetComponent<BonusSpawner>();
            if (!spawner) {
                engine::Log::Error("MapManager/CreateMap: \"BonusStart\" has no BonusSpawner");
                continue;
            }
            // Init comes first, so the values assigned below are the ones that stand.
            spawner->Init();
            spawner->StartPos = {pos.x, pos.y, 0.0f};
            spawner->EndPos = {float(end->x) * s, float(end->y) * s, 0.0f};
            // With the defaults 5 and 2.5 the timer starts at 2.5, which is first_cool_time short
            // of coolTime.
            spawner->secTimer = cool_time - first_cool_time;
            spawner->coolTime = cool_time;
            spawner->sponeCountMax = spawn_count;
            // Forwarded, so the callback the stage sets later is the one used.
            engine::Handle<MapManager> self(this);
            spawner->SpawnBonusEnemy = [self](glm::vec3 a, glm::vec3 b) {
                if (self && self->SpawnBonusEnemy) self->SpawnBonusEnemy(a, b);
            };
            gimmicks.emplace_back(spawner);
            // Sums over the working spawners: two of them at a spawn_count of 3 give 6.
            bonus_spawn_max += spawn_count;
            continue;
        }
        if (auto belt = MatchBelt(c)) {
            engine::Node* node = Place(*templates[belt->templateName], "Belt", pos);
            cell.obj = node;
            bounds.Count(pos);
            auto* conveyor = node->GetComponent<Conveyor>();
            if (!conveyor) {
                engine::Log::Error("MapManager/CreateMap: \"" + belt->templateName +
                                   "\" has no Conveyor");
                continue;
            }
            conveyor->SetSpeed(belt->speed);
            gimmicks.emplace_back(conveyor);
            continue;
        }
        if (c == "毒") {
            cell.obj = Place(*templates["Poison"], "Poison", pos);
            bounds.Count(pos);
        }
    }
    // The edges are cell positions, not outer borders: positions 0 to 10 at scale 1 give a width
    // of 10, although 11 cells fit in that row.
    stageRect_ = Rect::MinMax(bounds.xMin, bounds.yMin, bounds.xMax, bounds.yMax);
    return true;
}

// At scale 1, a span of 0 to 10 becomes 0.5 to 9.5. A span shorter than one scale comes out with a
// negative size.
Rect MapManager::stageRectInner() const {
    return stageRect_.Expanded(-0.5f * MapGlobalConfig::MapSizeScale);
}

// At scale 1, a span of 0 to 10 becomes -0.5 to 10.5.
Rect MapManager::stageRectOverlap() const {
    return stageRect_.Expanded(0.5f * MapGlobalConfig::MapSizeScale);
}

// Keeps no record of what it changed, unlike StopAndSaveRigidBodies, and nothing in this class
// switches the colliders back on.
void MapManager::StopAllRigidbody() {
    engine::Node* clones = BlockClone();
    if (!clones) return;
    for (auto* body : clones->GetComponentsInChildren<engine::Rigidbody>(true))
        body->SetIsKinematic(true);
    for (auto* collider : clones->GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
}

void MapManager::StopAndSaveRigidBodies() {
    engine::Node* clones = BlockClone();
    if (!clones) return;
    for (auto* body : clones->GetComponentsInChildren<engine::Rigidbody>(true)) {
        // Bodies that are already kinematic stay off the list, so RestartRigidBodies won't set
        // loose one that was fixed before. It also keeps a second call from adding duplicates.
        if (body->IsKinematic()) continue;
        body->SetIsKinematic(true);
        tmp_rigidbodies.emplace_back(body);
    }
}

// A body may be destroyed while frozen, so each handle is tested. Emptying the list makes a second
// call do nothing.
void MapManager::RestartRigidBodies() {
    for (auto& body : tmp_rigidbodies)
        if (body) body->SetIsKinematic(false);
    tmp_rigidbodies.clear();
}

}  // namespace game
