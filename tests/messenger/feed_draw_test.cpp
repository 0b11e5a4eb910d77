// The feed painted on a real GL context at the game's default window (420 × 750 port pixels for the
// 640 × 1142 view): bubbles land where the layout puts them and hold their wrapped text in every
// language. Each frame is saved beside the build as feed_<language>.png for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/draw/gesture.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "localisation/language.h"
#include "messenger/messenger.h"
#include "shell/phone_screen_test.h"
#include "shell/sheets.h"
#include "shell/skip_time.h"

namespace tolvane {
namespace {

struct LanguageCase {
    const char* code;
    const char* bot;
    const char* player;
};

const LanguageCase languages[] = {
    {"en", "I drove past your building twice tonight and your light was on both times, so I know you are up",
     "I fell asleep with the lamp on, nothing more"},
    {"ru", "Я дважды проезжал мимо твоего дома этой ночью, и оба раза у тебя горел свет, так что я знаю",
     "Я уснула с включённой лампой, и всё"},
    {"de",
     "Ich bin heute Nacht zweimal an deinem Gebäude vorbeigefahren, Straßenbeleuchtungsüberwachungsanlage "
     "inklusive, und dein Licht war an",
     "Ich bin mit der Lampe eingeschlafen, mehr nicht"},
    {"fr", "Je suis passé deux fois devant ton immeuble cette nuit et ta lumière était allumée à chaque fois",
     "Je me suis endormie avec la lampe allumée, c'est tout"},
};

class FeedDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        if (!open_phone_screen("feed"))
            return;
        color_init();
    }
    void TearDown() override {
        language_set_by_language_code("en");
        PhoneScreenTest::TearDown();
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

    // Port rows of the view's band [top, bottom) across [left, right): true when some pixel differs
    // from `background` by more than a faint antialiased edge.
    bool has_ink(double left, double right, double top, double bottom, Rgb background) {
        const int px0 = static_cast<int>(std::ceil(left * port_w / view_w));
        const int px1 = static_cast<int>(std::floor(right * port_w / view_w));
        const int py0 = static_cast<int>(std::ceil(top * port_h / view_h));
        const int py1 = static_cast<int>(std::floor(bottom * port_h / view_h));
        if (px1 <= px0 || py1 <= py0)
            return false;
        const std::vector<std::uint8_t> rgba = g().screen_read_pixels(px0, py0, px1 - px0, py1 - py0);
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const int d = std::abs(rgba[i] - background.r) + std::abs(rgba[i + 1] - background.g) +
                          std::abs(rgba[i + 2] - background.b);
            if (d > 90)
                return true;
        }
        return false;
    }
    static Rgb rgb_of(int colour) { return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF}; }
};

