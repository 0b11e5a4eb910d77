// The real game, run headless by tolvane-run, on each save file damaged in the ways a phone can damage
// it or a player can edit it: every launch, and the launch after it, runs to its last frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "core/save_files.h"
#include "services/notification_schedule.h"
#include "support/headless_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tolvane::SaveKey;
using tolvane::SaveType;

// Past the frame (between 60 and 120) where a launch with a main save reads every save file.
constexpr int frames = 120;

// The file's document with a value for each key of the catalogue, nested keys under their parent.
json catalogue_document(std::string_view file, const std::function<json(const SaveKey&)>& value_of) {
    json document = json::object();
    for (const SaveKey* key : tolvane::save_keys_all()) {
        if (key->file != file)
            continue;
        json& holder = key->parent.empty() ? document : document[std::string(key->parent)];
        holder[std::string(key->key)] = value_of(*key);
    }
    return document;
}

json default_of(const SaveKey& key) {
    if (key.default_json.empty())
        return key.type == SaveType::array ? json::array() : json::object();
    return json::parse(key.default_json);
}

// A value of another type than the key's.
json wrong_type_of(const SaveKey& key) {
    switch (key.type) {
        case SaveType::number:
            return "7";
        case SaveType::boolean:
            return 1;
        case SaveType::text:
            return 7;
        case SaveType::array:
            return json{{"tab", 7}};
        case SaveType::object:
            return json::array({1});
        case SaveType::date_time:
            return "yesterday";
        case SaveType::message_ref:
            return json{{"tab", 7}};
    }
    return nullptr;
}

// A value of the key's shape holding what does not belong there: numbers far out of any range, rows and
// members of the wrong types.
json wrong_inside_of(const SaveKey& key) {
    switch (key.type) {
        case SaveType::number:
            return 1e300;
        case SaveType::boolean:
            return -1e300;
        case SaveType::text:
            return json::array({"x"});
        case SaveType::array:
            return json::array(
                {json{{"tab", 7}, {"track", "x"}, {"messages", "m"}, {"last_message_time", "t"}}, "row",
                 1e300, nullptr, json::array({1e300, "x"})});
        case SaveType::object:
            return json{{"0_0", 1e300}, {"1_1", "x"}, {"Michael", "y"}, {"Tell_FBI", json::array()}};
        case SaveType::date_time:
            return -1e300;
        case SaveType::message_ref:
            return json::array({7, "x"});
    }
    return nullptr;
}

std::string damaged_text(std::string_view file, const std::string& damage) {
    const std::string valid = catalogue_document(file, default_of).dump();
    if (damage == "truncated")
        return valid.substr(0, valid.size() / 2);
    if (damage == "garbage") {
        std::mt19937 random(7);
        std::string bytes(700, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        return bytes;
    }
    if (damage == "zeros")
        return std::string(4096, '\0');
    if (damage == "empty")
        return "";
    if (damage == "array")
        return json::array({catalogue_document(file, default_of)}).dump();
    if (damage == "wrong_types" || damage == "wrong_inside") {
        json document = catalogue_document(file, damage == "wrong_types" ? wrong_type_of : wrong_inside_of);
        // The keys the catalogue lists by their pattern: tutorial steps and per-level statistics.
        if (file == tolvane::save_file_tutorial)
            document[std::string(tolvane::save_parent_tutorial_steps)] =
                damage == "wrong_types" ? json(5) : json{{"0", "yes"}, {"1", 1e300}};
        if (file == tolvane::save_file_game_statistic)
            document[tolvane::game_statistic_level_key(1, 1)] =
                damage == "wrong_types" ? json("x") : json::array({1e300, "x", nullptr});
        return document.dump();
    }
    if (damage == "deep")
        return "{\"k\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    ADD_FAILURE() << "no damage named " << damage;
    return "";
}

class DamagedSave : public tolvane::test::HeadlessRunTest,
                    public ::testing::WithParamInterface<std::string_view> {
  protected:
    // A save area of a game under way: every file valid, the main save with a chat.
    void saves_prepare() {
        fs::remove_all(dir_ / "save");
        fs::create_directories(dir_ / "save");
        for (std::string_view file : tolvane::save_files_all) {
            json document = catalogue_document(file, default_of);
            if (file == tolvane::save_file_main)
                document["plot"] =
                    json::array({{{"tab", "Sara_Richard"}, {"track", -43.01}, {"messages", json::array()}}});
            write(std::string(file), document.dump());
        }
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "save" / name, std::ios::binary) << text;
    }
    // Runs tolvane-run on the save area; true when it ran to its last frame.
    bool launch(std::string& log) {
        const int status = run("--frames " + std::to_string(frames));
        log = HeadlessRunTest::log();
        return status == 0 &&
               log.find("tolvane-run: " + std::to_string(frames) + " frames") != std::string::npos;
    }
};

