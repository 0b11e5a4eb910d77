// A headless run of the real game for the app tests: a folder of the test's own (the save, the input
// scripts, the screenshots and the run's log), tolvane-run started on it, and readers of what the run
// left: a save file as JSON and the pixels of a screenshot. Only for test programs that are given
// TOLVANE_RUN_PATH (tests/app).
#pragma once

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/unprivileged.h"

namespace tolvane::test {

struct Rgb {
    int r = -1, g = -1, b = -1;
    bool operator==(const Rgb&) const = default;
};

// How a failed check writes a colour.
inline void PrintTo(const Rgb& c, std::ostream* out) {
    *out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The RGB of a screenshot's port pixels in [x0, x1) × [y0, y1), row by row; empty when it cannot be
// read.
inline std::vector<Rgb> png_pixels(const std::string& path, int x0, int y0, int x1, int y1) {
    std::vector<Rgb> out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    for (int y = std::max(y0, 0); y < std::min(y1, rgba->h); ++y) {
        const auto* line = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = std::max(x0, 0); x < std::min(x1, rgba->w); ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(*reinterpret_cast<const Uint32*>(line + 4 * x), rgba->format, &r, &g, &b);
            out.push_back({r, g, b});
        }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return out;
}

// One pixel of a screenshot, in port pixels; {-1, -1, -1} when it cannot be read.
inline Rgb png_pixel(const std::string& path, int x, int y) {
    const std::vector<Rgb> one = png_pixels(path, x, y, x + 1, y + 1);
    return one.empty() ? Rgb{} : one.front();
}

inline std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class HeadlessRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane_run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs tolvane-run on the save folder `save` of the test's folder ("--save DIR/save --os OS", then
    // `arguments` as a shell reads them), its output in `log`; the exit status as std::system gives it.
    int run(const std::string& arguments, const std::string& save = "save", const std::string& log = "run.log") {
        return std::system(command(arguments, save, log).c_str());
    }
    // The same run as the unprivileged user "nobody" when the test runs as root, who reads any file
    // whatever its permissions: the test's folder becomes nobody's first.
    int run_unprivileged(const std::string& arguments) {
        std::string prefix;
        for (const std::string& word : unprivileged_prefix())
            prefix += "'" + word + "' ";
        if (!prefix.empty()) {
            const std::string own = "chown -R nobody:nogroup '" + dir_.string() + "'";
            if (std::system(own.c_str()) != 0)
                return -1;
        }
        return std::system((prefix + command(arguments, "save", "run.log")).c_str());
    }
    // A path inside the test's folder.
    std::filesystem::path at(const std::string& name) const { return dir_ / name; }
    // Writes a file of the test's folder, making its folders.
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // A save file of the run as JSON: null when it is missing, discarded when it does not parse.
    nlohmann::json saved(const std::string& name, const std::string& save = "save") const {
        if (!std::filesystem::exists(dir_ / save / name))
            return nullptr;
        return nlohmann::json::parse(file_text(dir_ / save / name), nullptr, false);
    }
    // The row of the tab in the main save's "plot", null when there is none.
    nlohmann::json plot_row(const std::string& tab) const {
        const nlohmann::json save = saved("chat.kestel_save");
        if (save.is_object() && save.contains("plot") && save["plot"].is_array())
            for (const nlohmann::json& row : save["plot"])
                if (row.is_object() && row.value("tab", "") == tab)
                    return row;
        return nullptr;
    }
    std::string log(const std::string& name = "run.log") const { return file_text(dir_ / name); }

    std::filesystem::path dir_;
    // The platform the runs pretend to be.
    std::string os_ = "other";

  private:
    std::string command(const std::string& arguments, const std::string& save, const std::string& log) const {
        return std::string("'") + TOLVANE_RUN_PATH + "' --save '" + (dir_ / save).string() + "' --os " + os_ + " " +
               arguments + " > '" + (dir_ / log).string() + "' 2>&1";
    }
};

}  // namespace tolvane::test
