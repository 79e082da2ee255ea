#include "game/frame/UpdateUI.h"

#include "engine/core/Screen.h"
#include "engine/platform/UrlOpener.h"

namespace game {

void UpdateUI::Init() {
    AddButtonCallback("ButtonJump", [] {
        // The link comes from the downloaded settings: the opener only lets
        // http, https and store links through.
        engine::UrlOpener::Open(store_url);
        engine::Application::Quit();
    });
}

}  // namespace game
