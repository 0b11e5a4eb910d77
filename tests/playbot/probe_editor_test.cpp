// The bot's look at the level editor: its shown widgets by kind and caption at their port rectangles,
// and the editor's state.
#include "tools/playbot/editor_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_editor/editor_fixture.h"
#include "tools/animations_settings.h"

namespace tolvane {
namespace {

// Finds controls by kind and caption in one look at the editor and taps them through the fixture's
// input. Each look is a snapshot, so a test looks again after a tap that may change the view.
class ProbeEditorTest : public LevelEditorFixture {
  protected:
    // Pass a record to get the editor's state from the same look as the controls.
    std::vector<ProbeControl> look(ProbeEditor* record = nullptr) {
        const ProbeEditorView v = probe_look_editor();
        if (record)
            *record = v.editor;
        return v.view.controls;
    }
    // The first match wins and null means none. The result points into the given vector, so it
    // must not outlive it.
    static const ProbeControl* named(const std::vector<ProbeControl>& controls, const std::string& kind,
                                     const std::string& text) {
        for (const ProbeControl& c : controls)
            if (c.kind == kind && c.text == text)
                return &c;
        return nullptr;
    }
    // Taps a control in the middle of its port rectangle.
    void tap(const ProbeControl& c) {
        // A frame runs between press and release, so the two never fall into the same frame; two
        // more run before the caller looks again.
        input.press(c.rect.centre_x(), c.rect.centre_y());
        frames(1);
        input.release(c.rect.centre_x(), c.rect.centre_y());
        frames(2);
    }
};

TEST_F(ProbeEditorTest, TheMainViewsWidgetsByKindAtThePlaceATapReaches) {
    ProbeEditor e;
    const std::vector<ProbeControl> controls = look(&e);
    ASSERT_TRUE(e.present);
    EXPECT_EQ(e.width, 6);
    ASSERT_EQ(e.cells.size(), 6U);
    EXPECT_EQ(e.cells.front().size(), 6U);
    EXPECT_EQ(e.cells.front().front(), "{}");
    EXPECT_EQ(e.chosen_object, 1);
    EXPECT_EQ(e.property_value, "r");
    EXPECT_FALSE(e.conditions || e.sprites || e.animations || e.flexible_ratio || e.is_hidden);
    EXPECT_FALSE(e.dots_colors.empty());
    for (const auto& [kind, text] : std::vector<std::pair<std::string, std::string>>{
             {"editor button", "Conditions"}, {"editor button", "Save"}, {"editor switch", "Gray"},
             {"palette", "Eraser"}, {"palette", "Stone Dot"}, {"arrow", "<"}, {"arrow", ">"}})
        EXPECT_TRUE(named(controls, kind, text)) << kind << ":" << text;
    // Hidden widgets are not offered: the second arrow pair, the Value field, the panels' rows.
    for (const auto& [kind, text] : std::vector<std::pair<std::string, std::string>>{
             {"arrow", "< 2"}, {"value field", "Value"}, {"editor switch", "Red"}, {"editor button", "Back"}})
        EXPECT_FALSE(named(controls, kind, text)) << kind << ":" << text;
    // A tap at a rectangle's middle reaches its widget.
    tap(*named(controls, "palette", "Stone Dot"));
    // The returned controls are dropped here. The call is made to refill e, which still holds the
    // state from before the tap.
    look(&e);
    EXPECT_EQ(e.chosen_object, piece::stone);
    // The temporary vector from look() lives until the end of this statement, so the pointer from
    // named() stays valid throughout the tap.
    tap(*named(look(), "editor button", "Conditions"));
    ProbeEditor after;
    const std::vector<ProbeControl> panel = look(&after);
    EXPECT_TRUE(after.conditions);
    EXPECT_TRUE(named(panel, "editor switch", "Red"));
    EXPECT_TRUE(named(panel, "editor field", "Max Turns"));
    EXPECT_FALSE(named(panel, "palette", "Eraser"));
}

TEST_F(ProbeEditorTest, NoShownControlsOverlapInAnyViewAndTheSwitcherRowsAreNamed) {
    // The comparisons are strict, so rectangles that only share an edge pass: one at x 0 with
    // width 10 and one at x 10 give 10 < 10, which is false.
    const auto overlap = [](const ProbeRect& a, const ProbeRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    // The empty name stands for the main view, with nothing to open or close. Each panel is left
    // through Back before the next one is opened, since the opening buttons are looked up in the
    // main view.
    for (const char* panel : {"", "Conditions", "Sprites", "Animations"}) {
        if (*panel) {
            ASSERT_TRUE(named(look(), "editor button", panel)) << panel;
            tap(*named(look(), "editor button", panel));
        }
        // The arrows are placed by the drawing pass, which this runtime has none of.
        std::vector<ProbeControl> controls = look();
        std::erase_if(controls, [](const ProbeControl& c) { return c.kind == "arrow"; });
        // Starting j after i compares each pair once and never a control with itself.
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(controls[i].rect, controls[j].rect))
                    << panel << ": " << controls[i].kind << ":" << controls[i].text << " and " << controls[j].kind
                    << ":" << controls[j].text;
        if (*panel) {
            ASSERT_TRUE(named(controls, "editor button", "Back")) << panel;
            tap(*named(controls, "editor button", "Back"));
        }
    }
    ProbeEditor e;
    tap(*named(look(), "editor button", "Animations"));
    const std::vector<ProbeControl> rows = look(&e);
    EXPECT_TRUE(e.animations);
    // The record lists every row of the settings, shown or not, while the controls checked below
    // need to hold only the rows whose button is visible.
    EXPECT_EQ(e.animation_rows.size(),
              rt.first<o_dots_animations_settings>()->list_of_buttons_animations_settings.size());
    for (const auto& row : rt.first<o_dots_animations_settings>()->list_of_buttons_animations_settings) {
        const engine::Instance* button = rt.find(row.button);
        if (button && button->visible) {
            EXPECT_TRUE(named(rows, "animation row", row.animation)) << row.animation;
        }
    }
    for (const auto& [animation, variant] : e.animation_rows)
        EXPECT_GE(variant, 0) << animation;
}

}  // namespace
}  // namespace tolvane
