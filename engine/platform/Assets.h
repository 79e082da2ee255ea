#pragma once
// Where the game's data files (assets/) are: beside the executable (an
// installed or copied build), one folder up (build/hoseplay in the source
// tree), or the source tree the binary was built from.
#include <string>

namespace engine {

// The assets folder, without a trailing slash; empty (and an error line) if none is found.
const std::string& AssetsDir();
// A file under the assets folder ("host/hoseplay/setting_104.json").
std::string AssetPath(const std::string& relative);

}  // namespace engine