TEST_P(DamagedSave, EveryLaunchRunsToItsLastFrame) {
    const std::string_view file = GetParam();
    for (const std::string damage :
         {"truncated", "garbage", "zeros", "empty", "array", "wrong_types", "wrong_inside", "deep"}) {
        SCOPED_TRACE(std::string(file) + " " + damage);
        saves_prepare();
        write(std::string(file), damaged_text(file, damage));
        for (int launch_number = 1; launch_number <= 2; ++launch_number) {
            std::string log;
            EXPECT_TRUE(launch(log)) << "launch " << launch_number << ":\n"
                                     << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
        }
    }
}

// What lies beside the save files: the analytics database, the notification schedule and a restore of
// the save files that a crash cut short, each damaged; every launch runs to its end and the save files
// stay readable.
class DamagedBeside : public DamagedSave {};

TEST_F(DamagedBeside, TheDatabasesAndAnInterruptedRestoreNeverStopALaunch) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool schedule = false;  // the notification schedule, opened within the launch's frames
    };
    const Case cases[] = {
        {"analytics garbage",
         [&] { write("analytics.sqlite", damaged_text(tolvane::save_file_main, "garbage")); }},
        {"analytics truncated", [&] { write("analytics.sqlite", "SQLite format 3"); }},
        {"notifications garbage",
         [&] { write("notifications.sqlite", damaged_text(tolvane::save_file_main, "garbage")); },
         true},
        {"notifications truncated", [&] { write("notifications.sqlite", "SQLite format 3"); }, true},
        {"staged, not committed",
         [&] {
             fs::create_directories(dir_ / "save/.restore/incoming");
             write(".restore/incoming/chat.kestel_save", "{\"plot\":");
         }},
        {"committed, a file missing",
         [&] {
             fs::create_directories(dir_ / "save/.restore/committed");
             write(
                 ".restore/committed/.manifest",
                 R"({"previous":1,"files":["chat.kestel_save","settings"],"present":["chat.kestel_save","settings"]})");
             write(".restore/committed/settings", "{}");
         }},
        {"committed, no manifest", [&] { fs::create_directories(dir_ / "save/.restore/committed"); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        saves_prepare();
        row.damage();
        for (int launch_number = 1; launch_number <= 2; ++launch_number) {
            std::string log;
            EXPECT_TRUE(launch(log)) << "launch " << launch_number << ":\n"
                                     << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
        }
        if (row.schedule) {
            // The first launch kept the damaged file aside and scheduled anew; the second found it whole.
            EXPECT_TRUE(fs::exists(dir_ / "save/notifications.sqlite.corrupt.1"));
            EXPECT_FALSE(fs::exists(dir_ / "save/notifications.sqlite.corrupt.2"));
            EXPECT_FALSE(tolvane::NotificationSchedule(dir_ / "save/notifications.sqlite").unshown().empty());
        }
        EXPECT_FALSE(fs::exists(dir_ / "save/.restore/incoming"));
        EXPECT_FALSE(fs::exists(dir_ / "save/.restore/committed"));
        EXPECT_TRUE(fs::exists(dir_ / "save/chat.kestel_save"));
    }
}

std::string test_name(const ::testing::TestParamInfo<std::string_view>& info) {
    std::string name(info.param);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(SaveFiles, DamagedSave, ::testing::ValuesIn(tolvane::save_files_all), test_name);

}  // namespace
