#pragma once
// IWaterInfo: the stage's water budget, counted in drops, as the gauges read
// it. MAXWater drops in all, fired in bursts of OnceShootWater; RemainWater
// are not yet committed to a burst and CurrentWater are the running burst's
// drops not yet emitted.
namespace game {

class IWaterInfo {
  public:
    virtual ~IWaterInfo() = default;
    virtual int RemainWater() const = 0;
    virtual int CurrentWater() const = 0;
    virtual int MAXWater() const = 0;
    virtual int OnceShootWater() const = 0;
};

}  // namespace game
