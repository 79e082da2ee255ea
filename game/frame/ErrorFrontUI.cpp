/*
 * Fills in the error screen at Init, which needs the base's Setup to have run, since the button
 * and the text are looked up in its maps; debug_message is read once, here.
 */
#include "game/frame/ErrorFrontUI.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Text.h"

namespace game {

void ErrorFrontUI::Init() {
    AddButtonCallback("ButtonEndApp", [] { engine::Application::Quit(); });
    if (engine::Node* canvas = GetNode()->FindChild("Canvas"))
        if (engine::Node* popups = canvas->FindChild("popups"))
            if (engine::Node* debug = popups->FindChild("debug")) debug->SetActive(false);
    if (engine::Text* text = GetText("DebugMessage")) text->text = debug_message;
}

}  // namespace game
