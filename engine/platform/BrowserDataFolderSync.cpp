// The data folder in the browser: emscripten's IDBFS under the folder's path.
// The page's file system is memory; FS.syncfs(false) writes what changed to
// IndexedDB, one record per file in one transaction. Saves are queued so no
// two run at once (IDBFS mixes them up otherwise).
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolderSync.h"

namespace {

EM_JS(void, hoseplay_data_mount, (const char* path), {
    var d = Module.hoseplayData = {loaded : false, busy : false, again : false, saves : 0};
    var dir = UTF8ToString(path);
    try {
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.error("hoseplay: the save folder could not be mounted: " + e);
        d.loaded = true;
        return;
    }
    FS.syncfs(
        true, function(err) {
            if (err) console.error("hoseplay: the saved data could not be read: " + err);
            d.loaded = true;
        });
});

EM_JS(int, hoseplay_data_loaded, (),
      { return Module.hoseplayData && Module.hoseplayData.loaded ? 1 : 0; });

EM_JS(void, hoseplay_data_save, (), {
    var d = Module.hoseplayData;
    if (!d || !d.loaded) return;
    if (d.busy) {
        d.again = true;
        return;
    }
    d.busy = true;
    FS.syncfs(
        false, function(err) {
            d.busy = false;
            if (err)
                console.error("hoseplay: the data could not be saved in the browser: " + err);
            else
                d.saves++;
            if (d.again) {
                d.again = false;
                _hoseplay_data_save_again();
            }
        });
});

EM_JS(int, hoseplay_data_save_pending, (), {
    var d = Module.hoseplayData;
    return d && (d.busy || d.again) ? 1 : 0;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void hoseplay_data_save_again() {
    hoseplay_data_save();
}

namespace engine {

void DataFolderSync::Changed() {
    hoseplay_data_save();
}

void DataFolderSync::StartLoading(const std::string& path) {
    hoseplay_data_mount(path.c_str());
}

bool DataFolderSync::Loaded() {
    return hoseplay_data_loaded() != 0;
}

bool DataFolderSync::SavePending() {
    return hoseplay_data_save_pending() != 0;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
