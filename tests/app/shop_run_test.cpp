// The coin shop in the real game, run headless by tolvane-run: the header's coin button, a pack's row,
// the desktop store's confirm screen, the grant and its OK; a cancel that changes nothing; and a run
// cut between the confirm and the grant, whose purchase the next launch grants once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Port taps: the Internet tab, the header's coins, the 250-coin row, Confirm (or Cancel), then OK.
constexpr const char* open_row = R"({"frame": 100, "event": "tap", "x": 210, "y": 716}
{"frame": 150, "event": "tap", "x": 383, "y": 63}
{"frame": 240, "event": "tap", "x": 200, "y": 527}
)";
// Each piece ends in a newline, so pieces can be joined into one JSON Lines input. Confirm and
// cancel both tap at frame 340, so a run takes one or the other after open_row.
constexpr const char* confirm = R"({"frame": 340, "event": "tap", "x": 210, "y": 450}
)";
constexpr const char* cancel = R"({"frame": 340, "event": "tap", "x": 210, "y": 497}
)";
constexpr const char* ok = R"({"frame": 520, "event": "tap", "x": 210, "y": 455}
)";

// Each test has its own temporary folder, but the runs within a test share its save folder, so a
// second run() acts as the next launch on what the first one saved.
class ShopRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tolvane_shop_run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "save");
        write("save/settings", R"({"language":0})");
        write("save/chat.kestel_save",
              R"({"current_player":2,"plot":[{"tab":"Sara_Richard","track":62,"last_message_time":45724.5,)"
              R"("messages":[43,44,46,47,53,55]}]})");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Returns the raw status from std::system, which is 0 when the program exits with 0. The input
    // and the log are replaced on each call; the save folder is kept.
    int run(int frames, const std::string& input) {
        write("input.jsonl", input);
        const std::string command = std::string("'") + TOLVANE_RUN_PATH + "' --save '" + (dir_ / "save").string() +
                                    "' --os other --clock '2025-03-10 20:00:00' --frames " + std::to_string(frames) +
                                    " --input '" + (dir_ / "input.jsonl").string() + "' > '" +
                                    (dir_ / "run.log").string() + "' 2>&1";
        return std::system(command.c_str());
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // command reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    // A missing or malformed file gives a discarded value instead of an exception, so callers test
    // is_object() first where the file may be absent.
    nlohmann::json read(const std::string& name) {
        std::ifstream in(dir_ / "save" / name);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
    // Falls back to 30, the balance the tests expect before a purchase, when nothing has been
    // saved yet.
    double coins() {
        const nlohmann::json player = read("player");
        return player.is_object() ? player.value("player_coins", 30.0) : 30.0;
    }
    std::size_t granted() {
        const nlohmann::json player = read("player");
        return player.is_object() && player.contains("player_store_transactions")
                   ? player["player_store_transactions"].size()
                   : 0;
    }
    // A missing or empty ledger counts as not finished, so true means at least one transaction
    // exists.
    bool all_finished() {
        const nlohmann::json ledger = read("store_ledger.json");
        if (!ledger.is_object() || !ledger["transactions"].is_array() || ledger["transactions"].empty())
            return false;
        for (const nlohmann::json& t : ledger["transactions"])
            if (t.value("finished", false) != true)
                return false;
        return true;
    }

    fs::path dir_;
};

TEST_F(ShopRun, APackConfirmedOnTheStoreScreenIsGrantedOnceAndSaved) {
    ASSERT_EQ(run(640, std::string(open_row) + confirm + ok), 0);
    // 30 coins at the start plus the pack's 250.
    EXPECT_EQ(coins(), 280);
    EXPECT_EQ(granted(), 1u);
    EXPECT_TRUE(all_finished());
    EXPECT_EQ(read("game_statistic").value("in_app_is_paying_player", false), true);
}

TEST_F(ShopRun, ACancelOnTheStoreScreenChangesNothing) {
    ASSERT_EQ(run(520, std::string(open_row) + cancel), 0);
    EXPECT_EQ(coins(), 30);
    EXPECT_EQ(granted(), 0u);
    EXPECT_FALSE(fs::exists(dir_ / "save" / "store_ledger.json"));
    // value() throws on anything but an object, hence the is_object() check below.
    const nlohmann::json statistic = read("game_statistic");
    EXPECT_FALSE(statistic.is_object() && statistic.value("in_app_is_paying_player", false));
}

TEST_F(ShopRun, ARunCutBetweenTheConfirmAndTheGrantIsGrantedOnceAtTheNextLaunch) {
    // The store answers 30 frames after the confirm: the run ends 10 frames after it.
    ASSERT_EQ(run(351, std::string(open_row) + confirm), 0);
    EXPECT_EQ(coins(), 30);
    EXPECT_FALSE(all_finished());
    // With no taps in this run, the coins can come only from the purchase the first run left
    // behind.
    ASSERT_EQ(run(300, ""), 0);
    EXPECT_EQ(coins(), 280);
    EXPECT_TRUE(all_finished());
    // A third launch finds the transaction finished; granting it again would give 280 + 250 = 530.
    ASSERT_EQ(run(300, ""), 0);
    EXPECT_EQ(coins(), 280) << "never 530";
    EXPECT_EQ(granted(), 1u);
}

}  // namespace
