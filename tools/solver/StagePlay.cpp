/*
 * Boots a catalogue stage headless, feeds it shots as an input script and reads back how the play
 * ended. Learn gathers the stage's facts first, because ScriptFor, Play and AwaitOutcome depend on
 * its muzzle point, start tap and first shot frame. Play writes the script, boots a stage on it
 * and hands that stage to AwaitOutcome, which steps frames until the stage is decided, comes to
 * rest or hits a cap. Plays share the data folder and script under the config's workDir, and each
 * boot empties that folder, so plays that overlap need work folders of their own.
 */
#include "tools/solver/StagePlay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "game/data/StageData.h"
#include "game/data/StageDefList.h"
#include "game/enemy/EnemyData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/gun/BulletShooter.h"
#include "game/stage/LayerStage.h"
#include "tools/solver/HeadlessStage.h"

namespace solver {
namespace {

using game::LayerStage;

// Matches a mark anywhere in the cell's text, so a cell with other characters around the mark
// counts too.
bool IsHazardCell(const std::string& c) {
    for (const char* mark : {"針", "炎", "毒", "排水", "TNT"})
        if (c.find(mark) != std::string::npos) return true;
    return false;
}

// Adds up each living enemy's distance to its nearest hazard: two enemies 3 and 5 units away give
// 8. The solver's score subtracts this sum, so lower is better among plays with equally many dead.
float HazardDistance(const LayerStage& stage) {
    std::vector<glm::vec2> hazards;
    if (auto data = stage.stageData())
        for (const auto& block : data->blocks)
            if (block.obj && IsHazardCell(block.c)) hazards.push_back(block.obj->Position());
    float sum = 0.0f;
    if (!stage.enemyFactory) return sum;
    for (const auto& record : stage.enemyFactory->Enemies()) {
        if (!record || !record->ai || record->ai->isDead() || !record->ai->body) continue;
        const glm::vec2 p = record->ai->body->Position();
        // Without hazards every enemy adds 0, which keeps the sum finite and leaves the score to
        // the number of dead.
        float nearest = hazards.empty() ? 0.0f : std::numeric_limits<float>::max();
        for (glm::vec2 h : hazards) nearest = std::min(nearest, glm::distance(p, h));
        sum += nearest;
    }
    return sum;
}

// Nothing left in motion that could still change the result: no water
// leaving, every drop slow, no enemy down in a ragdoll or getting up, and no
// death still waiting for the win.
bool AtRest(const LayerStage& stage) {
    if (stage.IsCreatingWater()) return false;
    if (stage.shooter && !stage.shooter->IsStoppedAll()) return false;
    if (!stage.enemyFactory) return true;
    // This holds only until the stage sets its win, which ends the wait in AwaitOutcome.
    if (stage.enemyFactory->DeadCount() > 0 && stage.enemyFactory->IsAllDead()) return false;
    for (const auto& record : stage.enemyFactory->Enemies()) {
        if (!record || !record->ai) continue;
        const auto state = record->ai->state();
        if (state == game::EnemyAI::eState::Ragdoll || state == game::EnemyAI::eState::GetUp)
            return false;
    }
    return true;
}

// Every play boots on an empty data folder, as a first run of the game does:
// a boot that finds the banner pictures already cached reaches the stage two
// frames sooner, and a win found on one timing can be lost on the other. The
// saved scripts are replayed from fresh folders, so the search plays there too.
std::string FreshDataDir(const std::string& workDir) {
    const std::string dir = workDir + "/data";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return dir;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // The close is tested first, so the file is closed even after a short write, and buffered data
    // that fails to reach the disk then counts as a failure.
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

std::string StagePlay::DataDir(const Config& config) {
    return FreshDataDir(config.workDir);
}

bool StagePlay::Probe(const Config& config, StageFacts& facts, std::string& error) {
    HeadlessStage game(config.stage, config.seed, DataDir(config), "");
    return Learn(game, config, facts, error);
}

bool StagePlay::Learn(HeadlessStage& game, const Config& config, StageFacts& facts,
                      std::string& error) {
    if (!game.Started()) {
        error = game.Error();
        return false;
    }
    LayerStage* stage = game.RunToPlay(kBootCapFrames);
    // Filled in before the checks below, so a stage that fails still reports its index and map.
    facts.stage = config.stage;
    facts.map = game::StageDefList::GetStageMapName(config.stage);
    // A logged error rejects the stage even if it reached play. The layer is fetched afresh
    // because the pointer may be null here, and its data tells a map without a sheet from other
    // failures.
    if (!stage || engine::Log::ErrorCount() > 0) {
        LayerStage* layer = HeadlessStage::Stage();
        auto data = layer ? layer->stageData() : engine::Handle<game::StageData>();
        if (data && !data->commonSheetData.GetTableData(facts.map)) {
            facts.sheetMissing = true;
            error = "the workbook has no sheet " + facts.map;
            return false;
        }
        error = "stage " + std::to_string(config.stage) + " does not reach play (" +
                std::to_string(engine::Log::ErrorCount()) + " error lines)";
        return false;
    }
    facts.boss = stage->IsBossStage();
    // Whole shots only: 10 units at 3 a shot make 3. A shot size of zero gives 0 rather than a
    // division by zero.
    facts.waterShots =
        stage->OnceShootWater() > 0 ? stage->MAXWater() / stage->OnceShootWater() : 0;
    facts.enemies = stage->enemyFactory ? int(stage->enemyFactory->Enemies().size()) : 0;
    facts.screen = {engine::Screen::Width(), engine::Screen::Height()};
    // A bonus stage's prompt needs a moment to come up before it takes a tap.
    constexpr int kPromptFrames = 30;
    // If play is reached on frame 200, a bonus stage is tapped on 230 and first shot on 232; other
    // stages take their first shot on 201.
    facts.startTapFrame = facts.boss ? game.FramesRun() + kPromptFrames : 0;
    facts.firstShotFrame = facts.boss ? facts.startTapFrame + 2 : game.FramesRun() + 1;
    if (stage->shooter && stage->shooter->startObject && stage->shooter->mainCamera) {
        const glm::vec3 s =
            stage->shooter->mainCamera->WorldToScreenPoint(stage->shooter->StartWorldPos());
        // Flips y to count from the top: a height of 180 on a 720 pixel screen becomes 0.75.
        facts.muzzle = {s.x / float(facts.screen.x), 1.0f - s.y / float(facts.screen.y)};
    }
    return true;
}

std::string StagePlay::ScriptFor(const StageFacts& facts, const std::vector<Shot>& shots,
                                 const std::vector<std::string>& comment) {
    return ShotScript::Text(shots, facts.muzzle, comment, facts.startTapFrame);
}

PlayOutcome StagePlay::Play(const Config& config, const StageFacts& facts,
                            const std::vector<Shot>& shots) {
    PlayOutcome out;
    // Kept beside the data folder, not in it, so emptying that folder for the boot leaves the
    // script in place.
    const std::string scriptPath = config.workDir + "/shots.txt";
    if (!WriteText(scriptPath, ScriptFor(facts, shots, {}))) {
        out.error = "cannot write " + scriptPath;
        return out;
    }
    HeadlessStage game(config.stage, config.seed, FreshDataDir(config.workDir), scriptPath);
    if (!game.Started()) {
        out.error = game.Error();
        return out;
    }
    const int lastRelease =
        shots.empty() ? facts.firstShotFrame : ShotScript::ReleaseFrame(shots.back());
    return AwaitOutcome(game, facts, lastRelease);
}

PlayOutcome StagePlay::AwaitOutcome(HeadlessStage& game, const StageFacts& facts, int lastRelease) {
    PlayOutcome out;
    LayerStage* stage = nullptr;
    int restFrames = 0;
    for (;;) {
        game.Frame();
        const int frame = game.FramesRun();
        stage = HeadlessStage::Stage();
        if (!stage) {
            out.error = "the stage layer went away on frame " + std::to_string(frame);
            return out;
        }
        // Tested before the release check, so a stage decided by an earlier shot ends the play at
        // once.
        if (stage->IsWin || stage->IsLose) break;
        if (frame <= lastRelease) continue;
        const bool waterLeft = stage->RemainWater() + stage->CurrentWater() > 0 || facts.boss;
        // A bonus stage ends by itself after its 30 s.
        const int cap = facts.boss ? 35 * 60 : waterLeft ? kShotCapFrames : kLastShotCapFrames;
        // With water left, a shot released on frame 300 is given up on at frame 660.
        if (frame - lastRelease >= cap) break;
        // Enough calm frames in a row that a slow roll has surely stopped.
        constexpr int kRestFrames = 20;
        // One restless frame starts the count again. After a release on frame 300, calm from 301
        // on ends the wait at 320.
        restFrames = AtRest(*stage) ? restFrames + 1 : 0;
        // Once the water is gone, rest is not enough: the loop waits for the stage's own verdict
        // or the cap.
        if (waterLeft && !facts.boss && restFrames >= kRestFrames) break;
    }
    // Also set when a cap ended the wait; won and lost are then both false.
    out.ok = true;
    out.won = stage->IsWin;
    out.lost = stage->IsLose;
    out.dead = stage->enemyFactory ? stage->enemyFactory->DeadCount() : 0;
    out.enemies = facts.enemies;
    out.hazardDistance = HazardDistance(*stage);
    out.remainWater = stage->RemainWater();
    // The solver counts the next shot's frame from here, starting one frame later.
    out.settledFrame = game.FramesRun();
    out.errorLines = engine::Log::ErrorCount();
    return out;
}

}  // namespace solver