TEST_F(FeedDrawTest, BubblesLandWhereTheLayoutSaysAndHoldTheirTextInEveryLanguage) {
    for (const LanguageCase& c : languages) {
        SCOPED_TRACE(c.code);
        language_set_by_language_code(c.code);
        auto* list = rt->create<o_chat_message_list>(0, 0, -1);
        o_chat_message* bot = nrs_chat_push_message(built("Richard", c.bot, 1));
        o_chat_message* mine = nrs_chat_push_message(built("Player", c.player, 2));
        ASSERT_NE(bot, nullptr);
        ASSERT_NE(mine, nullptr);
        chat_calc_border();
        list->scroll = list->scroll_draw = list->bottom_border_begin;
        frames(1);
        g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/feed_" + c.code + ".png");

        // The bot's bubble is several lines long and fits the wrap width.
        EXPECT_GT(bot->height, 2 * list->margin_v + 2 * chat_font_line_height(chat_font_message()));
        EXPECT_LE(bot->width, list->message_max_width + 2 * list->margin_h + 1);

        const Rgb chat_bg = rgb_of(color_chat_bg[3]);
        const Rgb player_bg = rgb_of(color_chat_msg_bg_player[3]);
        const double bot_x = 2 * list->padding_horizontal + list->avatar_size;
        const double bot_y = list->scroll_draw;
        const double mine_x = view_w - mine->width - list->padding_horizontal;
        const double mine_y = bot_y + bot->height + list->padding_between_different_characters;

        // The player's bubble is filled where the layout puts it (its left inset holds no text).
        const Rgb fill = at_view(mine_x + 10, mine_y + mine->height / 2);
        EXPECT_NEAR(fill.r, player_bg.r, 12);
        EXPECT_NEAR(fill.g, player_bg.g, 12);
        EXPECT_NEAR(fill.b, player_bg.b, 12);
        // Right of the player's bubble and left of the bot's text is bare background.
        EXPECT_FALSE(
            has_ink(mine_x + mine->width + 4, view_w, mine_y + 4, mine_y + mine->height - 4, chat_bg));

        // Text inside each bubble, none in the gap between them or below the last one.
        EXPECT_TRUE(has_ink(bot_x + 6, bot_x + bot->width - 6, bot_y + 6, bot_y + bot->height - 6, chat_bg));
        EXPECT_FALSE(has_ink(0, view_w, bot_y + bot->height + 3, mine_y - 3, chat_bg));
        EXPECT_FALSE(has_ink(0, view_w, mine_y + mine->height + 3, list->list_height_copy - 2, chat_bg));

        rt->destroy(list);
        frames(1);
    }
}

TEST_F(FeedDrawTest, ALinkWordTakesATapAndOpensItsSheetOnlyWithNoPopUp) {
    language_set_by_language_code("en");
    rt->create<o_gesture_controller>(0, 0, 0);
    auto* list = rt->create<o_chat_message_list>(0, 0, -1);
    o_chat_message* bot = nrs_chat_push_message(built("Richard", "[link=Richard]Richard[/link]", 1));
    ASSERT_TRUE(bot->is_has_link);
    chat_calc_border();
    list->scroll = list->scroll_draw = list->bottom_border_begin;
    frames(1);
    // On the word: the bubble's text origin plus half a line; the input takes port pixels.
    const double word_x = 2 * list->padding_horizontal + list->avatar_size + list->margin_h + 20;
    const double word_y = list->scroll_draw + list->margin_v + chat_font_line_height(chat_font_message()) / 2;
    const double px = word_x * port_w / view_w;
    const double py = word_y * port_h / view_h;
    for (const bool pop_up : {true, false}) {
        SCOPED_TRACE(pop_up ? "under a pop-up" : "alone");
        engine::Instance* overlay = pop_up ? rt->create<o_ui_skip_time>(0, 0, -1000) : nullptr;
        input->press(px, py);
        frames(1);
        input->release(px, py);
        frames(1);
        // Under a pop-up the word leaves the tap to what is on top; alone it takes it and opens the sheet.
        EXPECT_EQ(gesture_check_tap(), pop_up);
        frames(1);
        EXPECT_EQ(rt->exists_kind<o_ui_link_info>(), !pop_up);
        if (overlay)
            rt->destroy(overlay);
        frames(1);
    }
    rt->destroy(list);
    frames(1);
}

