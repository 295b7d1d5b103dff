#include "platform/DurableFiles.h"

namespace platform {

// SQLite syncs its file on commit: nothing is left to do.
void DurableFiles::Flush() {}

}  // namespace platform
