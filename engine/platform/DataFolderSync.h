#pragma once
// The data folder's lasting copy, where the folder itself doesn't last. In
// the browser the folder is in the page's memory and IndexedDB keeps it
// across reloads and browser restarts; on a desktop the disk is the folder,
// and all of this does nothing.
//
// Each file is one IndexedDB record written in one transaction, so a file is
// replaced whole or not at all, as DataFolder::WriteAll's rename does on disk.
#include <string>

namespace engine {

class DataFolderSync {
  public:
    // After DataFolder replaced, removed or renamed a file: the stored copy
    // follows soon after (at once unless a save to it is still running, in
    // which case one more follows that).
    static void Changed();

    // Browser: mounts the stored copy at `path` and starts loading it; Loaded
    // says when the game may read it. Desktop: nothing to load.
    static void StartLoading(const std::string& path);
    static bool Loaded();

    // Saves of the stored copy started and not yet finished (tests wait for 0).
    static bool SavePending();
};

}  // namespace engine
