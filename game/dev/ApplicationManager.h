#pragma once
// ApplicationManager: the stage's tuning panel, for developers. Its fields
// rewrite the stage's and the water gun's tuning while the game runs, so the
// next shot already flies with them; its buttons clear the water, reset the
// attackable objects, knock every enemy into a ragdoll or open the developer
// menu.
//
// Each field is a text on the panel; OnEditEnd reads them all, in the order
// below, and writes what parses. Text that does not parse leaves its target
// alone, except the wait time and the drop scale range, which become 0.
// Numbers are read in the C locale ("0.25", never "0,25").
//   waterSizeText waitTimeText xMaxVelocityText xMinVelocityText
//   yMaxVelocityText yMinVelocityText bounceText radiusText bulletDamageText
//   shootPowerText (decimals)  objectHpText onceShootWaterText maxWaterText
//   (whole numbers)  inputTimerMaxSecText resultTimerMaxSecText
//   stoppingMagnitudeText bulletScaleMinText bulletScaleMaxText (decimals)
//
// The panel is a developer's: once created it hides the stage's debug
// buttons ("UI/Canvas" below the stage layer) unless DevelopMode allows
// them, so a player's run never shows it. Nothing here writes a save.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gun/IWaterInfo.h"

namespace game {

class Bullet;
class LayerStage;

class ApplicationManager : public engine::Component, public IWaterInfo {
  public:
    engine::Handle<engine::Text> waterSizeText, waitTimeText, xMaxVelocityText, xMinVelocityText,
        yMaxVelocityText, yMinVelocityText, bounceText, radiusText, bulletDamageText,
        shootPowerText, objectHpText, onceShootWaterText, maxWaterText, inputTimerMaxSecText,
        resultTimerMaxSecText, stoppingMagnitudeText, bulletScaleMinText, bulletScaleMaxText;
    engine::Handle<engine::Node> settingPanel;
    engine::Handle<engine::Node> debugPanel;
    engine::Handle<LayerStage> layerStage;
    // The water-drop template; the stage's gun's when unset.
    engine::Handle<Bullet> bulletResource;

    void Awake() override;

    void OnEditEnd();
    // The panel's fields show the current tuning.
    void ReadBack();
    void OnClickOpenSetting();
    void OnClickCloseSetting();
    void OnClickDelWater();
    void OnClickResetAttackObject();
    void OnClickStartRagdoll();
    void OnClickGoDevelop();

    // The button's only listener becomes `callback`.
    static void SetClickCallback(engine::Button* button, std::function<void()> callback);

    int RemainWater() const override;
    int CurrentWater() const override;
    int MAXWater() const override;
    int OnceShootWater() const override;
    bool IsWin() const;
    bool IsLose() const;

  private:
    Bullet* DropTemplate() const;
};

}  // namespace game
