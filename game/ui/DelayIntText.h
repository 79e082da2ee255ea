#pragma once
// DelayIntText: a text label that counts from one integer to another over a
// given time after a given delay. During the delay it holds the start value,
// then moves linearly and lands exactly on the target; the text is written on
// the next frame after Set. With anim_se_name set, a tick sound plays when the
// shown value changes, at most once per anim_se_interval.
//
//   Set(10, 110, 1, 2)   shows 10 for 2 s, about 60 at 2.5 s, 110 from 3 s on
//   SetNoTime(v)         shows v at once, not counting
//   Skip()               while counting: jumps to the target
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class DelayIntText : public engine::Component {
  public:
    void Set(int start, int value, float sec, float startDelaySec);
    void SetNoTime(int value);
    void Skip();
    // currentValue to the nearest integer, a half to the even one.
    int CurrentValue() const;
    bool Animating() const { return animating; }

    void Awake() override;
    void Update() override;

    engine::Handle<engine::Text> valueText;
    float currentSec = 0.0f;
    float needSec = 0.0f;
    int startValue = 0;
    int targetValue = 0;
    int diffValue = 0;
    float currentValue = 0.0f;
    bool animating = false;
    float se_timer = -1.0f;
    std::string anim_se_name;
    float anim_se_interval = 0.1f;
    std::string Format = "{0}";

    // Format with every "{0}" replaced by `value` as decimal text.
    static std::string FormatValue(const std::string& format, int value);

  private:
    void WriteText();
};

}  // namespace game
