// The level editor on a runtime of its own, in a fresh save folder: made before each test, every
// instance gone after it, and a finger for its buttons.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "shell/debug_widgets.h"
#include "support/save_dir.h"
#include "tools/level_editor/level_editor.h"

namespace tolvane {

class LevelEditorFixture : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        editor = rt.create<o_dots_level_editor>(0, 0, 0);
        frames(1);
    }
    void TearDown() override {
        for (engine::Instance* instance : rt.all<engine::Instance>())
            rt.destroy(instance);
        rt.step_frame();
        SaveDirTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // The port point of a world point (the view and the port differ in size).
    std::pair<double, double> port(double x, double y) const {
        return {x * rt.port.width / rt.view.width, y * rt.port.height / rt.view.height};
    }
    // Presses a shown button, holds it `held` frames and lets go.
    void press(engine::InstanceId id, int held = 1) {
        const auto* b = rt.find_as<o_button>(id);
        ASSERT_TRUE(b && b->visible);
        const auto [px, py] = port(b->x + b->width / 2, b->y + b->height / 2);
        input.press(px, py);
        frames(held);
        input.release(px, py);
        frames(2);
    }

    engine::Runtime rt;
    engine::Input input{rt};
    o_dots_level_editor* editor = nullptr;
};

}  // namespace tolvane
