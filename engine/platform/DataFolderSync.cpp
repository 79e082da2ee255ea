#include "engine/platform/DataFolderSync.h"

// On a desktop the disk is the lasting copy; the page's version is
// BrowserDataFolderSync.cpp.
#ifndef __EMSCRIPTEN__

namespace engine {

void DataFolderSync::Changed() {}
void DataFolderSync::StartLoading(const std::string&) {}
bool DataFolderSync::Loaded() {
    return true;
}
bool DataFolderSync::SavePending() {
    return false;
}

}  // namespace engine

#endif
