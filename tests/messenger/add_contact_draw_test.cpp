// The add-contact sheet painted on a real GL context at the game's default window: the found row shows
// the portrait and, only for a contact not yet added, the add icon at the right. The frames are saved
// beside the build (add_contact_new.png, add_contact_added.png) for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "shell/phone_screen_test.h"

namespace tolvane {
namespace {

class AddContactDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        if (!open_phone_screen("add_contact"))
            return;
        color_init();
        language_interface_init(language_interface_locale_en);
    }
    // Whether some pixel of the view's box differs clearly from the row's background.
    bool has_ink(double left, double right, double top, double bottom) {
        const Rgb background = at_view(left, top);
        const int px0 = static_cast<int>(std::ceil(left * port_w / view_w));
        const int px1 = static_cast<int>(std::floor(right * port_w / view_w));
        const int py0 = static_cast<int>(std::ceil(top * port_h / view_h));
        const int py1 = static_cast<int>(std::floor(bottom * port_h / view_h));
        const std::vector<std::uint8_t> rgba = g().screen_read_pixels(px0, py0, px1 - px0, py1 - py0);
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (std::abs(rgba[i] - background.r) + std::abs(rgba[i + 1] - background.g) +
                    std::abs(rgba[i + 2] - background.b) >
                90)
                return true;
        return false;
    }
};

TEST_F(AddContactDrawTest, TheFoundRowShowsThePortraitAndTheAddIconOnlyForANewContact) {
    struct Case {
        bool added;
        const char* file;
    };
    for (const Case c : {Case{false, "add_contact_new.png"}, Case{true, "add_contact_added.png"}}) {
        SCOPED_TRACE(c.file);
        auto* sheet = ui_add_contact_create();
        frames(45);
        ASSERT_TRUE(sheet->is_open());
        sheet->input_contact_id = "100888";
        sheet->search_stage = o_ui_add_contact::stage_found;
        sheet->search_result = contact_search_result{"oliver", 1};
        sheet->is_contact_exist = c.added;
        engine::tween_play(sheet->result_tween);
        frames(30);
        ASSERT_EQ(sheet->result_opacity(), 1);
        ASSERT_TRUE(g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/" + c.file));
        const ContactRect row = contact_result_box(*sheet);
        const double y = row.y + 15;
        EXPECT_TRUE(has_ink(30, 130, y + 10, y + 100)) << "the portrait";
        EXPECT_EQ(has_ink(view_w - 25 - 64, view_w - 25, y + 30, y + 80), !c.added) << "the add icon";
        rt->destroy(sheet);
        frames(1);
    }
}

}  // namespace
}  // namespace tolvane
