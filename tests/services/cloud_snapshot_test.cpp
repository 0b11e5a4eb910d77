/*
 * Checks the cloud snapshot in both directions and the text writer behind the cloud record.
 * Encoding gathers the save files into one JSON object wrapped in base64; decoding takes it apart
 * into pairs of name and text, or returns nothing and puts the reason into a string. The snapshot
 * tests go from a full round trip to refusals and then to keys that are ignored. The writer's
 * tests stand apart and need no save directory: the JSON library's own output is their measure,
 * byte for byte.
 */
#include "services/cloud_snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/values.h"
#include "engine/data/base64.h"
#include "support/save_dir.h"

namespace tolvane::testing {
namespace {

// For snapshots that are proper JSON. Cases that need broken JSON call base64_encode on a raw
// string instead.
std::string encoded(const Value& object) {
    return engine::base64_encode(object.dump());
}

// A main save and one other are enough to be accepted; the format number and the other names may
// be absent. Tests copy it and change the copy.
const Value good = {{"chat.kestel_save", R"({"plot":[]})"}, {"settings", R"({"vibration":1})"}};

class CloudSnapshotTest : public SaveDirTest {};

TEST_F(CloudSnapshotTest, ASnapshotCarriesTheEightFilesAndRestoresThemByteForByte) {
    // The line break between the members is there on purpose: parsing the save and writing it
    // again would lose it, so only a text carried as it stands passes.
    put("chat.kestel_save", "{\"plot\":[{\"tab\":\"Sara_Richard\"}],\n\"levels\":{}}");
    put("settings", R"({"vibration":0})");
    put("player", "not json");  // damaged: carried as ""
    put("tutorial", R"({"interface_tutorial":4})");
    const std::string snapshot = cloud_snapshot_encode("Tolvane v1");
    const Value decoded = Value::parse(*engine::base64_decode(snapshot));
    EXPECT_EQ(decoded["chat.kestel_save"], "{\"plot\":[{\"tab\":\"Sara_Richard\"}],\n\"levels\":{}}");
    EXPECT_EQ(decoded["player"], "");
    EXPECT_EQ(decoded["music"], "");
    EXPECT_EQ(decoded["snapshot_format"], 1);
    EXPECT_EQ(decoded["game_version"], "Tolvane v1");
    EXPECT_FALSE(decoded.contains("tutorial"));
    // The eight files, snapshot_format and game_version make ten.
    EXPECT_EQ(decoded.size(), 10u);

    std::string why;
    const auto files = cloud_snapshot_decode(snapshot, why);
    ASSERT_TRUE(files) << why;
    ASSERT_EQ(files->size(), 8u);
    // The pairs come in a fixed order, the main save at 0 and player at 5. A file carried as ""
    // keeps its place.
    EXPECT_EQ(files->at(0),
              (std::pair<std::string, std::string>{"chat.kestel_save", decoded["chat.kestel_save"]}));
    EXPECT_EQ(files->at(5), (std::pair<std::string, std::string>{"player", ""}));
}

TEST_F(CloudSnapshotTest, AHostileOrDamagedSnapshotIsRefusedWholeWithItsReason) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    Value newer = good;
    newer["snapshot_format"] = 2;
    newer["game_version"] = "Tolvane v9";
    struct Case {
        std::string snapshot;
        const char* why;
    };
    const std::string whole = encoded(good);
    // Base64 comes in groups of four characters, so a text cut by three or without its padding is
    // refused before any JSON is read. The deep nesting is tried twice: in the snapshot itself and
    // inside a save's text, which is parsed separately. An empty main save counts as a missing
    // one.
    const Case cases[] = {
        {whole.substr(0, whole.size() - 3), "not base64"},
        {"eyJh*", "not base64"},
        {"eyJhIjoxfQ", "not base64"},  // padding missing
        {engine::base64_encode("not json at all"), "not a JSON object"},
        {engine::base64_encode("[1,2]"), "not a JSON object"},
        {engine::base64_encode("{\"a\":" + deep + "}"), "not a JSON object"},
        {encoded({{"chat.kestel_save", R"({"plot":[]})"}, {"settings", 5}}), "not a text: settings"},
        {encoded({{"chat.kestel_save", ""}}), "no main save"},
        {encoded({{"settings", "{}"}}), "no main save"},
        {encoded({{"chat.kestel_save", "{\"plot\":"}}), "not a save file: chat.kestel_save"},
        {encoded({{"chat.kestel_save", "{\"p\":" + deep + "}"}}), "not a save file: chat.kestel_save"},
        {encoded(newer), "cloud snapshot made by a newer version (format 2); not restored"},
        {std::string(cloud_snapshot_longest + 1, 'A'), "larger than 64 MB"},
    };
    for (const Case& row : cases) {
        // A new string for each row, so a reason left by the row before cannot satisfy the check.
        std::string why;
        EXPECT_FALSE(cloud_snapshot_decode(row.snapshot, why)) << row.why;
        EXPECT_NE(why.find(row.why), std::string::npos) << why;
    }
}

TEST_F(CloudSnapshotTest, OnlyTheEightNamesAreTakenAndUnknownKeysAreFine) {
    Value snapshot = good;
    snapshot["../settings"] = R"({"evil":1})";
    snapshot["tutorial"] = R"({"interface_tutorial":9})";
    snapshot["a_newer_field"] = Value::array({1, 2});
    std::string why;
    const auto files = cloud_snapshot_decode(encoded(snapshot), why);
    ASSERT_TRUE(files) << why;
    for (const auto& [name, text] : *files) {
        EXPECT_NE(name, "../settings");
        EXPECT_NE(name, "tutorial");
    }
    // Settings is at index 4 although the snapshot names only one other of the eight files: the
    // places come from the fixed list, not from the keys present.
    EXPECT_EQ(files->at(4), (std::pair<std::string, std::string>{"settings", R"({"vibration":1})"}));
}

// The record's text is written as the JSON library writes it, whatever its texts hold.
TEST(CloudRecordText, WritesWhatTheJsonLibraryWrites) {
    const std::vector<std::string> texts = {"",
                                            "TWFu+/==",
                                            R"({"plot":"a \"quoted\" line"})",
                                            "back\\slash",
                                            std::string("\b\f\n\r\t\x01\x1f\x7f", 8),
                                            std::string(1, '\0'),
                                            "Где ты была? Ça va. Größe",
                                            "\xff\xfe cut \xd0",
                                            std::string(37, 'A') + "\"" + std::string(20, 'b') + "\x05" +
                                                std::string(9, '\\') + std::string(15, '~') + "\x7f",
                                            std::string(61, 'q') + "Ж" + std::string(3, 'r'),
                                            "\xe2\x82\xac \xf0\x9f\x98\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf",
                                            "overlong \xc0\xaf \xe0\x80\xaf",
                                            "surrogate \xed\xa0\x80, too high \xf4\x90\x80\x80",
                                            "cut \xe2\x82"};
    for (const std::string& text : texts) {
        // Starts with a character of its own to show that the writer appends and does not
        // overwrite.
        std::string out = "x";
        cloud_json_text_append(out, text);
        // Compact and with non-ASCII characters left as they are. The replace handler writes
        // U+FFFD for malformed UTF-8, where the default would throw.
        EXPECT_EQ(out, "x" + Value(text).dump(-1, ' ', false, Value::error_handler_t::replace)) << text;
    }
    // Texts of every kind of piece in random order and length, each piece at every place of the writer's
    // steps (sixteen-byte blocks, single steps, the last byte): mid-text, at the end, cut at the end.
    const std::vector<std::string> pieces = {"a", "plain text ", "\"", "\\", "\n", "\x01", "\x7f", "Ж", "é",
                                             "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xd0", "\x80", "\xc0\xaf",
                                             "\xed\xa0\x80", "\xff", std::string(1, '\0')};
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 24);
        for (int k = 0; k < count; ++k) {
            // Mostly well-formed pieces, so most texts take the writer's own path to their end.
            const std::size_t piece = random() % 4 == 0 ? random() % pieces.size() : random() % 11;
            text += pieces[piece];
        }
        std::string out = "{";
        cloud_json_text_append(out, text);
        ASSERT_EQ(out, "{" + Value(text).dump(-1, ' ', false, Value::error_handler_t::replace)) << text;
    }
    // The last member stands for keys this program does not know: they must be written out again
    // with their nesting.
    const Value record{{"last", "TWFu"},
                       {"backup", R"({"a":"\"")"},
                       {"last_datetime", 46083.25},
                       {"from_a_newer_game", {{"list", {1, "two", nullptr}}, {"ключ", "значение"}}}};
    EXPECT_EQ(cloud_record_text(record), record.dump());
    EXPECT_EQ(cloud_record_text(Value::array({1})), "[1]");
}

}  // namespace
}  // namespace tolvane::testing
