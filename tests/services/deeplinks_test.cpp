// Links into the game: only a known link as a whole acts, and only once the story runs and no advert
// locks the screen.
#include "services/deeplinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/runtime/runtime.h"
#include "services/services_globals.h"
#include "support/fake_worlds.h"

namespace tolvane {
namespace {

// Takes a link from raw text to an action: matching against the two codes below, picking a link
// out of the command line, and a controller that acts on posted links as frames are stepped. The
// controller tests change the fake world's flags and the global advert lock between frames, then
// compare the requests the fake recorded, in order. The order of the codes counts, since the first
// must give promo_first and the second promo_second.
const std::array<std::string, 2> codes{"bunlot", "fetsap"};

TEST(DeeplinkMatch, OnlyAKnownLinkAsAWholeActs) {
    using A = deeplink_action;
    struct Case {
        std::string link;
        A want;
    };
    const Case cases[] = {
        {"kestel://promo_bunlot", A::promo_first},
        {"kestel://promo_fetsap", A::promo_second},
        {"kestel://phone", A::phone},
        {"KESTEL://phone", A::phone},
        {"Kestel://promo_bunlot/", A::promo_first},
        {"  kestel://phone\n", A::phone},
        {"kestel://PHONE", A::none},
        {"kestel://promo_BUNLOT", A::none},
        {"kestel://phone//", A::none},
        {"https://x.example/?kestel://promo_bunlot", A::none},
        {"kestel://promo_bunlotx", A::none},
        {"kestel://promo_", A::none},
        {"kestel://phone.evil", A::none},
        {"kestel://phone?x=1", A::none},
        {"kestel://phone#top", A::none},
        {"kestel://user@phone", A::none},
        {"kestel://phone:80", A::none},
        {"kestel:phone", A::none},
        {"kestel://ph\x01one", A::none},
        {"kestel://phone\x7f", A::none},
        {"kestel://phone\xff", A::none},
        {"kestel://phone\xc0\xaf", A::none},  // an overlong "/"
        {"kestel://phone/" + std::string(2100, 'a'), A::none},
        {"", A::none},
    };
    for (const Case& c : cases) {
        // Some links hold control bytes or invalid UTF-8, so the trace prints the escaped form.
        SCOPED_TRACE(deeplink_escaped(c.link));
        EXPECT_EQ(deeplink_match(c.link, codes), c.want);
    }
    // An empty code in the configuration matches nothing.
    EXPECT_EQ(deeplink_match("kestel://promo_", {"", ""}), A::none);
}

TEST(DeeplinkMatch, TheLogCopyIsEscapedAndShort) {
    // The backslash is escaped too, so a link that spells out \x0a cannot be mistaken in the log
    // for one with a real line break.
    EXPECT_EQ(deeplink_escaped("a\nb\\c\xff"), "a\\x0ab\\x5cc\\xff");
    EXPECT_EQ(deeplink_escaped(std::string(500, 'x')).size(), deeplink_logged_chars + 3);
}

TEST(DeeplinkMatch, TheFirstLinkArgumentInAnyCaseIsTheLink) {
    const char* argv[] = {"tolvane", "--flag", "KESTEL://phone", "kestel://promo_bunlot"};
    EXPECT_EQ(deeplink_from_arguments(4, argv), "KESTEL://phone");
    // A count of 2 ends the search before the link at index 2.
    EXPECT_EQ(deeplink_from_arguments(2, argv), "");
}

class FakeDeeplinkWorld : public testing::ScopedWorld<DeeplinkWorld> {
  public:
    bool running = false;
    bool level = false;
    std::vector<std::string> asked;
    bool story_running() override { return running; }
    bool is_in_mini_game() override { return level; }
    void promo_shop_open(int promo) override { asked.push_back("promo " + std::to_string(promo)); }
    void calls_tab_open() override { asked.push_back("calls"); }
};

class DeeplinkControllerTest : public ::testing::Test {
  protected:
    // The lock is a global and outlives the fixture, so a test that stops early must not leave it
    // set for the next one.
    void TearDown() override { is_ads_control_lock = false; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    engine::Runtime rt;
    FakeDeeplinkWorld world;
};

TEST_F(DeeplinkControllerTest, ALinkWaitsForTheStoryAndForTheAdvertThenActsOnce) {
    deeplink_post("kestel://promo_fetsap");  // before the intro made the controller
    rt.create<o_deeplink_controller>(0, 0, -100);
    // An unknown link posted later must not push out the one already waiting.
    deeplink_post("kestel://phone.evil");
    frames(3);
    EXPECT_TRUE(world.asked.empty());
    is_ads_control_lock = true;
    world.running = true;
    frames(3);
    EXPECT_TRUE(world.asked.empty());
    is_ads_control_lock = false;
    // Extra frames after the act would show a second request if the link were not used up.
    frames(3);
    EXPECT_EQ(world.asked, std::vector<std::string>{"promo 2"});
}

TEST_F(DeeplinkControllerTest, ThePhoneLinkDoesNothingDuringALevel) {
    world.running = true;
    world.level = true;
    rt.create<o_deeplink_controller>(0, 0, -100);
    deeplink_post("kestel://phone");
    frames(2);
    EXPECT_TRUE(world.asked.empty());
    world.level = false;
    deeplink_post("kestel://phone");
    frames(2);
    EXPECT_EQ(world.asked, std::vector<std::string>{"calls"});
}

TEST_F(DeeplinkControllerTest, AScriptedLinkReachesTheControllerAsTheDesktopsWould) {
    world.running = true;
    rt.create<o_deeplink_controller>(0, 0, -100);
    engine::Input input(rt);
    auto parsed =
        engine::InputScript::parse(R"({"frame": 1, "event": "deeplink", "link": "kestel://phone"})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_FALSE(engine::InputScript::parse(R"({"frame": 1, "event": "deeplink"})").ok());
    // Nothing calls the player again: stepping rt plays the event, so the player must live until
    // the frames are done.
    engine::InputScriptPlayer player(rt, input, std::move(parsed.script));
    frames(4);
    EXPECT_EQ(world.asked, std::vector<std::string>{"calls"});
}

}  // namespace
}  // namespace tolvane
