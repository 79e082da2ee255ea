#pragma once
// StageSwitcher: knows which stage is being played. It turns a stage index
// into its catalogue entry (StageDefList), makes that sheet the current map of
// the stage data, has the map builder build it with the bonus timing of the
// online settings, and creates the player's avatar in the worn skin. It also
// advances to the next stage, saving the progress when autoSave is on.
//
// currentIndex is -1 on the developer path that plays a workbook sheet by its
// position; the water length and the stage time then fall back to 3 and 30,
// and NextStage goes on with catalogue stage 0.
//
// Switching fails, with an error line, when the workbook lacks the sheet the
// catalogue names: the previous map and index stay current and nothing is
// built (a save that NextStage advanced stays advanced).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/data/GameData.h"
#include "game/data/StageData.h"
#include "game/gun/PlayerCharMotion.h"
#include "game/stage/map/MapManager.h"

namespace game {

class StageSwitcher : public engine::Component {
  public:
    static constexpr int kSheetPathWaterLength = 3;
    static constexpr int kSheetPathStageSec = 30;

    int CurrentIndex() const { return currentIndex; }
    // Also sets rawIndex, the catalogue index the stage index plays.
    void SetCurrentIndex(int index);
    int RawIndex() const { return rawIndex; }
    const std::string& CurrentStageName() const { return currentStageName; }

    engine::Handle<StageData> stageData() const { return stageData_; }
    // Hands the data to the map builder as well.
    void SetStageData(engine::Handle<StageData> data);

    // The catalogue stage `index`.
    bool SwitchStage(int index, bool withCreate);
    // The workbook sheet at that position (the developer path).
    bool SwitchStageSheetIdx(int sheetIdx, bool withCreate);
    // The named sheet; the index is left as it is.
    bool SwitchStage(const std::string& stageName, bool withCreate);
    // The saved stage (0 without a stage save).
    bool SwitchStageFromData(bool withCreate);
    // One stage on. With autoSave and a stage save, the save advances and is
    // written first, and its index is the one played.
    bool NextStage(bool withCreate);
    // Builds the current map and the avatar.
    void CreateStage();
    // Rebuilds the current map from scratch.
    bool ShowCurrentStage();

    int CurrentWaterLength() const;
    int CurrentStageSec() const;

    void ReloadAvatar();
    void DestroyAvatar();
    void CreateAvatar();

    engine::Handle<engine::Node> playerParent;
    engine::Handle<engine::Node> weaponResource;
    engine::Handle<game::MapManager> mapManager;
    engine::Handle<GameData> gameData;
    bool autoSave = true;
    engine::Handle<engine::Node> player;
    engine::Handle<PlayerCharMotion> playerMotion;

  private:
    bool TakeCurrentMap(bool made, bool withCreate);

    int currentIndex = 0;
    int rawIndex = 0;
    std::string currentStageName;
    engine::Handle<StageData> stageData_;
};

}  // namespace game
