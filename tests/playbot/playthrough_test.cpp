// The story played to its end by the player bot through the real screens, its levels' boards
// included, from an empty save folder: two opposite endings in two languages (the second a reinstall
// half-way, restored from the cloud), and a run killed again and again that still ends the same.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/values.h"
#include "engine/data/base64.h"
#include "services/notification_schedule.h"
#include "shell/final_result.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class Playthrough : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane_playthrough_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the bot on a save folder of the test; the report, or null when none was written.
    json play(const std::string& save, const std::string& arguments, int* status = nullptr) {
        fs::create_directories(dir_ / save);
        const fs::path report = dir_ / (save + ".json");
        fs::remove(report);
        const std::string command = std::string("'") + TOLVANE_PLAYBOT_PATH + "' --save '" +
                                    (dir_ / save).string() + "' --report '" + report.string() + "' " +
                                    arguments + " >> '" + (dir_ / (save + ".log")).string() + "' 2>&1";
        const int s = std::system(command.c_str());
        if (status)
            *status = s;
        std::ifstream in(report);
        if (!in)
            return nullptr;
        return json::parse(in, nullptr, false);
    }
    std::string log(const std::string& save) {
        std::ifstream in(dir_ / (save + ".log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Each chat's saved history: tab name to its message ids.
    std::map<std::string, std::vector<double>> histories(const std::string& save) {
        std::map<std::string, std::vector<double>> out;
        std::ifstream in(dir_ / save / "chat.kestel_save");
        const json s = json::parse(in, nullptr, false);
        if (s.is_object() && s.contains("plot") && s["plot"].is_array())
            for (const json& row : s["plot"])
                if (row.is_object() && row.contains("messages") && row["messages"].is_array())
                    out[row.value("tab", "")] = row["messages"].get<std::vector<double>>();
        return out;
    }

    // A save file of a folder as JSON (null when it cannot be read).
    json saved(const std::string& save, const std::string& file) {
        std::ifstream in(dir_ / save / file);
        return in ? json::parse(in, nullptr, false) : json();
    }

    fs::path dir_;
};

// The stars of every level of every list, as the main save holds them.
int stars_of(const json& save) {
    int stars = 0;
    if (save.is_object() && save.contains("levels") && save["levels"].is_object())
        for (const json& list : save["levels"])
            for (const json& level : list)
                stars += level.is_number() ? level.get<int>() : 0;
    return stars;
}

std::int64_t node_of(double id) {
    return static_cast<std::int64_t>(std::floor(id + 1e-6));
}

std::string key_text(bool b) {
    return b ? "true" : "false";
}

struct Ending {
    const char* keys;
    const char* language;
    std::array<bool, 3> values;
    // Played as a reinstall: the first part on an Android phone with the cloud, killed, and the rest
    // from a new, empty save folder on the same phone, which restores the last snapshot stored.
    bool reinstalled = false;
};

// The newest version the cloud database holds of the saved-data slot and its record (0 and null
// without one).
std::pair<long long, json> newest_stored(const fs::path& db_path) {
    std::pair<long long, json> out{0, nullptr};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT version, text FROM slot_versions WHERE slot = 'saved_data' ORDER BY version "
                           "DESC LIMIT 1",
                           -1, &statement, nullptr);
        if (statement && sqlite3_step(statement) == SQLITE_ROW)
            out = {sqlite3_column_int64(statement, 0),
                   json::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), nullptr, false)};
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return out;
}

void PrintTo(const Ending& e, std::ostream* out) {
    *out << e.keys << " in " << e.language;
}

class PlaythroughEnding : public Playthrough, public ::testing::WithParamInterface<Ending> {};

