// A test with a real GL context: an offscreen window of a given size and its drawing layer. Where no GL
// context can be had at all, a test is skipped with the reason; under CI=true it fails instead, so that
// a broken headless driver cannot pass as a run of skipped tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"

namespace tolvane::testing {

// True under CI=true, where every GL test must run.
inline bool gl_context_required() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

// Ends the current test (or its SetUp) when no GL context could be made: a failure under CI=true,
// else a skip. `error` is the window's reason.
#define TOLVANE_GL_CONTEXT_MISSING(error)                                                      \
    do {                                                                                       \
        if (::tolvane::testing::gl_context_required()) {                                       \
            GTEST_FAIL() << "no GL context can be made here (CI=true needs one): " << (error); \
        } else {                                                                               \
            GTEST_SKIP() << "no GL context can be made here: " << (error);                     \
        }                                                                                      \
    } while (false)

class GlTest : public ::testing::Test {
  protected:
    // Call from SetUp. Assets come from `data_dir`; earlier drawing errors are forgotten.
    void open_graphics(const char* title, int width, int height,
                       const std::string& data_dir = TOLVANE_SOURCE_DATA_DIR) {
        setenv("TOLVANE_DATA_DIR", data_dir.c_str(), 1);
        engine::gfx_errors_clear();
        std::string error;
        window_ = engine::Window::open({title, width, height, false, false}, &error);
        if (!window_)
            TOLVANE_GL_CONTEXT_MISSING(error);
        graphics_ = std::make_unique<engine::Graphics>(window_.get());
    }
    void TearDown() override {
        graphics_.reset();
        window_.reset();
    }
    engine::Graphics& g() { return *graphics_; }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Graphics> graphics_;
};

}  // namespace tolvane::testing
