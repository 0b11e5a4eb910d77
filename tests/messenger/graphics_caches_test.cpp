// The handle caches of the chat's drawing (fonts and sprites by name) live as long as the Graphics they
// were taken from: a Graphics made again at the same address over other assets gets its own handles.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "messenger/messenger.h"
#include "narrative/chat_message.h"
#include "support/gl_test.h"

namespace tolvane::testing {
namespace {

struct Lookup {
    const char* what;
    int (*in_cache)();
    int (*in_graphics)(engine::Graphics&);
};

const Lookup lookups[] = {
    {"chat sprite", [] { return static_cast<int>(chat_sprite_find("s_avatar_placeholder")); },
     [](engine::Graphics& g) { return static_cast<int>(g.sprite_find("s_avatar_placeholder")); }},
    {"avatar", [] { return characters_get_avatar("Nobody_In_The_Registry"); },
     [](engine::Graphics& g) { return static_cast<int>(g.sprite_find("s_avatar_placeholder")); }},
    {"chat font", [] { return static_cast<int>(chat_font_find("f_sf_ui_text_light")); },
     [](engine::Graphics& g) { return static_cast<int>(g.font_find("f_sf_ui_text_light")); }},
    {"message font", [] { return static_cast<int>(chat_text_font_find(chat_text_font::message)); },
     [](engine::Graphics& g) {
         const engine::FontId own = g.font_find("f_chat_message");
         return static_cast<int>(own != engine::no_asset ? own : g.font_find("f_sf_ui_text_regular_mid"));
     }},
};

TEST(GraphicsCachesTest, AGraphicsMadeAgainAtTheSameAddressGetsItsOwnHandles) {
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::open({"caches", 64, 64, false, false}, &error);
    if (!window)
        TOLVANE_GL_CONTEXT_MISSING(error);
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tolvane_no_assets";
    std::filesystem::create_directories(empty);
    std::optional<engine::Graphics> gfx;

    // The game's assets first: every lookup finds its asset and keeps the handle.
    setenv("TOLVANE_DATA_DIR", TOLVANE_SOURCE_DATA_DIR, 1);
    gfx.emplace(window.get());
    const engine::Graphics* first = &*gfx;
    for (const Lookup& l : lookups) {
        EXPECT_NE(l.in_cache(), engine::no_asset) << l.what;
        EXPECT_EQ(l.in_cache(), l.in_graphics(*gfx)) << l.what;
    }
    gfx.reset();

    // The same address over a folder without assets: a kept handle would name nothing there.
    setenv("TOLVANE_DATA_DIR", empty.c_str(), 1);
    gfx.emplace(window.get());
    ASSERT_EQ(&*gfx, first);
    for (const Lookup& l : lookups)
        EXPECT_EQ(l.in_cache(), l.in_graphics(*gfx)) << l.what;
    gfx.reset();
    engine::gfx_errors_clear();
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace tolvane::testing
