#pragma once

namespace platform {

// Files that must outlive the program (the player's store). On the desktop a
// file written and synced is on the disk already. In the browser the files
// live in memory and are mirrored to the browser's own storage (IndexedDB):
// Flush starts that copy at once (one more follows when one is running).
class DurableFiles {
public:
    static void Flush();
};

}  // namespace platform
