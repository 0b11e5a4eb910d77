// A test with a real GL context: an offscreen window of a given size and its drawing layer. A test is
// skipped, with the reason, where no GL context can be had at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"

namespace tolvane::testing {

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
            GTEST_SKIP() << "no GL context can be made here: " << error;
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