// Two opposite endings, in two languages: each reaches the credits with its histories saved as they
// landed, the answers' reputation changes applied and the epilogue's lines shown in order.
TEST_P(PlaythroughEnding, ReachesTheCreditsWithItsHistoriesReputationAndEpilogue) {
    const Ending& c = GetParam();
    const std::string save = std::string("run_") + c.keys;
    const std::string arguments = std::string("--ending ") + c.keys + " --language " + c.language;
    // The messages the history held before this run's deliveries: a restored snapshot's, which the
    // bot sees again when it opens their chats.
    std::map<std::string, std::vector<std::int64_t>> delivered;
    std::set<std::pair<std::string, std::int64_t>> restored;
    json r;
    if (c.reinstalled) {
        const std::string cloud = " --os android --cloud-db '" + (dir_ / "cloud.sqlite").string() + "' --device '" +
                                  (dir_ / "device").string() + "'";
        // Forty minutes of the story on the phone's clock, the sign-in card answered on the way.
        const json first = play(save + "_first", arguments + cloud + " --kill-at 144000");
        ASSERT_FALSE(first.is_object()) << "the first part was not killed" << log(save + "_first");
        const auto [version, record] = newest_stored(dir_ / "cloud.sqlite");
        ASSERT_GT(version, 0) << log(save + "_first");
        const auto files = tolvane::engine::base64_decode(record.value("last", ""));
        ASSERT_TRUE(files) << "the stored record has no snapshot";
        const json main_save = json::parse(json::parse(*files)["chat.kestel_save"].get<std::string>());
        for (const json& row : main_save["plot"])
            if (row.is_object() && row.contains("messages"))
                for (double id : row["messages"].get<std::vector<double>>()) {
                    delivered[row.value("tab", "")].push_back(node_of(id));
                    restored.emplace(row.value("tab", ""), node_of(id));
                }
        // The reinstall a minute after the kill: the last snapshot restored once, the story played on.
        r = play(save, arguments + cloud + " --clock '2025-03-10 20:41:00'");
        ASSERT_TRUE(r.is_object()) << log(save);
        ASSERT_TRUE(r["finished"].get<bool>()) << r["failure"].get<std::string>();
        EXPECT_TRUE(r["cloud_signed_in"].get<bool>());
        EXPECT_EQ(r["platform_cards"], 0) << "the phone kept its account";
        EXPECT_EQ(r["cloud_version_restored"], version);
        EXPECT_EQ(r["restarts"], 1);
        EXPECT_GT(r["cloud_uploads"].get<int>(), 0);
        EXPECT_GT(r["cloud_version_stored"].get<long long>(), version);
    } else {
        r = play(save, arguments);
        ASSERT_TRUE(r.is_object()) << log(save);
        ASSERT_TRUE(r["finished"].get<bool>()) << r["failure"].get<std::string>();
        EXPECT_EQ(r["restarts"], 0);
    }
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(r["ending_keys"][i], key_text(c.values[i])) << i;

    // The history as saved is the messages that landed, in order, chat by chat (after the restored
    // ones): the save keeps a node once for all the parts that landed of it.
    for (const json& d : r["delivered"]) {
        std::vector<std::int64_t>& ids = delivered[d["tab"].get<std::string>()];
        const std::int64_t node = node_of(d["id"].get<double>());
        if (restored.count({d["tab"].get<std::string>(), node}))
            continue;
        if (ids.empty() || ids.back() != node)
            ids.push_back(node);
    }
    std::map<std::string, std::vector<std::int64_t>> saved;
    for (const auto& [tab, ids] : histories(save))
        for (double id : ids)
            saved[tab].push_back(node_of(id));
    EXPECT_EQ(saved, delivered);

    // Every star was won on the board: each level started came up, ended won or lost, and was played
    // move by move; no gate was passed by a stand-in.
    EXPECT_FALSE(r.contains("stand_in_passes"));
    EXPECT_GT(r["levels_won"].get<int>(), 0);
    EXPECT_EQ(r["levels_played"], r["levels_started"]);
    EXPECT_EQ(r["levels_played"].get<int>(), r["levels_won"].get<int>() + r["levels_lost"].get<int>());
    EXPECT_GT(r["turns"].get<int>(), r["levels_played"].get<int>());
    const auto outcome = [&](std::size_t i) { return tolvane::Value(r["outcome_keys"][i] == "true"); };
    const std::vector<std::string> lines =
        tolvane::final_result_lines(tolvane::Value(c.values[0]), tolvane::Value(c.values[1]),
                                    tolvane::Value(c.values[2]), outcome(0), outcome(1), outcome(2));
    EXPECT_EQ(r["epilogue"].get<std::vector<std::string>>(), lines);
    EXPECT_EQ(r["epilogue_lines"].get<std::vector<std::string>>(), lines);
    EXPECT_TRUE(r["credits_opened"].get<bool>());
    // The story's end cancelled every reminder, and nothing after it scheduled one again.
    EXPECT_TRUE(tolvane::NotificationSchedule(dir_ / save / "notifications.sqlite").unshown().empty());
    EXPECT_TRUE(r["placeholder_texts"].empty()) << r["placeholder_texts"].dump();
    EXPECT_EQ(r["reputation_changes_seen"], r["reputation_changes"]);
    if (c.reinstalled)
        return;  // the screens met once may have been met before the kill
    // The story's calls go through their screens: one answered on the ringing screen, one placed from
    // the dial pad at least.
    EXPECT_GT(r["calls_answered"].get<int>(), 0);
    EXPECT_GT(r["calls_placed"].get<int>(), 0);

    EXPECT_GT(r["reputation_changes"].get<int>(), 0);
    // The screens met once: the story map in its chat, the review request after a level's star, the
    // reward tab (its wheel waits out the first day), and the advert consent before the one rewarded
    // advert, which played to its end (a Russian first start has the consent answered no, unasked).
    EXPECT_GT(r["story_map_shows"].get<int>(), 0);
    EXPECT_GT(r["review_requests"].get<int>(), 0);
    EXPECT_EQ(r["wheel_visits"], 1);
    EXPECT_EQ(r["consents_accepted"], std::string(c.language) == "ru" ? 0 : 1);
    EXPECT_EQ(r["adverts_asked"], 1);
    EXPECT_EQ(r["adverts_shown"], 1);
    EXPECT_EQ(r["adverts_watched"], 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, PlaythroughEnding,
                         ::testing::Values(Ending{"TTT", "en", {true, true, true}},
                                           Ending{"FFF", "ru", {false, false, false}, true}),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.keys);
                         });

