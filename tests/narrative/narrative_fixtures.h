// The narrative tests' fixture plot (tests/fixtures/narrative/plot), the story text table in force
// for it, and the game's error lines as a test reads them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "localisation/language.h"
#include "localisation/language_globals.h"
#include "story_text/story_text_table.h"

namespace tolvane::testing {

inline std::string fixture_plot_dir() {
    return std::string(TOLVANE_TEST_FIXTURES_DIR) + "/narrative/plot";
}

// Puts in force, while it lives, a story text table that holds every tab of the fixture plot with the
// given texts, so every other node shows the plot file's own text; no table is in force afterwards.
class FixtureStoryTexts {
  public:
    explicit FixtureStoryTexts(StoryTextTable texts = {}) {
        for (const char* tab : {"general_chat", "Vudi_Vuve", "oliver"})
            texts[tab];
        table() = std::move(texts);
        language_plot_init([] { return table(); });
    }
    ~FixtureStoryTexts() { map_of_translated_plot.reset(); }
    FixtureStoryTexts(const FixtureStoryTexts&) = delete;
    FixtureStoryTexts& operator=(const FixtureStoryTexts&) = delete;

  private:
    static StoryTextTable& table() {
        static StoryTextTable texts;
        return texts;
    }
};

// The error lines (stderr) written while it lives; they are passed on to stderr as they are read, so
// a failing test still shows them. Only one can live at a time.
class ErrorLines {
  public:
    ErrorLines() { ::testing::internal::CaptureStderr(); }
    ~ErrorLines() { std::fputs(::testing::internal::GetCapturedStderr().c_str(), stderr); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    // The lines written since the start or the last clear().
    const std::vector<std::string>& lines() {
        const std::string captured = ::testing::internal::GetCapturedStderr();
        std::fputs(captured.c_str(), stderr);
        ::testing::internal::CaptureStderr();
        std::istringstream text(captured);
        for (std::string line; std::getline(text, line);)
            lines_.push_back(line);
        return lines_;
    }
    bool empty() { return lines().empty(); }
    bool has_with(const std::string& part) {
        for (const std::string& line : lines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    void clear() {
        lines();
        lines_.clear();
    }

  private:
    std::vector<std::string> lines_;
};

}  // namespace tolvane::testing
