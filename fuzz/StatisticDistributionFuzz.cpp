// Feeds arbitrary text to the reader of the stored guess distribution: it
// either throws std::invalid_argument or gives numbers that, written back
// the way the game stores them, read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/StatisticManager.h"

using Scripts::Manager::StatisticManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int32_t> values;
    try {
        values = StatisticManager::ParseDistribution(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    std::string written;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) written += ',';
        written += std::to_string(values[i]);
    }
    if (StatisticManager::ParseDistribution(written) != values) std::abort();
    return 0;
}
