/*
 * Exercises the JSON minifier and the store of save files down to the bytes on disk. The store
 * tests plant raw text in a save folder, call the store, and compare both its answers and the
 * file's contents, so a wrong answer and a wrong write show up separately. Injected faults,
 * withdrawn permissions and captured stderr cover the failure paths. The last tests turn on
 * coalescing, where a set is held in memory, file_store_end_frame hands it to a writer thread and
 * file_store_flush waits until it is on disk; reads must give the newest value at each of these
 * stages.
 */
#include "core/file_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "engine/data/files.h"
#include "support/save_dir.h"
#include "support/unprivileged.h"

using namespace tolvane;
using nlohmann::json;

namespace {

TEST(JsonMinifying, DropsSpacesAndTrailingZerosOutsideStrings) {
    // Zeros go only after a decimal point, and the point goes with them when nothing is left
    // behind it: 30.000000 becomes 30, 2.500 becomes 2.5, but 100 and 1.05 stay. An exponent ends
    // the fraction, so 1.50e+10 becomes 1.5e+10. In the fourth row "s" holds one escaped
    // backslash; taking its closing quote for an escaped one would leave the scan inside the
    // string and the 1.0 after it untouched.
    const std::pair<std::string, std::string> cases[] = {
        {R"({ "a": 1.500000, "b": "x  0.50 y", "c": [ 30.000000 , 2.500, 1.05, 100, 0.0 ] })",
         R"({"a":1.5,"b":"x  0.50 y","c":[30,2.5,1.05,100,0]})"},
        {"{\n\t\"k\" :\r\n true\n}\n", R"({"k":true})"},
        {R"({"e":1.50e+10,"f":2.0E-05,"g":-3.10})", R"({"e":1.5e+10,"f":2E-05,"g":-3.1})"},
        {R"({"q":"say \"1.0 0\"  ok","s":"\\","n":1.0})", R"({"q":"say \"1.0 0\"  ok","s":"\\","n":1})"},
        {R"({"key 1.0":"v"})", R"({"key 1.0":"v"})"},
        // An escape across the point where the string scan changes its method.
        {R"({"s":"01234567890123456789012\"x  y 1.0\\" , "n" : 1.0})",
         R"({"s":"01234567890123456789012\"x  y 1.0\\","n":1})"},
        {R"({"я":"ё  ж", "n" : 7.250})", R"({"я":"ё  ж","n":7.25})"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(json_minifying(input), expected) << input;
}

TEST(JsonMinifying, ReturnsMinifiedInputItselfWithoutCopying) {
    const std::string text = R"({"a":1.5,"b":[1,2,3],"s":"two  spaces 0.50","e":1e+20})";
    const std::string_view result = json_minifying(text);
    // Equal data pointers prove that the result is a view of the caller's own text, which
    // therefore has to outlive it. The zeros in 0.50 sit inside a string and the one in 1e+20
    // belongs to an exponent, so there is nothing to strip.
    EXPECT_EQ(result.data(), text.data());
    EXPECT_EQ(result, text);
}

TEST(JsonMinifying, GrowsItsBufferForLargeInput) {
    std::string big = "[";
    for (int i = 0; i < 5000; ++i)
        big += (i ? ", " : " ") + std::to_string(i) + ".50";
    big += " ]";
    const std::string result(json_minifying(big));
    EXPECT_EQ(json::parse(result).size(), 5000u);
    EXPECT_EQ(result.find(' '), std::string::npos);
    EXPECT_EQ(json::parse(result)[4999], 4999.5);
}

TEST(JsonMinifying, RandomDocumentsKeepTheirValues) {
    std::mt19937 random(11);
    auto make = [&](auto& self, int depth) -> json {
        // From depth 4 on, only the four scalar cases can be drawn, which bounds the nesting. The
        // lambda receives itself as a parameter because it has no name of its own to call.
        switch (depth > 3 ? random() % 4 : random() % 6) {
            case 0:
                return static_cast<double>(random() % 100000) / 100.0;
            case 1: {
                // The pieces are what would mislead a scan that lost its place in a string:
                // spaces, zeros, points, backslashes and quotes. dump() escapes them once more, so
                // two backslashes become four in the text. The modulus 9 below has to match the
                // number of pieces.
                static const char* const pieces[] = {" ", "a", "0", ".", "1", "\\\\", "\\\"", "ж", "  0.50"};
                std::string text;
                for (int k = random() % 6; k > 0; --k)
                    text += pieces[random() % 9];
                return text;
            }
            case 2:
                return random() % 2 == 0;
            case 3:
                return nullptr;
            case 4: {
                json array = json::array();
                for (int i = random() % 5; i > 0; --i)
                    array.push_back(self(self, depth + 1));
                return array;
            }
            default: {
                json object = json::object();
                for (int i = random() % 5; i > 0; --i)
                    object["k " + std::to_string(i) + ".0"] = self(self, depth + 1);
                return object;
            }
        }
    };
    for (int round = 0; round < 300; ++round) {
        const json value = make(make, 0);
        const std::string pretty = value.dump(static_cast<int>(round % 5));
        const std::string minified(json_minifying(pretty));
        // The JSON library compares 123 and 123.0 as equal, so dropping a zero fraction does not
        // count as a change of value.
        EXPECT_EQ(json::parse(minified), value) << pretty;
        EXPECT_LE(minified.size(), value.dump().size()) << pretty;
        EXPECT_EQ(json_minifying(minified), minified);
    }
}

