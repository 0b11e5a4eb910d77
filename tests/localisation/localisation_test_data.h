// A data folder for the localisation tests: the game's own interface tables and a small story text
// table per language from the fixtures, in a folder of the build tree that TOLVANE_DATA_DIR points at
// while a test runs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "localisation/language.h"
#include "localisation/language_globals.h"
#include "localisation/localisation_neighbours.h"

namespace tolvane::testing {

class LocalisationData {
  public:
    LocalisationData() {
        namespace fs = std::filesystem;
        const char* previous = std::getenv("TOLVANE_DATA_DIR");
        previous_ = previous ? previous : "";
        const fs::path source = previous_.empty() ? fs::path(TOLVANE_SOURCE_DATA_DIR) : fs::path(previous_);
        root_ = fs::path(TOLVANE_BINARY_DIR) / "localisation_test_data";
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(source / "localisation", root_ / "localisation", fs::copy_options::recursive);
        fs::copy(fs::path(TOLVANE_TEST_FIXTURES_DIR) / "localisation" / "story_text", root_ / "story_text",
                 fs::copy_options::recursive);
        setenv("TOLVANE_DATA_DIR", root_.c_str(), 1);
        localisation_neighbours_reset();
        language_prepare_lang_array();
    }
    ~LocalisationData() {
        if (previous_.empty())
            unsetenv("TOLVANE_DATA_DIR");
        else
            setenv("TOLVANE_DATA_DIR", previous_.c_str(), 1);
        localisation_neighbours_reset();
        map_of_translated_plot.reset();
        map_of_translated_interface.reset();
        map_of_buffer_translated_interface.clear();
    }
    LocalisationData(const LocalisationData&) = delete;
    LocalisationData& operator=(const LocalisationData&) = delete;

    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
    std::string previous_;
};

}  // namespace tolvane::testing
