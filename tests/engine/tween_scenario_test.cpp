// A bottom sheet as the game makes one: it slides in, a tap closes it by reversing the slide, and it
// destroys itself in the step in which the slide is back at its start. Input comes from a script, so the
// whole frame order (input at frame begin, tweens before the step) is in play.
#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/tween/tween.h"

namespace tolvane::engine {
namespace {

struct Sheet : Instance {
    TweenId slide = no_tween;
    bool closing = false;
    std::int64_t shown_on = -1;
    void on_create() override {
        slide = tween(*this).from_to(&Instance::y, 1280, 600).over(0.6).ease(Ease::in_out_quart).start();
    }
    void on_step() override {
        Runtime& rt = runtime();
        if (tween_completed(slide) && tween_direction(slide) > 0)
            shown_on = rt.frame();
        if (!closing && input().tapped()) {
            input().consume_release();
            closing = true;
            tween_reverse(slide);
        }
        if (tween_completed(slide) && tween_direction(slide) < 0) {
            rt.destroy(this);
        }
    }
};

TEST(TweenScenario, ASheetSlidesInAndATapSlidesItBackAndDestroysIt) {
    Runtime rt;
    Tweener tweener(rt);
    Input in(rt);
    auto parsed = InputScript::parse("{\"frame\": 40, \"event\": \"tap\", \"x\": 360, \"y\": 900}\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    InputScriptPlayer player(rt, in, std::move(parsed.script));

    auto* sheet = rt.create<Sheet>(0, 0, 0);
    const InstanceId id = sheet->id();
    EXPECT_DOUBLE_EQ(sheet->y, 1280);  // the first value is written at once: no frame at its old place
    const TweenId slide = sheet->slide;
    rt.run_frames(41);               // frames 0 to 40; the tap's press came on frame 40
    EXPECT_EQ(sheet->shown_on, 35);  // 0.6 s: the 36th frame
    EXPECT_DOUBLE_EQ(sheet->y, 600);
    EXPECT_FALSE(sheet->closing);
    rt.run_frames(1);  // frame 41: the release, and the slide turns round
    EXPECT_TRUE(sheet->closing);
    rt.run_frames(35);  // frames 42 to 76: on the way back, over the 36 frames it ran
    ASSERT_TRUE(rt.exists(id));
    EXPECT_GT(sheet->y, 600);
    EXPECT_LT(sheet->y, 1280);
    rt.run_frames(1);  // frame 77: back at the start, destroyed in its step
    EXPECT_FALSE(rt.exists(id));
    EXPECT_FALSE(tween_exists(slide));
}

}  // namespace
}  // namespace tolvane::engine
