/*
 * Turns button presses into changes of a sheet index or a stage index, redraws the texts from them
 * and asks the boot component to start what was picked. Init wires the buttons and shows the texts
 * before there is a sheet list; Step fills that list later in a single pass, and state going from
 * 0 to 1 keeps the pass from repeating. The two indices are independent: the sheet handlers keep
 * theirs within the loaded list, while the stage index is only held at 0 or above.
 */
#include "game/dev/LayerDevelopMenu.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/StageDefList.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/ResourceManager.h"

namespace game {

void LayerDevelopMenu::Init() {
    const std::pair<const char*, void (LayerDevelopMenu::*)()> buttons[] = {
        {"ButtonStart", &LayerDevelopMenu::OnButtonStart},
        {"ButtonMapSelectUp", &LayerDevelopMenu::OnButtonMapSelectUp},
        {"ButtonMapSelectDown", &LayerDevelopMenu::OnButtonMapSelectDown},
        {"ButtonMapSelectUp10", &LayerDevelopMenu::OnButtonMapSelectUp10},
        {"ButtonMapSelectDown10", &LayerDevelopMenu::OnButtonMapSelectDown10},
        {"ButtonTitle", &LayerDevelopMenu::OnButtonTitle},
        {"ButtonStartStage", &LayerDevelopMenu::OnButtonStartStage},
        {"ButtonStageSelectUp", &LayerDevelopMenu::OnButtonStageSelectUp},
        {"ButtonStageSelectDown", &LayerDevelopMenu::OnButtonStageSelectDown},
        {"ButtonStageSelectUp10", &LayerDevelopMenu::OnButtonStageSelectUp10},
        {"ButtonStageSelectDown10", &LayerDevelopMenu::OnButtonStageSelectDown10},
        {"ButtonCharSelect", &LayerDevelopMenu::OnButtonCharSelect},
        {"ButtonCharGetAll", &LayerDevelopMenu::OnButtonCharGetAll},
        {"ButtonCharClear", &LayerDevelopMenu::OnButtonCharClear},
        {"ButtonCharGet", &LayerDevelopMenu::OnButtonCharGet},
    };
    // The handler is copied into h because a structured binding can't be captured by name before
    // C++20. The callbacks hold a bare this, so they must not run after the menu is gone.
    for (auto [name, handler] : buttons)
        AddButtonCallback(name, [this, h = handler] { (this->*h)(); });
    UpdateTexts();
    state = 0;
}

void LayerDevelopMenu::Step() {
    // Without a boot component state stays 0, so the check is made again on the next tick.
    if (!startup || state != 0) return;
    auto* resources = SystemCore<ResourceManager>();
    auto* record = resources ? resources->GetResource("mapdata", "config") : nullptr;
    // A missing workbook still leads to state 1: the warning is logged once and loading is not
    // tried again.
    if (!record || !record->asset) {
        engine::Log::Warning("LayerDevelopMenu: the stage workbook is not loaded; no sheets");
    } else {
        commonSheetData.Create(record->asset->text);
    }
    map_name_list = commonSheetData.GetSheetNameList();
    UpdateTexts();
    state = 1;
}

void LayerDevelopMenu::UpdateTexts() {
    // With no sheets, or an index outside the list, the text keeps what it showed before.
    if (engine::Text* map = GetText("TextMapSelect");
        map && map_index >= 0 && map_index < int(map_name_list.size()))
        map->text = map_name_list[map_index];
    if (engine::Text* stage = GetText("TextStageSelect"))
        stage->text = StageSelectText(stage_index);
    if (engine::Text* name = GetText("TextStageSelectMapName"))
        name->text = StageDefList::GetStageMapName(stage_index);
}

std::string LayerDevelopMenu::StageSelectText(int stageIndex) {
    // Index 0 reads "STAGE 1*" when the catalogue has a stage; with 20 stages, index 20 reads
    // "STAGE 21" without the star.
    return "STAGE " + std::to_string(stageIndex + 1) +
           (stageIndex < StageDefList::GetStageNum() ? "*" : "");
}

void LayerDevelopMenu::OnButtonStart() {
    if (startup) startup->StartGame4Dev(map_index);
}

void LayerDevelopMenu::OnButtonMapSelectUp() {
    if (map_name_list.empty()) return;
    // With 3 sheets, index 2 goes on to 0. The empty list was turned away above, so 0 is a real
    // sheet.
    map_index = map_index + 1 >= int(map_name_list.size()) ? 0 : map_index + 1;
    UpdateTexts();
}
void LayerDevelopMenu::OnButtonMapSelectDown() {
    if (map_name_list.empty()) return;
    map_index = map_index - 1 < 0 ? int(map_name_list.size()) - 1 : map_index - 1;
    UpdateTexts();
}
void LayerDevelopMenu::OnButtonMapSelectUp10() {
    if (map_name_list.empty()) return;
    // With 25 sheets, index 18 goes to 24, not 28.
    map_index = std::min(map_index + 10, int(map_name_list.size()) - 1);
    UpdateTexts();
}
void LayerDevelopMenu::OnButtonMapSelectDown10() {
    if (map_name_list.empty()) return;
    map_index = std::max(map_index - 10, 0);
    UpdateTexts();
}

void LayerDevelopMenu::OnButtonTitle() {
    if (startup) startup->StartTitle();
}

void LayerDevelopMenu::OnButtonStartStage() {
    // The stage is set and saved before StartGame is called, so the choice is in place when play
    // begins.
    if (auto* data = SystemCore<GameData>()) {
        data->current_stage = stage_index;
        data->SaveStage();
    }
    if (startup) startup->StartGame();
}

void LayerDevelopMenu::OnButtonStageSelectUp() {
    stage_index += 1;
    UpdateTexts();
}
void LayerDevelopMenu::OnButtonStageSelectDown() {
    stage_index = std::max(stage_index - 1, 0);
    UpdateTexts();
}
void LayerDevelopMenu::OnButtonStageSelectUp10() {
    stage_index += 10;
    UpdateTexts();
}
void LayerDevelopMenu::OnButtonStageSelectDown10() {
    stage_index = std::max(stage_index - 10, 0);
    UpdateTexts();
}

}  // namespace game