TEST_F(FeedDrawTest, TheLinkWordIsPaintedAndTakesItsTapWhereTheLayoutSaysItIsNow) {
    language_set_by_language_code("en");
    rt->create<o_gesture_controller>(0, 0, 0);
    auto* list = rt->create<o_chat_message_list>(0, 0, -1);
    o_chat_message* bot = nrs_chat_push_message(built("Richard", "Ask [link=Richard]Richard[/link] now", 1));
    ASSERT_TRUE(bot->is_has_link);
    // Later lines push the link up the feed, and the feed stands scrolled between its borders.
    for (int id = 2; id < 8; ++id)
        nrs_chat_push_message(built(id % 2 ? "Richard" : "Player", languages[0].bot, id));
    chat_calc_border();
    ASSERT_LT(list->bottom_border_begin, list->top_border_begin - 20);
    list->scroll = list->scroll_draw = list->top_border_begin - 20;
    frames(1);
    const std::optional<chat_point> word = chat_link_word_now(*bot);
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(chat_shown_link_word_now(), word);
    const double line = chat_font_line_height(chat_font_message());
    // The word's ink is there.
    EXPECT_TRUE(has_ink((*word)[0] - 15, (*word)[0] + 15, (*word)[1] - line / 2, (*word)[1] + line / 2,
                        rgb_of(color_chat_bg[3])));
    const double px = (*word)[0] * port_w / view_w;
    const double py = (*word)[1] * port_h / view_h;
    input->press(px, py);
    frames(1);
    input->release(px, py);
    frames(2);
    EXPECT_TRUE(rt->exists_kind<o_ui_link_info>());
    // The tap is the step's, so frames that are not drawn take it too.
    for (o_ui_link_info* sheet : rt->all<o_ui_link_info>())
        rt->destroy(sheet);
    frames(1);
    rt->set_draw_enabled(false);
    input->press(px, py);
    frames(1);
    input->release(px, py);
    frames(2);
    EXPECT_TRUE(rt->exists_kind<o_ui_link_info>()) << "a frame that is not drawn";
    rt->set_draw_enabled(true);
    rt->destroy(list);
    frames(1);
}

TEST_F(FeedDrawTest, AFlashbackAfterThePlayersLineLiesOnItsBandReadablyToTheScreensBottom) {
    language_set_by_language_code("en");
    auto* list = rt->create<o_chat_message_list>(0, 0, -1);
    list->current_tab_name = "Bot";
    o_chat_message* mine = nrs_chat_push_message(built("Player", "Save a note for me", 3));
    chat_message_source memory;
    memory.text = "Note saved. The lighthouse keeper saw a car on the ramp at one";
    memory.id = 4;
    memory.actor_name = "Bot";
    memory.is_memory = true;
    std::optional<chat_message_record> r = message_convert_to_chat_message(memory, 1, 0);
    ASSERT_TRUE(r.has_value());
    o_chat_message* line = nrs_chat_push_message(*r);
    ASSERT_EQ(nrs_groups().size(), 2u);
    chat_calc_border();
    list->scroll = list->scroll_draw = list->bottom_border_begin;
    chat_answers()->visible = false;  // the feed alone, without the answer panel over its bottom
    frames(1);
    g().screenshot_save(std::string(TOLVANE_BINARY_DIR) + "/feed_flashback.png");

    const Rgb band = rgb_of(color_chat_memory_bg[3]);
    const double mine_bottom = list->scroll_draw + mine->height + list->padding_between_different_characters;
    const double band_top = mine_bottom + 200 - 200 / 1.5;
    const double line_top = mine_bottom + 200;
    // The band starts 66.7 px below the player's group and runs to the screen's bottom.
    // The band carries a moving grain: its colour is read as the mean of a small patch.
    const auto band_mean = [this](double x, double y) {
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int dy = -6; dy <= 6; dy += 3)
            for (int dx = -6; dx <= 6; dx += 3) {
                const Rgb c = at_view(x + dx, y + dy);
                r += c.r;
                g += c.g;
                b += c.b;
                ++n;
            }
        return Rgb{static_cast<int>(std::lround(r / n)), static_cast<int>(std::lround(g / n)),
                   static_cast<int>(std::lround(b / n))};
    };
    const Rgb on_band = band_mean(view_w - 10, band_top + 30);
    EXPECT_NEAR(on_band.r, band.r, 12);
    EXPECT_NEAR(on_band.g, band.g, 12);
    EXPECT_NEAR(on_band.b, band.b, 12);
    const Rgb bottom = band_mean(view_w - 10, view_h - 8);
    EXPECT_NEAR(bottom.r, band.r, 12);
    // The memory line is written on it, in dark text that stands out.
    const double text_x = 2 * list->padding_horizontal + list->avatar_size + list->memory_margin_h;
    EXPECT_TRUE(has_ink(text_x, text_x + line->width, line_top, line_top + line->height, band));
    rt->destroy(list);
}

}  // namespace
}  // namespace tolvane