class FileStoreTest : public SaveDirTest {};

TEST_F(FileStoreTest, MissingEmptyDamagedAndNotFoundFilesGiveTheDefault) {
    // Each read of the key with the default 1 meets a different state of the file: missing,
    // without the key, cut off, the bare text not_found, empty, and a list at the root. An
    // exception would fail the test just as a wrong value would.
    EXPECT_EQ(file_get_value("settings", "sound", 1), 1);
    put("settings", "{}");
    EXPECT_EQ(file_get_value("settings", "sound", 1), 1);
    put("settings", "{\"sound\": 0,");
    EXPECT_EQ(file_get_value("settings", "sound", 1), 1);
    put("settings", "not_found");
    EXPECT_EQ(file_get_value("settings", "sound", 1), 1);
    // A missing file is reported by this same text, so a file that holds it cannot be told from
    // one that is not there.
    EXPECT_EQ(json_load_from_file("settings"), "not_found");
    put("settings", "");
    EXPECT_EQ(file_get_value("settings", "sound", 1), 1);
    put("settings", "[1,2]");
    EXPECT_EQ(file_get_value("settings", "sound", 1), 1);
    // Valid JSON is not enough: a root that is not an object decodes to null.
    EXPECT_TRUE(json_decode_to_database("settings").is_null());
    EXPECT_EQ(json_load_from_file("missing"), "not_found");
    // A name that climbs out of the save folder is answered like a missing file.
    EXPECT_EQ(json_load_from_file("../outside"), "not_found");
}

TEST_F(FileStoreTest, WritesKeepOtherKeysAndAreMinified) {
    EXPECT_EQ(file_set_value("player", "player_coins", 30.0), 30.0);
    EXPECT_EQ(contents("player"), R"({"player_coins":30})");
    file_set_value("player", "player_lives", 4.5);
    file_set_value("player", "name", "Анна  Б");
    EXPECT_EQ(file_get_value("player", "player_coins", 0), 30);
    EXPECT_EQ(file_get_value("player", "player_lives", 0), 4.5);
    EXPECT_EQ(file_get_value("player", "name", ""), "Анна  Б");
    EXPECT_EQ(contents("player").find('\n'), std::string::npos);
    EXPECT_EQ(json_load_from_file("player"), contents("player"));
}

TEST_F(FileStoreTest, StoredNullReadsAsUndefinedNotTheDefault) {
    // undefined is stored as a JSON null under the key. Whether the key exists decides about the
    // default, so a caller that stores undefined gets null back and has to handle it.
    file_set_value("player", "first_install_build_date", undefined);
    EXPECT_TRUE(file_get_value("player", "first_install_build_date", 45129.5).is_null());
    EXPECT_EQ(file_get_value("player", "other", 45129.5), 45129.5);
}

TEST_F(FileStoreTest, ListAndMapFlags) {
    file_set_value("f", "list", json::array({json{{"a", 1}}, json{{"b", 2}}}));
    file_set_value("f", "number", 3);
    file_set_value("f", "map", json{{"x", true}});
    // The fourth argument demands a list and the fifth a map; a value of another kind gives the
    // default. With both set, a list comes back with its objects turned into JSON text, while the
    // map flag alone refuses a list.
    EXPECT_EQ(file_get_value("f", "number", "d", true), "d");
    EXPECT_EQ(file_get_value("f", "list", "d", true), json::array({json{{"a", 1}}, json{{"b", 2}}}));
    EXPECT_EQ(file_get_value("f", "list", "d", true, true), json::array({R"({"a":1})", R"({"b":2})"}));
    EXPECT_EQ(file_get_value("f", "map", "d", false, true), json({{"x", true}}));
    EXPECT_EQ(file_get_value("f", "list", "d", false, true), "d");
    file_set_value("f", "copy", json{{"y", 1}}, true);
    EXPECT_EQ(file_get_value("f", "copy", "d", false, true), json({{"y", 1}}));
}

