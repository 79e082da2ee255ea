#pragma once
// DecoyFile: one save file of the persistent data folder in the DecoyArray
// format - the stage, point and review files read and write through it.
// A file that is there but does not hold such an array is reported damaged to
// DataAccessUtil (a warning; set aside at the next write), and reads as
// nothing; an empty file reads as nothing, as there is nothing in it to keep.
#include <optional>
#include <string>
#include <string_view>

#include "game/data/DecoyArray.h"

namespace game {

class DecoyFile {
  public:
    static std::optional<DecoyArray::Values> Read(const std::string& filename,
                                                  std::string_view key);
    // False (and a log line) when the file could not be replaced.
    static bool Write(const std::string& filename, std::string_view key,
                      const DecoyArray::Values& values);
};

}  // namespace game
