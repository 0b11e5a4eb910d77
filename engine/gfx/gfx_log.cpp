/*
 * Keeps one process-wide list that serves both as the filter for repeated messages and as what
 * gfx_errors() returns by reference; clearing it lets an old message be printed again.
 */
#include "engine/gfx/gfx_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tolvane::engine {
namespace {

std::vector<std::string>& messages() {
    // Built on first use, so it is ready even during static initialisation.
    static std::vector<std::string> all;
    return all;
}

}  // namespace

void gfx_error(const std::string& message) {
    auto& all = messages();
    // A missing asset drawn every frame would otherwise flood the log.
    if (std::find(all.begin(), all.end(), message) != all.end())
        return;
    all.push_back(message);
    std::fprintf(stderr, "gfx: %s\n", message.c_str());
}

const std::vector<std::string>& gfx_errors() {
    return messages();
}

void gfx_errors_clear() {
    messages().clear();
}

std::string gfx_data_dir() {
    if (const char* dir = std::getenv("TOLVANE_DATA_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    return TOLVANE_SOURCE_DATA_DIR;
}

}  // namespace tolvane::engine
