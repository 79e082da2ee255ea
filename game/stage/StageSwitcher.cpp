/*
 * Turns a request for a stage into a current map and, if asked, a built one with an avatar. The
 * switching methods meet in TakeCurrentMap, which records the sheet's name and may call
 * CreateStage; that builds the map first, because ReloadAvatar places the player at a position
 * read from the map builder. Stage data must be set before a switch, and a map builder before a
 * build.
 */
#include "game/stage/StageSwitcher.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/CharList.h"
#include "game/data/MapGlobalConfig.h"
#include "game/data/SettingOnlineData.h"
#include "game/data/StageDefList.h"
#include "game/frame/GlobalObject.h"
#include "game/gun/AvatarSrc.h"

namespace game {

void StageSwitcher::SetCurrentIndex(int index) {
    currentIndex = index;
    rawIndex = StageDefList::CalcIndex(index);
}

void StageSwitcher::SetStageData(engine::Handle<StageData> data) {
    // The copy is taken before the move below, which may leave data empty.
    stageData_ = data;
    if (mapManager) mapManager->SetStageData(std::move(data));
}

// Acts on the outcome of the stage data's attempt: on false the name and the built map stay
// untouched. True means that the sheet became current, not that a map was built.
bool StageSwitcher::TakeCurrentMap(bool made, bool withCreate) {
    if (!made) return false;
    currentStageName = stageData_->current_mapname;
    if (withCreate) CreateStage();
    return true;
}

bool StageSwitcher::SwitchStage(int index, bool withCreate) {
    if (!stageData_) {
        engine::Log::Error("StageSwitcher: no stage data");
        return false;
    }
    const int before = currentIndex;
    // Has to come before the lookup below, which reads the rawIndex set here.
    SetCurrentIndex(index);
    if (TakeCurrentMap(stageData_->CreateBlockFromnCSV(StageDefList::GetStageMapName(rawIndex)),
                       withCreate))
        return true;
    SetCurrentIndex(before);  // the index keeps naming the map that is current
    return false;
}

bool StageSwitcher::SwitchStageSheetIdx(int sheetIdx, bool withCreate) {
    if (!stageData_) {
        engine::Log::Error("StageSwitcher: no stage data");
        return false;
    }
    const int before = currentIndex;
    // With -1 the water length and stage time getters return their fixed values and don't look at
    // rawIndex.
    SetCurrentIndex(-1);
    if (TakeCurrentMap(stageData_->CreateBlockFromIndex(sheetIdx), withCreate)) return true;
    SetCurrentIndex(before);
    return false;
}

bool StageSwitcher::SwitchStage(const std::string& stageName, bool withCreate) {
    if (!stageData_) {
        engine::Log::Error("StageSwitcher: no stage data");
        return false;
    }
    return TakeCurrentMap(stageData_->CreateBlockFromnCSV(stageName), withCreate);
}

bool StageSwitcher::SwitchStageFromData(bool withCreate) {
    int index = 0;
    if (gameData) {
        // Loading comes first so that current_stage is read from the save just loaded.
        gameData->LoadCurrentStage();
        index = gameData->current_stage;
    }
    return SwitchStage(index, withCreate);
}

bool StageSwitcher::NextStage(bool withCreate) {
    int next = currentIndex + 1;
    if (autoSave && gameData) {
        gameData->NextStage();
        next = gameData->current_stage;
    }
    return SwitchStage(next, withCreate);
}

void StageSwitcher::CreateStage() {
    if (!mapManager) {
        engine::Log::Error("StageSwitcher: no map builder");
        return;
    }
    const SettingOnlineData::BONUS_STAGE_INFO* bonus = nullptr;
    if (auto* settings = SystemCore<SettingOnlineData>())
        bonus = settings->FindBonusStageInfo(currentStageName);
    // The bonus timing is set between clearing and building, so it is in place when CreateMap
    // runs. An ordinary stage writes zeros, which replace the timing of a bonus stage played
    // before it.
    mapManager->ClearData();
    if (bonus)
        mapManager->SetBonusStageInfo(bonus->first_cool_time, bonus->cool_time, bonus->spawn_count);
    else
        mapManager->SetBonusStageInfo(0.0f, 0.0f, 0);
    mapManager->CreateMap();
    ReloadAvatar();
}

bool StageSwitcher::ShowCurrentStage() {
    // Switching by name leaves currentIndex alone, so a rebuild keeps the stage index, even -1.
    return SwitchStage(currentStageName, true);
}

int StageSwitcher::CurrentWaterLength() const {
    return currentIndex < 0 ? kSheetPathWaterLength : StageDefList::GetStageWaterLength(rawIndex);
}

int StageSwitcher::CurrentStageSec() const {
    return currentIndex < 0 ? kSheetPathStageSec : StageDefList::GetStageTimeCount(rawIndex);
}

// Swaps the avatar and stands it half a cell below the builder's player position: with a
// MapSizeScale of 2, a start y of 5 becomes 4. If no avatar could be made, player is null after
// DestroyAvatar and the placement is skipped.
void StageSwitcher::ReloadAvatar() {
    DestroyAvatar();
    CreateAvatar();
    if (player && mapManager) {
        const glm::vec2 start = mapManager->PlayerPos();
        player->SetPosition({start.x, start.y - 0.5f * MapGlobalConfig::MapSizeScale, 0.0f});
    }
}

void StageSwitcher::DestroyAvatar() {
    // The old node is destroyed at once, so it is gone before CreateAvatar clones the next one
    // under the same parent.
    if (engine::Node* old = player.Get()) old->GetScene()->DestroyImmediate(old);
    player = nullptr;
    playerMotion = nullptr;
    // The opening takes the first child of playerParent for the avatar: nothing
    // else may stay there.
    if (engine::Node* parent = playerParent.Get())
        while (parent->ChildCount() > 0) parent->GetChild(0)->SetParent(nullptr);
}

void StageSwitcher::CreateAvatar() {
    if (!playerParent) {
        engine::Log::Error("StageSwitcher: no playerParent for the avatar");
        return;
    }
    auto* chars = SystemCore<CharList>();
    const CharList::CHAR_INFO* info = chars ? chars->FindCharInfo(chars->GetCurrent()) : nullptr;
    // A worn skin that the list doesn't know falls back to the default character; if that is
    // missing too, no avatar is made.
    if (!info && chars) info = chars->FindCharInfo(CharList::default_char_key);
    auto* src = GlobalObject::Find<AvatarSrc>("CharSrc");
    if (!info || !src) {
        engine::Log::Error("StageSwitcher: no skin model to dress the avatar in");
        return;
    }
    engine::Node* clone =
        src->CloneChar(info->cos_name, info->body_index, info->char_name, playerParent.Get());
    if (!clone) return;
    player = clone;
    playerMotion = clone->AddComponent<PlayerCharMotion>();
    // Set before Init so that the weapon is already there when Init runs.
    playerMotion->WeaponOriginal = weaponResource;
    playerMotion->Init();
}

}  // namespace game
