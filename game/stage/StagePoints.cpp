/*
 * Works out a stage's pay from values copied in by SetSettings and from the stage's own state,
 * changing nothing while it computes. Sums and products are formed in double and return to int
 * through RoundHalfEven, so a larger sum builds on parts already rounded and clamped.
 */
#include "game/stage/StagePoints.h"

#include <climits>
#include <cmath>

namespace game {

int StagePoints::RoundHalfEven(double v) {
    // NaN compares false with both bounds and would reach the int cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(std::nearbyint(v));  // the default rounding mode: half to even
}

void StagePoints::SetSettings(const SettingOnlineData::SETTING_DATA& data) {
    stage_point = data.stage_point;
    one_guage_point = data.one_guage_point;
    one_bonus_point = data.one_bonus_point;
    perfect_point = data.perfect_point;
    ad_bonus_mag = data.ad_bonus_mag;
}

int StagePoints::AddPointCount() const {
    if (bonusStage) return deadCount;
    // A zero or negative shot size gives 0 instead of a division; 250 left at 100 a shot is 2.5
    // and counts as 2, while 350 counts as 4.
    return onceShootWater > 0 ? RoundHalfEven(double(remainWater) / double(onceShootWater)) : 0;
}

int StagePoints::AddPoint() const {
    return RoundHalfEven(double(AddPointCount()) *
                         double(bonusStage ? one_bonus_point : one_guage_point));
}

int StagePoints::AddPoint_WithPerfect() const {
    return RoundHalfEven(double(AddPoint()) + PerfectPoint());
}

int StagePoints::PerfectPointBonus() const {
    return RoundHalfEven(double(BonusAmp()) * PerfectPoint());
}

int StagePoints::SumPointNoBonusWithOutPerfect() const {
    return RoundHalfEven(double(StageDefaultPoint()) + AddPoint());
}

int StagePoints::SumPointNoBonus() const {
    return RoundHalfEven(double(StageDefaultPoint()) + AddPoint() + PerfectPoint());
}

int StagePoints::SumPointBonus() const {
    return RoundHalfEven(double(BonusAmp()) * SumPointNoBonus());
}

}  // namespace game
