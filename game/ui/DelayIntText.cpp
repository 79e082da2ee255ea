#include "game/ui/DelayIntText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundManager.h"

namespace game {

std::string DelayIntText::FormatValue(const std::string& format, int value) {
    const std::string number = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += number;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

void DelayIntText::Awake() {
    if (!valueText) valueText = GetComponent<engine::Text>();
}

void DelayIntText::Set(int start, int value, float sec, float startDelaySec) {
    startValue = start;
    targetValue = value;
    diffValue = value - start;
    currentValue = float(start);
    currentSec = -startDelaySec;
    needSec = sec;
    animating = true;
}

void DelayIntText::SetNoTime(int value) {
    currentSec = needSec = 0.0f;
    startValue = targetValue = value;
    currentValue = float(value);
    diffValue = 0;
    animating = false;
    WriteText();
}

void DelayIntText::Skip() {
    if (!animating) return;
    animating = false;
    currentValue = float(startValue + diffValue);
    WriteText();
}

int DelayIntText::CurrentValue() const {
    return int(std::nearbyint(currentValue));
}

void DelayIntText::WriteText() {
    if (valueText) valueText->text = FormatValue(Format, CurrentValue());
}

void DelayIntText::Update() {
    if (!animating) return;
    const int shown = CurrentValue();
    const float dt = engine::Time::DeltaTime();
    currentSec += dt;
    // A hair of tolerance: sixty frames of 1/60 s add up to a little under
    // 1 s in floats, and the count must land on the frame it is due. A count
    // of no time lands at once.
    constexpr float kLate = 1e-4f;
    float t = needSec > 0.0f ? std::clamp(std::max(0.0f, currentSec) / needSec, 0.0f, 1.0f)
                             : (currentSec >= -kLate ? 1.0f : 0.0f);
    if (currentSec >= needSec - kLate) t = 1.0f;
    currentValue = float(startValue) + t * float(diffValue);
    if (t >= 1.0f) currentValue = float(targetValue);
    WriteText();
    // At or below 0: a timer that lands on exactly 0 must not silence the count.
    if (!anim_se_name.empty() && CurrentValue() != shown && se_timer <= 0.0f) {
        if (auto* sound = SystemCore<SoundManager>()) sound->PlaySE(anim_se_name);
        se_timer = anim_se_interval;
    }
    if (se_timer > 0.0f) se_timer -= dt;
    if (t >= 1.0f) animating = false;
}

}  // namespace game
