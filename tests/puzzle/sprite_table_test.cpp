// The pieces' sprite table: its rows, the lookup by code and name, and a code without a row.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/board_cell.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {
namespace {

TEST(SpriteTable, RowsInOrderAndTheLookupByCodeAndName) {
    dots_sprites_table_init();
    ASSERT_EQ(sprites_array.size(), 23U);
    EXPECT_EQ(sprites_array.front().label, "Goal Dot");
    EXPECT_EQ(sprites_array[10].name, "powder_shield");
    EXPECT_EQ(sprites_array.back().label, "Chameleon");
    for (const SpriteRow& row : sprites_array) {
        EXPECT_EQ(row.variants.size(), 1U) << row.label;
        EXPECT_EQ(row.chosen, 0) << row.label;
    }
    // Fire is a dot with its flow.
    EXPECT_EQ(dots_get_sprite(piece::fire), dots_get_sprite(piece::dot));
    EXPECT_EQ(dots_get_sprite(piece::dot), "s_dot");
    EXPECT_EQ(dots_get_sprite(32), "s_boosters");
    EXPECT_EQ(dots_get_sprite("powder_shield"), "powder_shield");
    EXPECT_EQ(dots_get_sprite("chameleon"), "chameleon");
    EXPECT_EQ(dots_get_sprite("22"), "s_pacman");
    EXPECT_EQ(dots_get_sprite("rnd"), "");
}

TEST(SpriteTable, ACodeWithoutARowShowsAPlaceholder) {
    for (int code : {2, 4, 11, 13, 15, 17, 18, 21, 27, 28, 33, -3})
        EXPECT_EQ(dots_get_sprite(code), "s_ui_placeholder") << code;
    // No piece: nothing to draw.
    EXPECT_EQ(dots_get_sprite(0), "");
}

}  // namespace
}  // namespace tolvane
