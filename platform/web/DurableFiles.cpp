#include "platform/DurableFiles.h"

#include <emscripten.h>

namespace platform {

// The page's start script (web/pre.js) mounts the data folder on IndexedDB
// and owns the copy.
void DurableFiles::Flush() {
    EM_ASM({
        if (Module.wordveilPersist) Module.wordveilPersist();
    });
}

}  // namespace platform
