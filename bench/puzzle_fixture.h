// The text of a puzzle fixture of tests/fixtures/puzzle for the benchmarks. Found beside the source
// tree's data folder, which the build names absolutely: a cached compile may name this source relatively,
// so a path taken from __FILE__ holds only when the program runs from the build folder. A fixture not
// found ends the program with a message, rather than a benchmark running on no board.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tolvane::bench {

inline std::string puzzle_fixture_text(const std::string& name) {
    const std::filesystem::path relative = std::filesystem::path("tests") / "fixtures" / "puzzle" / name;
    for (const std::filesystem::path& path :
         {std::filesystem::path(TOLVANE_SOURCE_DATA_DIR).parent_path() / relative,
          std::filesystem::path(__FILE__).parent_path().parent_path() / relative, relative}) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (in && !text.str().empty())
            return text.str();
    }
    std::fprintf(stderr, "puzzle fixture %s not found\n", relative.string().c_str());
    std::exit(1);
}

}  // namespace tolvane::bench