TEST_F(FileStoreTest, NestedPathsNameNumbersByTheirText) {
    EXPECT_EQ(dots_get_nested_value(json::array({"tutorial", 3}), false), false);
    // The setter returns its value. The number 3 turns into the key "3", so both spellings reach
    // the same entry.
    EXPECT_EQ(dots_set_nested_value(json::array({"tutorial", 3}), true), true);
    EXPECT_EQ(dots_get_nested_value(json::array({"tutorial", "3"}), false), true);
    dots_set_nested_value(json::array({"interface_tutorial"}), 2);
    EXPECT_EQ(file_get_value("tutorial", "interface_tutorial", noone), 2);
    // Both paths end in the file tutorial: the longer path keeps its first step as a key inside
    // it, and the path of one step becomes a key beside that. The library sorts object keys, hence
    // the order.
    EXPECT_EQ(contents("tutorial"), R"({"interface_tutorial":2,"tutorial":{"3":true}})");

    save_set_nested_value(json::array({"map", "opened_map"}), undefined);
    // The stored null counts as found; a path whose last or first step is missing gives the
    // default.
    EXPECT_TRUE(save_get_nested_value(json::array({"map", "opened_map"}), "none").is_null());
    EXPECT_EQ(save_get_nested_value(json::array({"map", "finished_action_index"}), -1), -1);
    EXPECT_EQ(save_get_nested_value(json::array({"levels_lock", "stars_goal"}), 0), 0);
    save_set_nested_value(json::array({"levels_lock", "plot_blocker_stars"}), json::array({"tab", 4}));
    EXPECT_EQ(save_get_nested_value(json::array({"levels_lock", "plot_blocker_stars"}), 0, true),
              json::array({"tab", 4}));
    EXPECT_EQ(save_get_nested_value(json::array({"map", "opened_map"}), 7, true), 7);  // null is not a list
}

TEST_F(FileStoreTest, NestedWriteThroughNonObjectIsRefusedAndFileKept) {
    put("tutorial", R"({"tutorial":5})");
    // The step "tutorial" holds the number 5, which has no members, so the write is dropped. The
    // call still returns the value passed in, so a caller cannot learn of the refusal from the
    // result.
    EXPECT_EQ(dots_set_nested_value(json::array({"tutorial", 1}), true), true);
    EXPECT_EQ(contents("tutorial"), R"({"tutorial":5})");
    EXPECT_EQ(dots_get_nested_value(json::array({"tutorial", 1}), false), false);
}

TEST_F(FileStoreTest, DamagedFileIsKeptAsideBeforeTheFreshWrite) {
    put("settings", "{\"language\":2,\"sound\":0");
    testing::internal::CaptureStderr();
    // The text lacks its closing brace, so nothing in it counts, not even the complete language
    // entry. The write starts from an empty object; language 2 survives in the copy, and the live
    // file answers with the default.
    settings_save_value("vibration", 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("settings.corrupt.1"), std::string::npos) << err;
    EXPECT_EQ(contents("settings.corrupt.1"), "{\"language\":2,\"sound\":0");
    EXPECT_EQ(contents("settings"), R"({"vibration":0})");
    EXPECT_EQ(settings_load_value("language", 0), 0);
}

