#pragma once
// LayerDevelopMenu: the developer menu, the layer "LayerDevelopMenu" of the
// main scene. It jumps straight into any sheet of the stage workbook (played
// without saving progress) or any stage number (which becomes the saved
// stage), or back to the title. Boot's StartDev opens it and hands it the
// boot component and the stage layer.
//
// Buttons, by node name:
//   ButtonStart                  play sheet map_index, nothing saved
//   ButtonMapSelectUp / Down     next / previous sheet, wrapping round
//   ButtonMapSelectUp10 / Down10 ten sheets on / back, stopping at the ends
//   ButtonStartStage             stage_index becomes the saved stage, then play
//                                it: the menu's only write of the save
//   ButtonStageSelectUp / Down   next / previous stage (not below stage 1)
//   ButtonStageSelectUp10/Down10 ten stages on / back (not below stage 1)
//   ButtonTitle                  back to the title
//   ButtonCharSelect, ButtonCharGetAll, ButtonCharClear, ButtonCharGet: no action
// Texts: "TextMapSelect" (the sheet's name), "TextStageSelect" ("STAGE n",
// with "*" for a stage of the built-in catalogue), "TextStageSelectMapName"
// (the sheet that stage plays).
//
// The workbook is read once per menu, the first frame the menu is shown with
// its boot component set; until then the sheet buttons do nothing.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/data/CommonSheetData.h"
#include "game/frame/GameFlow.h"
#include "game/frame/SimpleUIBase.h"

namespace game {

class LayerStage;

class LayerDevelopMenu : public SimpleUIBase {
  public:
    engine::Handle<GameFlow> startup;
    engine::Handle<LayerStage> layerStage;
    CommonSheetData commonSheetData;
    std::vector<std::string> map_name_list;
    int stage_index = 0;
    int map_index = 0;
    int state = 0;

    void Init() override;
    void Step() override;

    void OnButtonStart();
    void OnButtonMapSelectUp();
    void OnButtonMapSelectDown();
    void OnButtonMapSelectUp10();
    void OnButtonMapSelectDown10();
    void OnButtonTitle();
    void OnButtonStartStage();
    void OnButtonStageSelectUp();
    void OnButtonStageSelectDown();
    void OnButtonStageSelectUp10();
    void OnButtonStageSelectDown10();
    void OnButtonCharSelect() {}
    void OnButtonCharGetAll() {}
    void OnButtonCharClear() {}
    void OnButtonCharGet() {}

    // "STAGE {n}{*}" for a 0-based stage index.
    static std::string StageSelectText(int stageIndex);

  private:
    void UpdateTexts();
};

}  // namespace game
