// What the answer panel and the sent answers paint, on a real GL context at the game's default window:
// the upload ring on a file's canvas, and a photo card with its corners rounded off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "localisation/language.h"
#include "messenger/messenger.h"
#include "shell/phone_screen_test.h"

namespace tolvane {
namespace {

class AnswersDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        if (!open_phone_screen("answers"))
            return;
        color_init();
        language_set_by_language_code("en");
        list = rt->create<o_chat_message_list>(0, 0, -1);
    }

    chat_message_record built(const std::string& character, const std::string& text, double id) {
        chat_message_source source;
        source.text = text;
        source.id = id;
        source.actor_name = character;
        std::optional<chat_message_record> r = message_convert_to_chat_message(source, 1, 0);
        EXPECT_TRUE(r.has_value());
        return r.value_or(chat_message_record{});
    }
    // RGBA of a canvas pixel at `radius` from the ring canvas's centre, at `degrees` (counter-clockwise
    // from the right, as the ring's angles are).
    std::vector<std::uint8_t> ring_pixel(engine::SurfaceId canvas, double radius, double degrees) {
        const double centre = chat_file_loader_size / 2.0;
        const double a = degrees * std::numbers::pi / 180;
        const int x = static_cast<int>(std::floor(centre + radius * std::cos(a)));
        const int y = static_cast<int>(std::floor(centre - radius * std::sin(a)));
        return g().surface_read_pixels(canvas, x, y, 1, 1);
    }
    static Rgb rgb_of(int colour) { return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF}; }

    o_chat_message_list* list = nullptr;
};

TEST_F(AnswersDrawTest, TheUploadRingIsPaintedFromItsRotationOverTheDrawnProgressAndAgainOnALostCanvas) {
    o_chat_message* m = nrs_chat_push_message(built("Player", "FILE:case_notes.pdf", 5));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->type, chat_message_type_file);
    m->status = 1;
    m->file_loader_rotation = 90;
    m->file_loader_progress = m->file_loader_progress_draw = 90;

    const Rgb ink = rgb_of(color_chat_msg_text_player[3]);
    // From the top clockwise to the right: the full ring at radius 55, the faint one alone at 58.7;
    // nothing on the other side, nor inside.
    const auto expect_quarter_painted = [&] {
        ASSERT_TRUE(g().surface_exists(m->file_loader_surface));
        const std::vector<std::uint8_t> full = ring_pixel(m->file_loader_surface, 55, 45);
        EXPECT_GT(full[3], 240);
        EXPECT_NEAR(full[0], ink.r, 12);
        EXPECT_NEAR(full[1], ink.g, 12);
        EXPECT_NEAR(full[2], ink.b, 12);
        const std::vector<std::uint8_t> faint = ring_pixel(m->file_loader_surface, 58.7, 45);
        EXPECT_GT(faint[3], 30);
        EXPECT_LT(faint[3], 90);
        EXPECT_EQ(ring_pixel(m->file_loader_surface, 55, 135)[3], 0);
        EXPECT_EQ(ring_pixel(m->file_loader_surface, 0, 0)[3], 0);
    };
    _nrs_message_file_upload_step(*m);
    expect_quarter_painted();
    EXPECT_DOUBLE_EQ(m->file_loader_rotation, 88);

    // A canvas lost with the GPU's memory is made again by the next step and painted.
    g().surfaces_lose_all();
    _nrs_message_file_upload_step(*m);
    expect_quarter_painted();

    // Over the file's icon in the feed, for a look.
    chat_calc_border();
    list->scroll = list->scroll_draw = list->bottom_border_begin;
    m->bubble_alpha = m->file_loader_alpha = 1;
    frames(1);
    g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/answers_upload_ring.png");
}

TEST_F(AnswersDrawTest, APhotoCardIsPaintedWithRoundedCornersAndNoBackground) {
    o_chat_answers& p = *chat_answers();
    chat_message_record card = built("Player", "PHOTO:photo_forest", 7);
    ASSERT_TRUE(card.is_photo && card.answer_width && card.answer_height);
    card.x = view_w - p.padding_horizontal - *card.answer_width;
    card.y = 0;
    p.list_of_answers = {card};
    p.is_wait_answer = true;
    frames(1);
    g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/answers_photo_card.png");

    // The picture's box as the panel placed it in this frame.
    const chat_message_record& r = p.list_of_answers.front();
    const engine::SpriteId sprite = photo_get_sprite_from_files(r.text, false);
    ASSERT_NE(sprite, engine::no_asset);
    const double ratio = static_cast<double>(g().sprite_get_width(sprite)) / g().sprite_get_height(sprite);
    const double ph = p.photo_width / ratio;
    const double k = std::min(1.0, (p.answer_space_height - 3 * p.photo_margin_v) / ph);
    const double w = *r.answer_width;
    const double h = *r.answer_height;
    const double left =
        *r.x + p.scroll + w - (p.photo_width + 2 * p.photo_margin_h) * k + p.photo_margin_h * k;
    const double top = chat_answers_calc_y(p.list_height_display, h) + h / 2 -
                       (ph + 2 * p.photo_margin_v) * k / 2 + p.photo_margin_v * k;
    const double right = left + p.photo_width * k;
    const double bottom = top + ph * k;

    // Each corner shows the panel's background; a little further in along an edge, the picture.
    const Rgb panel = rgb_of(color_chat_bottom_bg[3]);
    const auto is_panel = [&](Rgb c) {
        return std::abs(c.r - panel.r) + std::abs(c.g - panel.g) + std::abs(c.b - panel.b) < 24;
    };
    const double in = 3;
    const struct {
        double x, y, edge_x, edge_y;
    } corners[] = {{left + in, top + in, (left + right) / 2, top + in},
                   {right - in, top + in, right - in, (top + bottom) / 2},
                   {left + in, bottom - in, left + in, (top + bottom) / 2},
                   {right - in, bottom - in, (left + right) / 2, bottom - in}};
    for (const auto& c : corners) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_TRUE(is_panel(at_view(c.x, c.y)));
        EXPECT_FALSE(is_panel(at_view(c.edge_x, c.edge_y)));
    }
}

}  // namespace
}  // namespace tolvane
