/*
 * Carries numbers between the panel's text fields and the stage. ReadBack writes the current
 * tuning into the fields when the panel opens; OnEditEnd parses them and writes the values back,
 * some through the stage's setters and some straight into its members. The drop scale range lives
 * on the water-drop template, which DropTemplate finds for both directions. The other stage calls
 * pass through to it, and without a stage they do nothing or answer 0 or false.
 */
#include "game/dev/ApplicationManager.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/FloatText.h"
#include "game/dev/DevelopMode.h"
#include "game/gun/Bullet.h"
#include "game/gun/BulletShooter.h"
#include "game/stage/LayerStage.h"

namespace game {

namespace {

// Gives nothing for an unset field or one holding only spaces and tabs, so the caller decides
// whether that means keeping the old value or using 0.
template <class T>
std::optional<T> Parse(const engine::Handle<engine::Text>& field) {
    if (!field) return std::nullopt;
    const std::string& s = field->text;
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    T value{};
    const std::string_view number(s.data() + b, e + 1 - b);
    if constexpr (std::is_floating_point_v<T>) {
        if (!engine::ParseFloat(number, value)) return std::nullopt;
    } else {
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole text must be consumed: from_chars reads "12x" as 12 and stops at the x, and
        // "1.5" as 1, so without the end test both would pass as whole numbers.
        if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    }
    return value;
}

// Writes the parsed value, or leaves the target alone.
template <class T, class Set>
void Write(const engine::Handle<engine::Text>& field, Set set) {
    if (auto v = Parse<T>(field)) set(*v);
}

std::string Shown(float v) {
    return engine::FloatText(v);
}

}  // namespace

void ApplicationManager::Awake() {
    // Handles that are already set are kept; the search through the parents only fills a gap. The
    // stage must be resolved first, because the panel lookup below starts from its node.
    if (!layerStage) layerStage = GetNode()->GetComponentInParent<LayerStage>();
    if (!debugPanel && layerStage) debugPanel = layerStage->GetNode()->Find("UI/Canvas");
    if (debugPanel) debugPanel->SetActive(DevelopMode::Enabled());
}

Bullet* ApplicationManager::DropTemplate() const {
    if (bulletResource) return bulletResource.Get();
    // The shooter and its raw bullet may each be unset, so every link is tested before use. The
    // result can be null, and both callers check it.
    if (layerStage && layerStage->shooter && layerStage->shooter->rawBullet)
        return layerStage->shooter->rawBullet->GetComponent<Bullet>();
    return nullptr;
}

void ApplicationManager::OnEditEnd() {
    LayerStage* s = layerStage.Get();
    if (!s) return;
    Write<float>(waterSizeText, [&](float v) { s->SetWaterSize(v); });
    // Assigned without Write, so a blank or unreadable wait time sets 0 rather than keeping the
    // old one. The drop scale range below works the same way.
    s->waitTime = Parse<float>(waitTimeText).value_or(0.0f);
    Write<float>(xMaxVelocityText, [&](float v) { s->SetXMaxVelocity(v); });
    Write<float>(xMinVelocityText, [&](float v) { s->SetXMinVelocity(v); });
    Write<float>(yMaxVelocityText, [&](float v) { s->SetYMaxVelocity(v); });
    Write<float>(yMinVelocityText, [&](float v) { s->SetYMinVelocity(v); });
    Write<float>(bounceText, [&](float v) { s->SetBounce(v); });
    Write<float>(radiusText, [&](float v) { s->SetRadius(v); });
    Write<float>(bulletDamageText, [&](float v) { s->bulletDamage = v; });
    Write<float>(shootPowerText, [&](float v) { s->SetShootPower(v); });
    Write<int>(objectHpText, [&](int v) { s->SetObjectHP(v); });
    Write<int>(onceShootWaterText, [&](int v) { s->SetOnceShootWater(v); });
    Write<int>(maxWaterText, [&](int v) { s->SetMAXWater(v); });
    Write<float>(inputTimerMaxSecText, [&](float v) { s->inputTimerMaxSec = v; });
    Write<float>(resultTimerMaxSecText, [&](float v) { s->resultTimerMaxSec = v; });
    Write<float>(stoppingMagnitudeText, [&](float v) { s->SetStoppingMagnitude(v); });
    if (Bullet* drop = DropTemplate()) {
        drop->ScaleMin = Parse<float>(bulletScaleMinText).value_or(0.0f);
        drop->ScaleMax = Parse<float>(bulletScaleMaxText).value_or(0.0f);
    }
}

// The counterpart of OnEditEnd: a tuning value added to one needs its line in the other, or the
// field will show old text that the next edit writes back.
void ApplicationManager::ReadBack() {
    const LayerStage* s = layerStage.Get();
    if (!s) return;
    auto show = [](const engine::Handle<engine::Text>& field, const std::string& text) {
        if (field) field->text = text;
    };
    show(waterSizeText, Shown(s->waterSize()));
    show(waitTimeText, Shown(s->waitTime));
    show(xMaxVelocityText, Shown(s->xMaxVelocity()));
    show(xMinVelocityText, Shown(s->xMinVelocity()));
    show(yMaxVelocityText, Shown(s->yMaxVelocity()));
    show(yMinVelocityText, Shown(s->yMinVelocity()));
    show(bounceText, Shown(s->bounce()));
    show(radiusText, Shown(s->radius()));
    show(bulletDamageText, Shown(s->bulletDamage));
    show(shootPowerText, Shown(s->shootPower()));
    show(objectHpText, std::to_string(s->objectHP()));
    show(onceShootWaterText, std::to_string(s->OnceShootWater()));
    show(maxWaterText, std::to_string(s->MAXWater()));
    show(inputTimerMaxSecText, Shown(s->inputTimerMaxSec));
    show(resultTimerMaxSecText, Shown(s->resultTimerMaxSec));
    show(stoppingMagnitudeText, Shown(s->stoppingMagnitude()));
    if (const Bullet* drop = DropTemplate()) {
        show(bulletScaleMinText, Shown(drop->ScaleMin));
        show(bulletScaleMaxText, Shown(drop->ScaleMax));
    }
}

void ApplicationManager::OnClickOpenSetting() {
    // Refreshed before showing because OnEditEnd rewrites every value, whichever field was edited:
    // stale text would undo the current tuning, and an empty wait time would become 0.
    ReadBack();
    if (settingPanel) settingPanel->SetActive(true);
}
void ApplicationManager::OnClickCloseSetting() {
    if (settingPanel) settingPanel->SetActive(false);
}
void ApplicationManager::OnClickDelWater() {
    if (layerStage) layerStage->DeleteAllWater();
}
void ApplicationManager::OnClickResetAttackObject() {
    if (layerStage) layerStage->ResetAttackObject();
}
void ApplicationManager::OnClickStartRagdoll() {
    if (layerStage) layerStage->StartAllRagdoll();
}
void ApplicationManager::OnClickGoDevelop() {
    if (layerStage && layerStage->Startup) layerStage->Startup->StartDev();
}

void ApplicationManager::SetClickCallback(engine::Button* button, std::function<void()> callback) {
    if (!button) return;
    // Clearing first keeps repeated calls from stacking listeners, which would run several
    // callbacks on one click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(callback));
}

int ApplicationManager::RemainWater() const {
    return layerStage ? layerStage->RemainWater() : 0;
}
int ApplicationManager::CurrentWater() const {
    return layerStage ? layerStage->CurrentWater() : 0;
}
int ApplicationManager::MAXWater() const {
    return layerStage ? layerStage->MAXWater() : 0;
}
int ApplicationManager::OnceShootWater() const {
    return layerStage ? layerStage->OnceShootWater() : 0;
}
// False without a stage, as is IsLose, so both being false does not prove that a stage is in play.
bool ApplicationManager::IsWin() const {
    return layerStage && layerStage->IsWin;
}
bool ApplicationManager::IsLose() const {
    return layerStage && layerStage->IsLose;
}

}  // namespace game
