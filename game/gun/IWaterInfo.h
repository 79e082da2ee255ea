#pragma once
// Interface stand-in: the real header comes with the gun code.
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
