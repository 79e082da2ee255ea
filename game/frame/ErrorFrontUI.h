#pragma once
// ErrorFrontUI: the one screen of "ErrorScene" (a download failed). Its button
// "ButtonEndApp" quits; the debug popup stays hidden.
#include <string>

#include "game/frame/SimpleUIBase.h"

namespace game {

class ErrorFrontUI : public SimpleUIBase {
  public:
    void Init() override;

    inline static std::string debug_message;
};

}  // namespace game
