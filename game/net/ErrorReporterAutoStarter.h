#pragma once
// ErrorReporterAutoStarter: a door to the game's error reporter for code that
// has no node to find it by. Add forwards to Instance while it is set and
// alive, and does nothing otherwise.
#include <string>

#include "engine/core/Handle.h"
#include "game/net/ErrorReporter.h"

namespace game {

class ErrorReporterAutoStarter {
  public:
    inline static engine::Handle<ErrorReporter> Instance;

    static void Add(std::string log, std::string stackTrace, engine::LogLevel logType) {
        if (ErrorReporter* reporter = Instance.Get())
            reporter->Add(std::move(log), std::move(stackTrace), logType);
    }
};

}  // namespace game
