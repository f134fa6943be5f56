#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <utility>

namespace platform {
namespace {

std::function<void()>& Ready() {
    static std::function<void()> ready;
    return ready;
}

bool lasting = true;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void mealtide_storage_ready(int read) {
    lasting = read != 0;
    std::function<void()> ready = std::exchange(Ready(), {});
    if (ready) ready();
}

void BrowserStorage::Open(std::function<void()> ready) {
    Ready() = std::move(ready);
    // A store IndexedDB cannot give back (private mode, a damaged database) leaves the folder empty:
    // the game then starts afresh, as with a missing store on the desktop, and tells the player that
    // nothing is saved (see FlushingSettingsStore::Health).
    EM_ASM({
        const folder = UTF8ToString($0);
        FS.mkdir(folder);
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, (error) => {
            if (error) console.warn("mealtide: the saved progress could not be read; starting afresh", error);
            Module._mealtide_storage_ready(error ? 0 : 1);
        });
    }, kFolder);
}

bool BrowserStorage::Lasting() { return lasting; }

void BrowserStorage::Flush() {
    // A copy would fail, or would write over a damaged database whose progress might yet be saved.
    if (!lasting) return;
    EM_ASM({
        const sync = () => {
            Module.mealtideSyncing = true;
            FS.syncfs(false, (error) => {
                if (error) console.warn("mealtide: the progress could not be saved", error);
                Module.mealtideSyncing = false;
                if (Module.mealtideSyncAgain) {
                    Module.mealtideSyncAgain = false;
                    sync();
                } else if (Module.onMealtideSaved) {
                    Module.onMealtideSaved();
                }
            });
        };
        if (Module.mealtideSyncing) Module.mealtideSyncAgain = true;
        else sync();
    });
}

}  // namespace platform