// Twenty kills at random frames, one on a call's screen and one in the middle of a level's drag: the
// story goes on from its saves to the same end, with the same histories, stars and coins.
TEST_F(Playthrough, ARunKilledAtTwentyFramesGoesOnFromItsSavesToTheSameEnd) {
    const json whole = play("whole", "--ending TFT");
    ASSERT_TRUE(whole.is_object()) << log("whole");
    ASSERT_TRUE(whole["finished"].get<bool>()) << whole["failure"].get<std::string>();
    const long long frames = whole["frames"].get<long long>();

    // Twenty kills at random frames of the whole run; each start counts its frames from 0 again.
    // TOLVANE_KILL_SEED draws other kill points (CI keeps 2023).
    const char* kill_seed = std::getenv("TOLVANE_KILL_SEED");
    std::mt19937 draw(kill_seed ? static_cast<unsigned>(std::strtoul(kill_seed, nullptr, 10)) : 2023U);
    std::vector<long long> at;
    for (int i = 0; i < 20; ++i)
        at.push_back(std::uniform_int_distribution<long long>(300, frames - 300)(draw));
    std::sort(at.begin(), at.end());
    long long before = 0;
    bool killed_in_level = false;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const long long span = std::max(200LL, at[i] - before);
        before = at[i];
        int status = 0;
        const json r = play("killed", "--ending TFT --kill-at " + std::to_string(span), &status);
        if (r.is_object() && r["finished"].get<bool>())
            break;  // the story ended before this kill
        ASSERT_FALSE(r.is_object()) << "the run was not killed: " << r.dump().substr(0, 2000)
                                    << log("killed");
        // After the first kill, one run is killed on the first call's screen, two seconds into it.
        if (i == 0) {
            const json c = play("killed", "--ending TFT --kill-in-call 120");
            ASSERT_FALSE(c.is_object()) << "the run was not killed in a call" << log("killed");
        }
        // Halfway, one run is killed in the middle of a drag on a level's board: the start took the
        // level's life and saved it, and the level is not won, so it is played again from its start.
        if (i == at.size() / 2) {
            const json lives_before = saved("killed", "player")["player_lives"];
            const json k = play("killed", "--ending TFT --kill-in-level 3");
            if (k.is_object() && k["finished"].get<bool>())
                break;
            ASSERT_FALSE(k.is_object()) << "the run was not killed in a level" << log("killed");
            const json lives = saved("killed", "player")["player_lives"];
            ASSERT_TRUE(lives.is_number());
            // Five when the save has none yet; an advert's life may have put it above five.
            const double before = lives_before.is_number() ? lives_before.get<double>() : 5;
            EXPECT_LT(lives.get<double>(), before) << "the level's life was not taken";
            killed_in_level = true;
        }
    }
    EXPECT_TRUE(killed_in_level);
    const json rest = play("killed", "--ending TFT");
    ASSERT_TRUE(rest.is_object()) << log("killed");
    ASSERT_TRUE(rest["finished"].get<bool>()) << rest["failure"].get<std::string>();
    EXPECT_EQ(rest["ending_keys"], whole["ending_keys"]);
    // No star or coin lost or doubled: the stars won, level by level, and the purse are the
    // uninterrupted run's.
    EXPECT_EQ(stars_of(saved("killed", "chat.kestel_save")), stars_of(saved("whole", "chat.kestel_save")));
    EXPECT_EQ(saved("killed", "chat.kestel_save")["levels"], saved("whole", "chat.kestel_save")["levels"]);
    EXPECT_EQ(saved("killed", "player")["player_coins"], saved("whole", "player")["player_coins"]);
    // Lives cannot equal: a level left by a kill is lost with its life, and every start runs from the
    // same clock, which moves the refills. None is doubled: the killed run never ends with more.
    const json lives_killed = saved("killed", "player")["player_lives"];
    const json lives_whole = saved("whole", "player")["player_lives"];
    ASSERT_TRUE(lives_killed.is_number() && lives_whole.is_number());
    std::printf("lives at the end: killed %g, uninterrupted %g\n", lives_killed.get<double>(),
                lives_whole.get<double>());
    EXPECT_LE(lives_killed.get<double>(), lives_whole.get<double>());
    // No message lost or doubled: every history is the uninterrupted run's.
    const auto expected = histories("whole");
    const auto got = histories("killed");
    EXPECT_EQ(got.size(), expected.size());
    for (const auto& [tab, ids] : expected) {
        ASSERT_TRUE(got.count(tab)) << tab;
        EXPECT_EQ(got.at(tab), ids) << tab;
    }
}

