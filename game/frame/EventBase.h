#pragma once
// EventBase: a step-wise scripted event. Step returns true while the event
// wants more steps; the base has nothing to do.
namespace game {

class EventBase {
  public:
    virtual ~EventBase() = default;
    virtual bool Step() { return false; }
};

}  // namespace game