// Each damage of the same file keeps its own copy, the newest as ".corrupt.1", up to three.
TEST_F(FileStoreTest, RepeatedDamageKeepsTheNewestThreeCopies) {
    testing::internal::CaptureStderr();
    for (int damage = 1; damage <= 4; ++damage) {
        // Each round damages the file that the round before had written properly, so each write
        // has one more copy to keep. After the fourth, copies 1 to 3 hold damages 4, 3 and 2, and
        // damage 1 has dropped off the end.
        put("settings", "{\"damage\":" + std::to_string(damage));
        settings_save_value("vibration", damage);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(contents("settings.corrupt.1"), "{\"damage\":4");
    EXPECT_EQ(contents("settings.corrupt.2"), "{\"damage\":3");
    EXPECT_EQ(contents("settings.corrupt.3"), "{\"damage\":2");
    EXPECT_FALSE(exists("settings.corrupt.4"));
    EXPECT_EQ(contents("settings"), R"({"vibration":4})");
}

// Start-up deletes what interrupted writes left and nothing else, however alike its name.
TEST_F(FileStoreTest, StartDeletesOnlyTheTemporariesOfInterruptedWrites) {
    // A temporary has a leading dot, a name, ".tmp" and exactly six letters or digits. Apart from
    // the plain save, each kept name misses this by one part: five or seven characters, no leading
    // dot, a dash or a dot in the suffix, no name before .tmp, or a place in a subfolder. A looser
    // match would delete files that no interrupted write left.
    const std::string leftovers[] = {".chat.kestel_save.tmpA1b2C3", ".settings.tmp000000", ".x.tmpzzzzzz"};
    const std::string kept[] = {"settings",           ".settings.tmp00000",  ".settings.tmp0000000",
                                "settings.tmpabcdef", ".settings.tmp-abcde", ".settings.tmpabc.de",
                                ".tmpabcdef",         "plot/.x.tmpabcdef"};
    for (const std::string& name : leftovers)
        put(name, "{");
    for (const std::string& name : kept)
        put(name, "{}");
    testing::internal::CaptureStderr();
    file_store_start();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("3"), std::string::npos) << err;
    for (const std::string& name : leftovers)
        EXPECT_FALSE(exists(name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(exists(name)) << name;
    testing::internal::CaptureStderr();
    file_store_start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A save nested deeper than the store takes is damaged, not a crash: the read gives the default and the
// next write keeps the file aside. Nesting up to the limit still reads.
TEST_F(FileStoreTest, SaveNestedTooDeepIsDamaged) {
    const std::string deep = "{\"k\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    put("settings", deep);
    EXPECT_EQ(file_get_value("settings", "k", 1), 1);
    EXPECT_TRUE(json_decode_to_database("settings").is_null());
    testing::internal::CaptureStderr();
    settings_save_value("vibration", 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(contents("settings.corrupt.1"), deep);
    EXPECT_EQ(contents("settings"), R"({"vibration":0})");

    // The object is one level and the lists are 1023 more, 1024 in all.
    const std::string fits = "{\"k\":" + std::string(1023, '[') + std::string(1023, ']') + "}";
    put("settings", fits);
    EXPECT_TRUE(file_get_value("settings", "k", 1).is_array());
}

TEST_F(FileStoreTest, FailedWriteIsReportedAndLeavesTheOldFile) {
    file_set_value("player", "player_coins", 40);
    const std::string before = contents("player");
    // The fault hits the rename step of the next write, so the new text does not take the place of
    // the old file. The call still returns 10, yet the following read gives 40: a value that
    // failed to reach the disk is not kept in memory either.
    engine::files_inject_fault(engine::FileFault::rename);
    testing::internal::CaptureStderr();
    EXPECT_EQ(file_set_value("player", "player_coins", 10), 10);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write save file"), std::string::npos) << err;
    EXPECT_EQ(contents("player"), before);
    EXPECT_EQ(player_get_value("player_coins", 0), 40);
}

TEST_F(FileStoreTest, TrackIsStoredInTheFirstRowOfItsTab) {
    save_set_value("plot",
                   json::array({json{{"tab", "anna"}, {"track", 1}}, json{{"tab", "boris"}, {"track", 2}},
                                json{{"tab", "anna"}, {"track", 9}}}));
    // Two rows carry the tab anna. The first match is the one that counts, so row 0 changes from 1
    // to -43.02 and row 2 keeps 9.
    game_save_track_by_tab_name("anna", -43.02);
    const json plot = save_get_value("plot", json::array(), true);
    EXPECT_EQ(plot[0]["track"], -43.02);
    EXPECT_EQ(plot[1]["track"], 2);
    EXPECT_EQ(plot[2]["track"], 9);

    const std::string before = contents("chat.kestel_save");
    game_save_track_by_tab_name("nobody", 5);
    EXPECT_EQ(contents("chat.kestel_save"), before);
}

TEST_F(FileStoreTest, TrackWithoutPlotListIsAnErrorAndLeavesTheSave) {
    save_set_value("current_player", 1);
    const std::string before = contents("chat.kestel_save");
    testing::internal::CaptureStderr();
    // The save exists but has no plot list, so the call reports an error and writes nothing.
    // Without any save at all it must not create one either.
    game_save_track_by_tab_name("anna", 3);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("plot does not exist!"), std::string::npos);
    EXPECT_EQ(contents("chat.kestel_save"), before);
    std::filesystem::remove(dir_ / "chat.kestel_save");
    testing::internal::CaptureStderr();
    game_save_track_by_tab_name("anna", 3);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(exists("chat.kestel_save"));
}

TEST_F(FileStoreTest, RefusedWriteLeavesADamagedFileInPlace) {
    put("chat.kestel_save", "{\"plot\":[");
    testing::internal::CaptureStderr();
    // The damaged save offers no plot list, so the call gives up before it writes. A damaged file
    // is moved aside by a write that goes ahead, not by the attempt, and so no copy appears here.
    game_save_track_by_tab_name("anna", 3);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(contents("chat.kestel_save"), "{\"plot\":[");
    EXPECT_FALSE(exists("chat.kestel_save.corrupt.1"));
}

TEST_F(FileStoreTest, PlainTextReadAndWrite) {
    EXPECT_EQ(file_text_read("music"), "");
    // Text goes out and comes back byte for byte, final newline included, without minifying. A
    // missing file reads as empty text, and an absolute path is refused with false.
    EXPECT_TRUE(file_text_write("music", "{\"current_music\":\"x\"}\n"));
    EXPECT_EQ(file_text_read("music"), "{\"current_music\":\"x\"}\n");
    EXPECT_FALSE(file_text_write("/etc/x", "no"));
}

TEST_F(FileStoreTest, ReadsFallBackToTheDataFolder) {
    const auto data = dir_ / "data";
    std::filesystem::create_directories(data / "plot");
    std::ofstream(data / "plot" / "kestel.quelt") << "{\n  \"tabs\": [\"a\"]\n}\n";
    setenv("TOLVANE_DATA_DIR", data.c_str(), 1);
    EXPECT_EQ(json_decode_to_database("plot/kestel.quelt"), json({{"tabs", {"a"}}}));
    EXPECT_EQ(json_load_from_file("plot/kestel.quelt"), "{  \"tabs\": [\"a\"]}");
    // A data folder of a save's name ("music" holds the tracks) is no file: the save reads as missing,
    // with no error line.
    std::filesystem::create_directories(data / "music");
    testing::internal::CaptureStderr();
    EXPECT_EQ(file_get_value("music", "current_music", "none"), "none");
    EXPECT_EQ(json_load_from_file("music"), "not_found");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The environment belongs to the whole process; left set, it would make missing saves in later
    // tests fall back to this folder.
    unsetenv("TOLVANE_DATA_DIR");
}

TEST_F(FileStoreTest, LogWritesKeyNotesOnlyInDebugMode) {
    testing::internal::CaptureStdout();
    file_get_value("settings", "sound", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    debug_is_debug_mode = true;
    testing::internal::CaptureStdout();
    file_get_value("settings", "sound", 1);
    const std::string out = testing::internal::GetCapturedStdout();
    debug_is_debug_mode = false;
    EXPECT_NE(out.find("file_get_value:"), std::string::npos) << out;
    EXPECT_NE(out.find(" -> sound::Файл не существует! Возвращаю дефолтное значение::1.000000::"),
              std::string::npos)
        << out;
}

// Same value and same kind of number, as a fresh parse of the file would give.
bool same_as_parsed(const json& a, const json& b) {
    // The library treats 2 and 2.0 as equal, so kinds are compared first; otherwise a kept double
    // would pass for the integer that a parse of the file gives.
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        // Objects are sorted by key, so equal ones meet the same key at each step; the size check
        // above keeps the second iterator from running past its end.
        for (auto it = a.begin(), other = b.begin(); it != a.end(); ++it, ++other)
            if (it.key() != other.key() || !same_as_parsed(*it, *other))
                return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!same_as_parsed(a[i], b[i]))
                return false;
        return true;
    }
    // NaN differs even from itself, so two of them are matched by hand.
    return a == b || (a.is_number_float() && std::isnan(a.get<double>()) && std::isnan(b.get<double>()));
}

// Each write must produce the minified dump byte for byte, and the next write must start from exactly
// what parsing the file gives (the store reuses the document it wrote).
TEST_F(FileStoreTest, WritesAreTheMinifiedDumpAndTheNextWriteSeesTheParsedFile) {
    // Several of these do not come back as they went in: 2.0 is written as 2 and parses as an
    // integer, NaN and infinity are dumped as null, and broken UTF-8 turns into replacement
    // characters. A store that keeps the document it wrote has to make the same changes to it.
    const json values[] = {2.0,
                           -0.0,
                           30.5,
                           -3.1,
                           43.02,
                           1e15,
                           1e16,
                           1e20,
                           1.5e-7,
                           -2.5e-300,
                           45129.483006009876,
                           1e21,
                           1e23,  // the library writes 9.999999999999999e+22, not the shortest form
                           -8.481620698703041e+18,
                           0.1 + 0.2,
                           1e-5,
                           5e-324,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           5,
                           -5,
                           std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::uint64_t>::max(),
                           true,
                           nullptr,
                           "plain",
                           "Где ты была? 🙂",
                           "tab\tquote\"back\\slash\nnul\x01 del\x7f",
                           "bad \xff byte",
                           "cut \xd0",
                           "surrogate \xed\xa0\x80",
                           "overlong \xc0\xaf",
                           "too big \xf4\x90\x80\x80",
                           json::array({1.0, json::object({{"k\"ey", 0.5}, {"я", json::array()}}), "x"}),
                           json::object({{"bad key \xfe", 1}}),
                           json::object()};
    json expected = json::object();
    for (const json& value : values) {
        SCOPED_TRACE(value.dump(-1, ' ', false, json::error_handler_t::replace));
        file_set_value("f", "k", value);
        expected["k"] = value;
        const std::string text = contents("f");
        EXPECT_EQ(text, json_minifying(expected.dump(-1, ' ', false, json::error_handler_t::replace)));
        bool called = false;
        // The update shows the document the next write would start from, and returning false keeps
        // the file as it is. The flag proves that the callback ran; without it, a skipped call
        // would pass unchecked.
        file_update("f", [&](json& root) {
            called = true;
            EXPECT_TRUE(same_as_parsed(root, json::parse(text)))
                << root.dump(-1, ' ', false, json::error_handler_t::replace);
            return false;
        });
        EXPECT_TRUE(called);
    }
}

// A write that sets one key copies the text the last write gave the others: after every kind of change
// in between, held or not, the file is still the minified dump of what it should hold.
TEST_F(FileStoreTest, KeysLeftAloneKeepTheirTextOnlyWhileTheyAreUnchanged) {
    json expected = {
        {"a", 1.5}, {"m", {{"n", 1}}}, {"plot", json::array({json::object({{"track", 2.25}})})}, {"z", "я"}};
    put("f", expected.dump());
    auto set = [&](const std::string& key, const json& value) {
        file_set_value("f", key, value);
        expected[key] = value;
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"a key set", [&] { set("a", 2.5); }},
        {"another key set", [&] { set("b", json::array({0.5, "x"})); }},
        {"a member changed by an update",
         [&] {
             // The callback edits the document in place and returns no word of which key changed,
             // so the text kept for "plot" has to be given up.
             file_update("f", [](json& root) {
                 root["plot"][0]["track"] = 3.75;
                 return true;
             });
             expected["plot"][0]["track"] = 3.75;
         }},
        {"a nested value set",
         [&] {
             file_set_nested_value("f", json::array({"m", "n"}), 4.5);
             expected["m"]["n"] = 4.5;
         }},
        {"a member removed",
         [&] {
             file_update("f", [](json& root) {
                 root.erase("z");
                 return true;
             });
             expected.erase("z");
         }},
        {"the file rewritten outside the store",
         [&] {
             // The texts the store kept do not belong to this file any more, and keys such as "m"
             // and "b" have to disappear with them.
             put("f", R"({"a":9,"plot":[],"z":"new"})");
             expected = json::parse(R"({"a":9,"plot":[],"z":"new"})");
         }},
        {"held in a frame: keys set, a member updated, a key set again",
         [&] {
             file_store_coalesce_writes(true);
             set("a", 10);
             file_update("f", [](json& root) {
                 root["plot"] = json::array({7.5});
                 return true;
             });
             expected["plot"] = json::array({7.5});
             set("a", 11);
             set("c", true);
             file_store_coalesce_writes(false);
         }},
        {"held in a frame: keys set only",
         [&] {
             file_store_coalesce_writes(true);
             set("z", "old");
             set("a", 12);
             file_store_coalesce_writes(false);
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        set("k", name);  // each step ends with a write that copies what it can
        // A text copied after its value changed would show up here: when track has become 3.75, a
        // copied "plot" would still say 2.25.
        EXPECT_EQ(contents("f"), json_minifying(expected.dump())) << name;
        EXPECT_EQ(json_decode_to_database("f"), expected) << name;
    }
}

TEST_F(FileStoreTest, ChangesMadeOutsideTheStoreBetweenWritesAreSeen) {
    file_set_value("player", "a", 1);
    put("player", R"({"a":7})");  // same size, same file, moments later
    file_set_value("player", "b", 2);
    EXPECT_EQ(contents("player"), R"({"a":7,"b":2})");

    EXPECT_TRUE(file_text_write("player", R"({"c":3})"));
    file_set_value("player", "d", 4);
    EXPECT_EQ(contents("player"), R"({"c":3,"d":4})");

    // With the file gone, the next write starts empty: the keys c and d must not return from the
    // document kept in memory.
    std::filesystem::remove(dir_ / "player");
    file_set_value("player", "e", 5);
    EXPECT_EQ(contents("player"), R"({"e":5})");

    // The file is damaged after the store's own good write. The next write has to notice and keep
    // the bytes aside, not carry on from memory.
    put("player", R"({"e":5)");
    testing::internal::CaptureStderr();
    file_set_value("player", "f", 6);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("player.corrupt.1"), std::string::npos);
    EXPECT_EQ(contents("player.corrupt.1"), R"({"e":5)");
    EXPECT_EQ(contents("player"), R"({"f":6})");
}

// A save that is there but out of reach (here: no permission) may hold the whole story: it reads as the
// default, every write to it is refused with one error line, and its bytes stay as they were.
TEST_F(FileStoreTest, ASaveThatCannotBeReadIsNeverWrittenOver) {
    // Root can read a file whatever its permission bits, which would make the test meaningless;
    // when the helper returns true, this run ends here.
    if (rerun_unprivileged_if_root())
        return;
    const std::string story = R"({"plot":[{"tab":"Sara_Richard","track":46}],"plotkeys":{"met":1}})";
    const std::string statistic = R"({"first_launch":"2026-01-02","play_time":5400})";
    put("chat.kestel_save", story);
    put("game_statistic", statistic);
    for (const char* name : {"chat.kestel_save", "game_statistic"})
        std::filesystem::permissions(dir_ / name, std::filesystem::perms::none);

    testing::internal::CaptureStderr();
    EXPECT_EQ(save_get_value("plot", "none"), "none");
    EXPECT_EQ(save_get_nested_value(json::array({"plotkeys", "met"}), 0), 0);
    save_set_value("plotkeys", json::object());
    save_set_nested_value(json::array({"plot", "x"}), 1);
    game_save_track_by_tab_name("Sara_Richard", 50);
    file_set_value("game_statistic", "play_time", 0);
    EXPECT_FALSE(file_text_write("game_statistic", "{}"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot be read; not written over"), std::string::npos) << err;
    EXPECT_NE(err.find("game_statistic"), std::string::npos) << err;
    // Once a file, not once a call.
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("not written over::chat.kestel_save"), 1u) << err;
    EXPECT_EQ(count("not written over::game_statistic"), 1u) << err;

    for (const char* name : {"chat.kestel_save", "game_statistic"})
        std::filesystem::permissions(dir_ / name, std::filesystem::perms::owner_read);
    EXPECT_EQ(contents("chat.kestel_save"), story);
    EXPECT_EQ(contents("game_statistic"), statistic);
    // Two entries in the folder mean that no .corrupt copy and no temporary was left: a file that
    // cannot be read is not treated as damaged.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
              2);
    EXPECT_EQ(file_get_value("game_statistic", "play_time", 0), 5400);  // readable again: read again
}

// Reads answer from the document the store keeps while the file is what it was. Every change on disk,
// however it is made, is seen by the next read: while the file's times are too recent to tell a change
// apart, and once they are old enough for its stamp to be trusted.
TEST_F(FileStoreTest, KeptDocumentsAnswerAsTheFileDoesAfterEveryKindOfChange) {
    const std::filesystem::path other = dir_.string() + "_other";
    auto check = [&](const std::string& step) {
        // With exceptions off, broken text parses to a discarded value, which is no object, and a
        // missing file gives null; in both cases each key is expected to read "none".
        const json on_disk = exists("player") ? json::parse(contents("player"), nullptr, false) : json();
        for (const char* key : {"a", "b"}) {
            const json expected = on_disk.is_object() && on_disk.contains(key) ? on_disk[key] : json("none");
            EXPECT_EQ(player_get_value(key, "none"), expected) << step << ": " << key;
            EXPECT_EQ(file_get_nested_value("player", json::array({key}), "none"), expected)
                << step << ": " << key;
        }
        EXPECT_EQ(json_decode_to_database("player").is_object(), on_disk.is_object()) << step;
    };
    put("player", R"({"a":1,"b":2})");
    check("first read");
    put("player", R"({"a":3,"b":4})");
    check("rewritten in place, same size, moments later");
    file_set_value("player", "a", 5);
    check("written by the store");
    put("player", R"({"a":6,"b":4})");
    check("rewritten in place after the store's write");
    ASSERT_TRUE(engine::files_write_text(engine::FileArea::save, "player", R"({"a":7})"));
    check("replaced whole");
    std::filesystem::remove(dir_ / "player");
    check("deleted");
    put("player", R"({"a":8,"b":9})");
    check("written again");
    std::filesystem::create_directories(other);
    std::ofstream(other / "player") << R"({"a":0,"b":0})";
    setenv("TOLVANE_SAVE_DIR", other.c_str(), 1);
    // The same name in another save folder is another file. A document kept by name alone would
    // answer 8 here.
    EXPECT_EQ(player_get_value("a", "none"), 0) << "another save folder";
    setenv("TOLVANE_SAVE_DIR", dir_.c_str(), 1);
    std::filesystem::remove_all(other);
    check("the first folder again");

    // Once the file's last change lies a few seconds back, its stamp is trusted and its bytes unread.
    std::this_thread::sleep_for(std::chrono::milliseconds(2700));
    check("trusted");
    struct stat before {};
    ASSERT_EQ(::stat((dir_ / "player").c_str(), &before), 0);
    put("player", R"({"a":1,"b":1})");
    // The rewrite has the same size, and both times are set back to their old values, so neither
    // size nor modification time gives it away. The system still moves the file's status change
    // time, which utimensat cannot set.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / "player").c_str(), times, 0), 0);
    check("rewritten in place with its old modification time put back");
    put("player", R"({"a":2,"b":1})");
    check("rewritten in place");
    file_set_value("player", "b", 3);
    EXPECT_EQ(contents("player"), R"({"a":2,"b":3})");
    check("written by the store at last");
}

TEST_F(FileStoreTest, RefusedOrFailedWritesLeaveNothingForTheNextWrite) {
    file_set_value("player", "coins", 40);
    // An edited document is thrown away when the callback returns false. The injected sync fault
    // then makes the write of 10 fail. The last write must start from coins 40, with neither junk
    // nor 10 carried over.
    EXPECT_FALSE(file_update("player", [](json& root) {
        root["junk"] = 1;  // changed, then refused
        return false;
    }));
    engine::files_inject_fault(engine::FileFault::sync);
    testing::internal::CaptureStderr();
    file_set_value("player", "coins", 10);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(contents("player"), R"({"coins":40})");
    file_set_value("player", "lives", 3);
    EXPECT_EQ(contents("player"), R"({"coins":40,"lives":3})");
}

}  // namespace

namespace tolvane {
namespace {

// Coalescing is the game's mode: switched off again however the test ends.
struct Coalescing {
    Coalescing() { file_store_coalesce_writes(true); }
    // Switching off also writes out what is still held, so the end of the scope brings the disk up
    // to date.
    ~Coalescing() { file_store_coalesce_writes(false); }
};

TEST_F(FileStoreTest, CoalescedWritesWaitForTheFlushAndReadsAnswerTheHeldValue) {
    put("player", R"({"player_coins":1})");
    {
        Coalescing on;
        file_set_value("player", "player_coins", 5);
        file_set_nested_value("tutorial", Value::array({"steps", 3}), true);
        file_set_value("player", "player_lives", 2);
        // Nothing on disk yet; every read sees the writes.
        EXPECT_EQ(contents("player"), R"({"player_coins":1})");
        EXPECT_FALSE(exists("tutorial"));
        EXPECT_TRUE(file_exists("tutorial"));
        EXPECT_EQ(file_get_value("player", "player_coins", 0), 5);
        EXPECT_EQ(file_get_nested_value("tutorial", Value::array({"steps", "3"}), false), true);
        // A change refused halfway leaves the held document as it was.
        file_set_nested_value("tutorial", Value::array({"steps", 3, "deeper"}), 1);
        // The entry "3" holds true, which cannot have a member "deeper"; a write that made room
        // for it first would have lost the value.
        EXPECT_EQ(file_get_nested_value("tutorial", Value::array({"steps", "3"}), false), true);
        EXPECT_TRUE(file_store_has_pending_writes());

        file_store_flush();
        EXPECT_FALSE(file_store_has_pending_writes());
        EXPECT_EQ(contents("player"), R"({"player_coins":5,"player_lives":2})");
        EXPECT_EQ(contents("tutorial"), R"({"steps":{"3":true}})");

        // A raw read or write flushes first; a delete drops what was held, so nothing comes back.
        file_set_value("player", "player_coins", 6);
        EXPECT_EQ(json_load_from_file("player"), R"({"player_coins":6,"player_lives":2})");
        file_set_value("tutorial", "again", 1);
        ASSERT_TRUE(file_delete("tutorial"));
        // A held write that survived the delete would bring the file back at this flush.
        file_store_flush();
        EXPECT_FALSE(exists("tutorial"));
        EXPECT_EQ(file_get_value("tutorial", "again", 0), 0);

        file_set_value("player", "player_coins", 7);
    }
    // Switching coalescing off writes what was held.
    EXPECT_EQ(contents("player"), R"({"player_coins":7,"player_lives":2})");
}

// The writer thread kept from starting its writes, let go however the test ends.
struct WriterHeld {
    WriterHeld() { engine::files_hold_queued_writes(true); }
    ~WriterHeld() { engine::files_hold_queued_writes(false); }
};

TEST_F(FileStoreTest, WritesOnTheirWayToDiskAnswerReadsAndStartTheNextWrite) {
    put("player", R"({"player_coins":1})");
    // Declared before the writer is held in the inner block, so the writer is let go first and
    // coalescing ends with a writer that can finish.
    Coalescing on;
    {
        WriterHeld held;
        file_set_value("player", "player_coins", 5);
        file_set_nested_value("tutorial", Value::array({"steps", 3}), true);
        // The frame's end hands the held documents over without waiting; if it waited, it would
        // block here, as the writer is kept from starting.
        file_store_end_frame();
        // Handed to the writer, not written yet: the store answers what the frame wrote.
        EXPECT_EQ(contents("player"), R"({"player_coins":1})");
        EXPECT_FALSE(exists("tutorial"));
        EXPECT_EQ(file_get_value("player", "player_coins", 0), 5);
        EXPECT_TRUE(file_exists("tutorial"));
        EXPECT_EQ(file_get_nested_value("tutorial", Value::array({"steps", "3"}), false), true);
        EXPECT_TRUE(file_store_has_pending_writes());

        // The next frames' writes start from the documents on their way, also one refused halfway.
        file_set_value("player", "player_lives", 2);
        file_set_nested_value("tutorial", Value::array({"steps", 3, "deeper"}), 1);
        file_store_end_frame();
        file_set_value("player", "player_coins", 6);
        // player_lives comes from a frame already queued and player_coins from the frame in
        // progress, so a read has to find both in one document.
        EXPECT_EQ(file_get_value("player", "player_lives", 0), 2);
        EXPECT_EQ(file_get_value("player", "player_coins", 0), 6);
        EXPECT_EQ(file_get_nested_value("tutorial", Value::array({"steps", "3"}), false), true);
        file_store_end_frame();
        EXPECT_EQ(contents("player"), R"({"player_coins":1})");
    }
    file_store_flush();
    EXPECT_FALSE(file_store_has_pending_writes());
    EXPECT_EQ(contents("player"), R"({"player_coins":6,"player_lives":2})");
    EXPECT_EQ(contents("tutorial"), R"({"steps":{"3":true}})");

    // What reads the disk waits for the writer: a raw read, a delete.
    file_set_value("player", "player_coins", 7);
    file_store_end_frame();
    EXPECT_EQ(json_load_from_file("player"), R"({"player_coins":7,"player_lives":2})");
    file_set_value("tutorial", "again", 1);
    file_store_end_frame();
    // The write of "again" is already queued. The delete has to take effect after it, or the
    // writer would create the file anew once it had been removed.
    ASSERT_TRUE(file_delete("tutorial"));
    EXPECT_FALSE(exists("tutorial"));
    EXPECT_FALSE(file_exists("tutorial"));

    // A write the writer fails is reported by the store, and the file stays as it was.
    engine::files_inject_fault(engine::FileFault::rename);
    file_set_value("player", "player_coins", 8);
    file_store_end_frame();
    // The failure happens on the writer's side and is printed when the flush collects it, so the
    // capture starts before the flush.
    testing::internal::CaptureStderr();
    file_store_flush();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write save file"), std::string::npos) << err;
    EXPECT_EQ(contents("player"), R"({"player_coins":7,"player_lives":2})");
    // The value 8 did not reach the disk and is dropped with its queued document, so the read
    // agrees with the file again.
    EXPECT_EQ(file_get_value("player", "player_coins", 0), 7);
}

}  // namespace
}  // namespace tolvane