// The first stars gate asks for three stars: the bot wins those three and starts no level while the
// gate, its count reached, waits for the story's next re-test to lift it (the bot once won a fourth
// there, or not, as the re-test's timing fell, so a restart changed the stars won).
TEST_F(Playthrough, TheBotWinsTheStarsTheFirstGateAsksForAndNoMore) {
    const json r = play("first_gate", "--ending TFT --frames 60000");
    ASSERT_TRUE(r.is_object()) << log("first_gate");
    const json s = saved("first_gate", "chat.kestel_save");
    ASSERT_TRUE(s.is_object() && s.contains("levels")) << log("first_gate");
    EXPECT_EQ(s["levels"]["0"], json({1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(r["levels_won"], 3);
    EXPECT_EQ(s["levels_lock"]["stars_goal"], 0);
    EXPECT_EQ(s["levels_lock"]["stars_collected_last_group"], 0);
}

// A player out of lives at the first level: with coins, the bot buys five in the lives shop through its
// row and confirmation; without, it waits on the level tab until the clock gives one back. Either way
// the level is then played and won; each run stops at its frame bound past that.
TEST_F(Playthrough, OutOfLivesTheBotBuysFiveWithItsCoinsOrWaitsForOne) {
    struct Case {
        int coins;
        int frames;
        int lives_bought;
        int coins_spent;
        int lives_waited_for;
    };
    for (const Case& c : {Case{100, 60000, 5, 9, 0}, Case{0, 150000, 0, 0, 1}}) {
        const std::string save = "no_lives_" + std::to_string(c.coins);
        fs::create_directories(dir_ / save);
        std::ofstream(dir_ / save / "player") << json{{"player_lives", 0}, {"player_coins", c.coins}}.dump();
        const json r = play(save, "--ending TFT --frames " + std::to_string(c.frames));
        ASSERT_TRUE(r.is_object()) << log(save);
        EXPECT_EQ(r["lives_bought"], c.lives_bought) << c.coins;
        EXPECT_EQ(r["coins_spent"], c.coins_spent) << c.coins;
        EXPECT_EQ(r["lives_waited_for"], c.lives_waited_for) << c.coins;
        EXPECT_GT(r["levels_won"].get<int>(), 0) << c.coins;
    }
}

// The game's data with one level file of its own: every other entry links to the shipped data.
fs::path data_with_level(const fs::path& dir, const std::string& file, const json& level) {
    const fs::path shipped = fs::path(TOLVANE_PLAYBOT_SOURCE_DIR) / ".." / ".." / "data";
    const fs::path data = dir / "data";
    fs::create_directories(data / "levels");
    for (const fs::directory_entry& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "levels")
            fs::create_directory_symlink(fs::absolute(e.path()), data / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "levels"))
        if (e.path().filename() != file)
            fs::create_symlink(fs::absolute(e.path()), data / "levels" / e.path().filename());
    std::ifstream in(shipped / "levels" / file);
    json shipped_level = json::parse(in, nullptr, false);
    shipped_level.merge_patch(level);
    std::ofstream(data / "levels" / file) << shipped_level.dump();
    return data;
}

// Level 1's first star in one move, four red and four blue, on a board whose reds touch no other red
// and whose blues make one row: no chain or contour wins it, the colour hit on red and then the blue
// row does. The bot taps the hit in the booster bar and a red dot, drags the row, and wins; the booster
// is spent and counted once.
TEST_F(Playthrough, ALevelOnlyABoosterWinsIsWonThroughTheBoosterBar) {
    const char* rows[] = {"rgrgr", "grgrg", "rgrgr", "grgrg", "bbbbb"};
    json cells = json::array();
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            cells.push_back(json{{"o", {{"c", std::string(1, rows[y][x])}, {"t", 1}}}}.dump());
    const fs::path data = data_with_level(
        dir_, "sentence_1.1.save", {{"level", cells}, {"goals", {{"r", 4}, {"b", 4}, {"max_turns", 1}}}});
    fs::create_directories(dir_ / "booster");
    std::ofstream(dir_ / "booster" / "player")
        << json{{"player_boosters", {0, 0, 1}}, {"player_is_booster_unlocked", {false, false, true}}}.dump();
    const json r = play("booster", "--ending TFT --frames 43000 --data '" + data.string() + "'");
    ASSERT_TRUE(r.is_object()) << log("booster");
    EXPECT_EQ(r["boosters_used"], 1);
    EXPECT_EQ(r["levels_lost"], 0);
    EXPECT_GE(r["levels_won"].get<int>(), 1);
    EXPECT_EQ(saved("booster", "player")["player_boosters"], json({0, 0, 0}));
    EXPECT_EQ(saved("booster", "chat.kestel_save")["levels"]["0"][0], 1);
}

// A special offer still open from an earlier start whose pop-up was lost (a restart while it showed):
// the bot meets it behind the level tab's offer button on its way to the first stars and buys it there,
// once, as from the pop-up: the offer's coins paid and the offer closed.
TEST_F(Playthrough, AnOfferWhosePopUpWasLostIsBoughtFromTheLevelTabsButton) {
    fs::create_directories(dir_ / "offer");
    std::ofstream(dir_ / "offer" / "special") << json{{"special_offer_number", 15}}.dump();
    const json r = play("offer", "--ending TFT --frames 43000");
    ASSERT_TRUE(r.is_object()) << log("offer");
    EXPECT_EQ(r["pop_up_taps"].value("Buy", 0), 1) << r["pop_up_taps"].dump();
    const json special = saved("offer", "special");
    EXPECT_FALSE(special.contains("special_offer_number") && special["special_offer_number"] == 15)
        << special.dump();
    EXPECT_EQ(saved("offer", "game_statistic")["in_app_is_paying_player"], true);
    EXPECT_GE(saved("offer", "player")["player_coins"].get<int>(), 50);
}

// A start while the lives shop's advert row still counts its cooldown down (the clock not two hours past
// the advert watched before): the bot opens the shop once, reads the row, and closes it without a tap.
TEST_F(Playthrough, TheAdvertRowInItsCooldownIsReadAndLeft) {
    fs::create_directories(dir_ / "cooldown");
    // 2025-03-10 21:36, an hour and a half past the run's clock.
    std::ofstream(dir_ / "cooldown" / "chat.kestel_save")
        << json{{"live_ads_cooldown_timer", 45726.9}}.dump();
    const json r = play("cooldown", "--ending TFT --frames 43000");
    ASSERT_TRUE(r.is_object()) << log("cooldown");
    EXPECT_EQ(r["advert_rows_waiting"], 1);
    EXPECT_GE(r["levels_won"].get<int>(), 1);
    EXPECT_EQ(saved("cooldown", "chat.kestel_save")["live_ads_cooldown_timer"], 45726.9);
}

// A start past the first one (its main save there) has no day to wait: the bot turns the wheel from its
// red dot, for an advert with the consent before it, and the prize it stopped on is paid once, the
// wheel then waiting a day. The consent declined is kept; an advert closed early pays nothing and
// the wheel takes another turn, whose advert runs to its end.
TEST_F(Playthrough, TheWheelTurnsOnceForAnAdvertWatchedToItsEnd) {
    struct Case {
        const char* save;
        const char* arguments;
        int accepted, declined, asked, closed_early;
    };
    const Case cases[] = {
        {"wheel", "", 1, 0, 1, 0},
        {"wheel_declined", "--advert-consent no", 0, 1, 1, 0},
        {"wheel_closed_early", "--advert-close-after 300", 1, 0, 2, 1},
    };
    for (const Case& c : cases) {
        fs::create_directories(dir_ / c.save);
        std::ofstream(dir_ / c.save / "chat.kestel_save") << "{}";
        std::ofstream(dir_ / c.save / "player") << json{{"player_coins", 30}}.dump();
        const json r = play(c.save, std::string("--ending TFT --frames 5000 ") + c.arguments);
        ASSERT_TRUE(r.is_object()) << log(c.save);
        EXPECT_EQ(r["wheel_visits"], 1) << c.save;
        EXPECT_EQ(r["wheel_turns"], 1) << c.save;
        EXPECT_EQ(r["consents_accepted"], c.accepted) << c.save;
        EXPECT_EQ(r["consents_declined"], c.declined) << c.save;
        EXPECT_EQ(r["adverts_asked"], c.asked) << c.save;
        EXPECT_EQ(r["adverts_shown"], c.asked) << c.save;
        EXPECT_EQ(r["adverts_watched"], 1) << c.save;
        EXPECT_EQ(r["adverts_closed_early"], c.closed_early) << c.save;
        EXPECT_EQ(saved(c.save, "settings")["is_gdpr_allowed"], c.accepted == 1) << c.save;
        // Sectors 0 and 2 pay two coins and one; the others a booster or a life.
        const int prize = r["wheel_prize"].get<int>();
        ASSERT_GE(prize, 0) << c.save;
        ASSERT_LT(prize, 6) << c.save;
        const double coins = prize == 0 ? 32 : prize == 2 ? 31 : 30;
        EXPECT_EQ(saved(c.save, "player")["player_coins"].get<double>(), coins) << c.save;
        EXPECT_TRUE(saved(c.save, "chat.kestel_save")["reward_cooldown_timer"].is_number()) << c.save;
    }
}

}  // namespace
