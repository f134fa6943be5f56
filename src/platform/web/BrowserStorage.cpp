#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <utility>

namespace platform {
namespace {

std::function<void()>& Ready() {
    static std::function<void()> ready;
    return ready;
}

std::function<void()>& Refused() {
    static std::function<void()> refused;
    return refused;
}

bool lasting = true;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void mealtide_storage_ready(int read) {
    lasting = read != 0;
    std::function<void()> ready = std::exchange(Ready(), {});
    if (ready) ready();
}

extern "C" EMSCRIPTEN_KEEPALIVE void mealtide_storage_refused() {
    lasting = false;
    if (Refused()) Refused()();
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
        // Copies to IndexedDB one at a time; the page waits on Module.mealtideSaved() for the last.
        let syncing = false;
        let again = false;
        const waiting = [];
        const sync = () => {
            syncing = true;
            FS.syncfs(false, (error) => {
                syncing = false;
                if (error) {
                    console.warn("mealtide: the progress could not be saved", error);
                    // A full disk or a quota: nothing more is kept, and the player is told so.
                    if (String(error.name || error).includes("Quota")) Module._mealtide_storage_refused();
                }
                if (again) {
                    again = false;
                    return sync();
                }
                for (const done of waiting.splice(0)) done();
                if (Module.onMealtideSaved) Module.onMealtideSaved();
            });
        };
        Module.mealtideFlush = () => (syncing ? (again = true) : sync());
        Module.mealtideSaving = () => syncing;
        Module.mealtideSaved = () => new Promise((done) => (syncing ? waiting.push(done) : done()));
        FS.syncfs(true, (error) => {
            if (error) console.warn("mealtide: the saved progress could not be read; starting afresh", error);
            Module._mealtide_storage_ready(error ? 0 : 1);
        });
    }, kFolder);
}

void BrowserStorage::OnRefused(std::function<void()> refused) { Refused() = std::move(refused); }

bool BrowserStorage::Lasting() { return lasting; }

bool BrowserStorage::Saving() { return EM_ASM_INT(return Module.mealtideSaving() ? 1 : 0;) != 0; }

void BrowserStorage::Flush() {
    // A copy would fail, or would write over a damaged database whose progress might yet be saved.
    if (!lasting) return;
    EM_ASM(Module.mealtideFlush(););
}

}  // namespace platform
