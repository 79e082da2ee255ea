#pragma once
// StagePoints: what a stage pays, from the stage's state and the settings.
// LayerStage's point properties read one of these, made fresh each time, so
// the result panels and the pay-out always agree.
//
//   AddPointCount   bonus stage: kills; otherwise the shots not fired
//                   (RemainWater / OnceShootWater, to the nearest)
//   AddPoint        AddPointCount x one_bonus_point (bonus) or one_guage_point
//   PerfectPoint    perfect_point when a bonus stage's every enemy was killed
//   SumPointNoBonus stage_point + AddPoint + PerfectPoint
//   SumPointBonus   ad_bonus_mag x SumPointNoBonus, to the nearest
//   SumPoint        the bonus sum when the coin-up paid, else the plain one
// "To the nearest" sends a half to the even neighbour. The settings come from
// a download, so every sum saturates at the int range instead of wrapping.
#include "game/data/SettingOnlineData.h"

namespace game {

struct StagePoints {
    // The settings' values.
    int stage_point = 0;
    int one_guage_point = 0;
    int one_bonus_point = 0;
    int perfect_point = 0;
    float ad_bonus_mag = 1.0f;
    // The stage's.
    int remainWater = 0;
    int onceShootWater = 100;
    bool bonusStage = false;
    int deadCount = 0;
    int bonusSpawnMax = 0;
    bool pointBonusEnabled = false;

    void SetSettings(const SettingOnlineData::SETTING_DATA& data);

    int StageDefaultPoint() const { return stage_point; }
    int AddPointCount() const;
    int AddPoint() const;
    int PerfectCount() const { return bonusSpawnMax; }
    bool IsPerfect() const { return bonusStage && deadCount == bonusSpawnMax; }
    int PerfectPoint() const { return IsPerfect() ? perfect_point : 0; }
    float BonusAmp() const { return ad_bonus_mag; }
    int AddPoint_WithPerfect() const;
    int PerfectPointBonus() const;
    int SumPointNoBonusWithOutPerfect() const;
    int SumPointNoBonus() const;
    int SumPointBonus() const;
    int SumPoint() const { return pointBonusEnabled ? SumPointBonus() : SumPointNoBonus(); }

    // To the nearest integer, a half to the even one, held within the int range.
    static int RoundHalfEven(double v);
};

}  // namespace game
