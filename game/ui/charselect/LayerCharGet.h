#pragma once
// LayerCharGet: the skin reveal, on the node "LayerCharGet". The new skin's
// model stands in a small studio ("Studio/CharPos/Root"; "Dmy" holds the
// stand-by model shown when there is none) and dances its "happy" animation;
// the music fades, "discover" plays, and three seconds later the buttons
// come: wear it now or carry on, or - after a draw that gave a skin already
// owned - watch a rewarded ad for a free draw.
//
//   INIT  the first tick after InitStudio: the model shows and is made happy
//   WAIT  180 ticks: the music fades at 1, "discover" at 10, buttons at 180
//   END   the buttons wait for the player
//
// GetCharRandam draws (the settings' weighted draw), saves the drawn skin as
// owned and places its model; GetCharOnlyAnim only shows a skin just bought.
// The skin flow prepares the studio, starts the reveal and takes the exits.
//
// The back key acts as the next button in every state, unless input is
// blocked (while the rewarded ad runs).
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/ads/AppAsyncAdRequester.h"
#include "game/frame/SimpleStateMachine.h"
#include "game/frame/SimpleUIBase.h"
#include "game/gun/AvatarSrc.h"

namespace game {

class LayerCharGet : public SimpleUIBase {
  public:
    enum class STATE { INIT = 0, WAIT = 1, END = 2 };

    void Init() override;
    void Step() override;

    // Resets the screen for a new reveal.
    void InitStudio();
    // Draws a skin of the given phase, records it and places its model. False,
    // with nothing placed and nothing recorded, when the draw has no entry of
    // positive weight or the owned list could not be written: there is then
    // nothing to reveal and nothing to charge.
    bool GetCharRandam(int phase);
    // Places the model of a skin that was just bought.
    void GetCharOnlyAnim(const std::string& target_uniq_key);

    void OnButtonNext();
    void OnButtonChangeNow();
    void OnButtonRetry();

    int CurrentState() const { return simpleStateMachine.CurrentState(); }

    SimpleStateMachine simpleStateMachine;
    engine::Handle<AvatarSrc> avatarSrc;
    engine::Handle<engine::Node> char_model;
    bool b_duplicate = false;
    bool b_having_all = false;
    std::function<void()> callback = [] {};
    std::function<void()> retry_callback = [] {};
    std::function<void()> callback_onlyanim = [] {};
    std::string uniq_key;
    bool onlyAnimMode = false;
    AppAsyncAdRequester adRequester;

  private:
    void EnsureActions();
    void Update_INIT();
    void Update_WAIT();
    void ShowButtons();
    void SetShown(const std::string& path, bool show);
    void SetButtonShown(const char* name, bool show);
    void SetButtonsClickable(bool clickable);
    bool PlaceModel(const std::string& key);
    void Exit();
    bool actionsSet_ = false;
};

}  // namespace game
