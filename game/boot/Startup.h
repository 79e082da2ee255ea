#pragma once
// Startup: the root component of the main scene (registered as "App"). It
// boots the game one state per frame at the earliest:
//   INIT      queue the text resources, start the settings and banner downloads
//   DWONLOAD  wait for both downloads; an older app goes to "UpdateScene", a
//             failed download or a malformed version to "ErrorScene"
//   AD_INIT   wait for the ad network
//   SETTING   wait for the resources, hand the data out, show the title
//   READY     done; the layers call the operations below from now on
// Afterwards it is the switchboard between the title, the stage layer and the
// developer menu.
#include <string>

#include "engine/core/Component.h"
#include "game/frame/GameFlow.h"
#include "game/frame/SimpleStateMachine.h"

namespace game {

class LayerCharGet;
class LayerCharSelect;
class LayerStage;

class Startup : public GameFlow {
  public:
    enum class STATE {
        NONE = 0,
        INIT = 1,
        DWONLOAD = 2,
        AD_INIT = 3,
        SETTING = 4,
        READY = 5,
        MAX = 6
    };
    static const char* StateName(int state);

    void OnAttached() override;
    void OnEnable() override;
    void Update() override;

    void StartTitle() override;
    void StartGame() override;
    void StartGame4Dev(int map_index) override;
    // Plays stage index stageIdx (the harness's --stage N), saving as the game does.
    void StartGameAt(int stageIdx);
    void StartDev() override;
    // The skin screens on the layers of those names; null where a scene has none.
    LayerCharSelect* GetLayerCharSelect() const;
    LayerCharGet* GetLayerCharGet() const;
    void OnError();

    // "major.minor.patch" as major * 10000 + minor * 100 + patch; -1 when it isn't one.
    static int ConvVersion(const std::string& version_str);

    int CurrentState() const { return stateMachine.CurrentState(); }

    SimpleStateMachine stateMachine;

  private:
    void UpdateInit();
    void UpdateDownload();
    void UpdateAdInit();
    void UpdateSetting();
    engine::Node* Layer(const char* name) const;
    void SetLayer(const char* name, bool active) const;
    void ShowOnly(const char* shownLayer) const;
    void EnterStage(int devSheetIndex, int stageIndex);
    // Boot ends in another scene (the error or the update screen).
    void LeaveBoot(const char* scene);
    bool enabledOnce_ = false;
};

}  // namespace game
