// A data folder for the localisation tests: the game's own interface tables and a small story text
// table per language from the fixtures, in a folder of the build tree that TOLVANE_DATA_DIR points at
// while a test runs; and an empty save area beside it (TOLVANE_SAVE_DIR).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "localisation/language.h"
#include "localisation/language_globals.h"

namespace tolvane::testing {

class LocalisationData {
  public:
    LocalisationData() {
        namespace fs = std::filesystem;
        const char* previous = std::getenv("TOLVANE_DATA_DIR");
        previous_ = previous ? previous : "";
        const char* previous_save = std::getenv("TOLVANE_SAVE_DIR");
        previous_save_ = previous_save ? previous_save : "";
        const fs::path source = previous_.empty() ? fs::path(TOLVANE_SOURCE_DATA_DIR) : fs::path(previous_);
        // One folder per process, as ctest runs test programs side by side.
        root_ = fs::path(TOLVANE_BINARY_DIR) / ("localisation_test_data_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(source / "localisation", root_ / "localisation", fs::copy_options::recursive);
        fs::copy(fs::path(TOLVANE_TEST_FIXTURES_DIR) / "localisation" / "plot", root_ / "plot",
                 fs::copy_options::recursive);
        setenv("TOLVANE_DATA_DIR", root_.c_str(), 1);
        fs::create_directories(save_dir());
        setenv("TOLVANE_SAVE_DIR", save_dir().c_str(), 1);
        language_prepare_lang_array();
    }
    ~LocalisationData() {
        if (previous_.empty())
            unsetenv("TOLVANE_DATA_DIR");
        else
            setenv("TOLVANE_DATA_DIR", previous_.c_str(), 1);
        restore("TOLVANE_SAVE_DIR", previous_save_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        unsetenv("TOLVANE_LANGUAGE");
        map_of_translated_plot.reset();
        map_of_translated_interface.reset();
        map_of_buffer_translated_interface.clear();
    }
    LocalisationData(const LocalisationData&) = delete;
    LocalisationData& operator=(const LocalisationData&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path save_dir() const { return root_ / "save"; }

  private:
    static void restore(const char* name, const std::string& value) {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
    std::filesystem::path root_;
    std::string previous_;
    std::string previous_save_;
};

}  // namespace tolvane::testing
