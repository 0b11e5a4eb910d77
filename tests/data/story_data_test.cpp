// The data check of the shipped story: the plot in data/plot read by the game's own loader, its story
// text tables, and the sounds, music and videos it names, found the way the engine finds them.
// Every problem is reported with its tab and node id, all of them at once.
//
// StoryData.Summary prints the story's size and its endings for the release notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/sound_table.h"
#include "engine/audio/audio.h"
#include "engine/data/files.h"
#include "engine/video/video_decoder.h"
#include "narrative/chat_message.h"
#include "narrative/plot_database.h"
#include "narrative/plot_graph.h"
#include "story_text/story_text_form.h"
#include "story_text/story_text_table.h"

namespace tolvane {
namespace {

using node_key = std::pair<std::string, std::int64_t>;

// Where a new game starts (the dialogue controller's start).
const node_key story_start{"Sara_Richard", 43};

// First nodes that the game's code opens by itself rather than through a link or a topic start: the
// chats of contacts the player adds, the notification dialogs, and the debug test chat.
const std::vector<node_key> code_entry_points = {
    {"Mrs_May_Sara", 1},   {"Mother_Hanna_Sara", 1}, {"missis_fisher", 2}, {"oliver", 1},
    {"Sara_Richard", 662}, {"Vudi_Vuve", 1653},      {"LEITEN Green", 99}, {"Sara_Richard", 667},
    {"Vudi_Vuve", 1658},   {"Father", 311},          {"Vudi_Vuve", 1665},  {"Mother-Sara", 105},
    {"Sara_Richard", 674}, {"Vudi_Vuve", 1670},      {"Vudi_Vuve", 1677},  {"Sara_Richard", 678},
    {"test", 1},
};

// Where the story hands a chat over to a newly added contact (source node, the new chat's first node).
const std::map<node_key, node_key> encounters = {
    {{"general_chat", 256}, {"Mrs_May_Sara", 1}},
    {{"general_chat", 277}, {"Mother_Hanna_Sara", 1}},
    {{"Vudi_Vuve", 415}, {"missis_fisher", 2}},
    {{"Vudi_Vuve", 1705}, {"oliver", 1}},
};

// Assets the game's screens play by name, whatever the plot says.
const std::vector<std::string> screen_sounds = {
    "snd_phone_ringtone",
    "snd_phone_connect",
    "snd_phone_hang_up",
    "snd_phone_call_from_player",
    "snd_new_chat_notification_01",
    "music_am_piano",
    "snd_message_receiving_01",
    "snd_message_typing_01",
    "snd_select_dot_10_2",
};
// Names carry no extension; video_plays tries its own list of them.
const std::vector<std::string> screen_videos = {"video_intro"};

// Each code completes the file name plot/story_text_<code>.json. The table tests read all four,
// while Summary skips "en" and counts the plot's own text in its place.
const std::array<const char*, 4> story_languages = {"ru", "en", "de", "fr"};
// The order fixes the bits of an epilogue state: key k is bit k, both where walk_endings packs a
// state and where Summary prints it. Three keys make the 8 combinations that Summary writes out as
// a literal, so a change in their number has to reach that text too.
const std::array<const char*, 3> epilogue_keys = {"sara_want_richard", "tell_about_kiss", "Tell_FBI"};

std::string where(std::string_view tab, std::int64_t id) {
    return "tab \"" + std::string(tab) + "\" node " + std::to_string(id);
}

std::string listing(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& line : problems)
        text += "  " + line + "\n";
    return text;
}

// The shipped plot, loaded once per test program and made the narrative queries' database.
const PlotDatabase& story() {
    // The database has to be declared before the result, whose initialiser fills it. It must also
    // be set as current there, because helpers such as message_get_list_of_next_messages take a
    // node and no database. Being static, it keeps every node at one address for the whole run, so
    // tests can hold pointers to nodes and compare them.
    static PlotDatabase database;
    static const plot_load_result result = [] {
        plot_load_result loaded = database.load_data();
        plot_database_set_current(&database);
        return loaded;
    }();
    // This stands outside the one-time initialiser so that a failed load is reported in each test
    // that asks for the story, not just in the first. It does not stop the caller, which is why
    // the tests go on to assert that there are tabs.
    EXPECT_TRUE(result.ok) << result.error;
    return database;
}

// A topic start names its tab by id while the database looks tabs up by name, so the project list
// serves as the bridge. The result is nullptr both for an id that is not listed and for a listed
// tab that was not loaded.
const plot_tab_data* tab_by_id(const PlotDatabase& db, double id) {
    for (const plot_tab& tab : db.project_tabs())
        if (tab.id == id)
            return db.tab(tab.name);
    return nullptr;
}

// The node a topic start leads to, or nullptr.
const plot_node* topic_target(const PlotDatabase& db, const plot_node& node) {
    if (!node.topic_start)
        return nullptr;
    const plot_tab_data* tab = tab_by_id(db, node.topic_start->tab_id);
    if (!tab)
        return nullptr;
    // The label is matched against short_name, which is optional; a node without one never
    // matches. If two nodes of the tab share a label, the first in the tab's order is the target.
    for (const plot_node& candidate : tab->dialog.nodes)
        if (candidate.short_name == node.topic_start->name)
            return &candidate;
    return nullptr;
}

// One step of the story, used by both the reachability walk and the endings walk. A topic start
// jumps to its target, possibly in another tab, and its own links are not looked at; the other
// nodes follow the narrative query. An empty result means that nothing follows.
std::vector<const plot_node*> next_nodes(const PlotDatabase& db, const plot_node& node) {
    if (node.type_of_node == static_cast<int>(plot_node_type::topic_start)) {
        const plot_node* target = topic_target(db, node);
        return target ? std::vector<const plot_node*>{target} : std::vector<const plot_node*>{};
    }
    std::vector<const plot_node*> next = message_get_list_of_next_messages(node);
    // The walks dereference each entry they get, so null entries have to go here. The order of the
    // rest is kept, which walk_endings needs to tell the two exits of a plot checker apart.
    next.erase(std::remove(next.begin(), next.end(), nullptr), next.end());
    return next;
}

// A line the player reads (not a photo, video, file, pause or silent pass).
bool is_text_line(const plot_node& node) {
    // Type and text are tested first, so the dereference below is valid. Callers rely on this too:
    // once is_text_line has returned true they read *node.text without another check.
    if (node.type_of_node != static_cast<int>(plot_node_type::phrase) || !node.text)
        return false;
    const std::string& text = *node.text;
    return !message_is_pass(node) && !message_text_get_photo(text) && !message_text_get_video(text) &&
           !message_text_get_file(text) && !message_text_get_empty(text);
}

std::size_t count_words(std::string_view text) {
    // Link markup is taken out before counting; when the helper gives no cleaned text, the text is
    // counted as it stands. Splitting is by white space, so "Ok - да!" has three pieces but two
    // words, since the lone hyphen has neither a letter nor a digit.
    std::string plain = message_text_get_link_clean_text(text).value_or(std::string(text));
    std::istringstream words(plain);
    std::size_t count = 0;
    for (std::string word; words >> word;) {
        // A word has a letter or digit; UTF-8 letters are bytes from 0x80 up.
        if (std::any_of(word.begin(), word.end(), [](char c) {
                // The cast matters: isalnum is undefined for a negative char, which is what a
                // UTF-8 byte is where char is signed.
                return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
            }))
            ++count;
    }
    return count;
}

TEST(StoryData, LinksAndTopicStartsPointAtNodesOfTheirTab) {
    const PlotDatabase& db = story();
    ASSERT_GT(db.tab_count(), 0u);
    std::vector<std::string> problems;
    // This goes through the project list and not through the loaded tabs, since a tab that failed
    // to load would be absent from the latter and pass unnoticed.
    for (const plot_tab& entry : db.project_tabs()) {
        const plot_tab_data* tab = db.tab(entry.name);
        if (!tab) {
            problems.push_back("tab \"" + entry.name + "\": listed in the project but not loaded");
            continue;
        }
        for (const plot_link& link : tab->dialog.links) {
            const auto from = static_cast<std::int64_t>(link.begin_node_id);
            const auto to = static_cast<std::int64_t>(link.end_node_id);
            if (!tab->find(from))
                problems.push_back(where(tab->name, from) + ": a link starts at a node the tab lacks (to " +
                                   std::to_string(to) + ")");
            if (!tab->find(to))
                problems.push_back(where(tab->name, from) + ": links to node " + std::to_string(to) +
                                   ", which the tab lacks");
        }
        for (const plot_node& node : tab->dialog.nodes) {
            if (node.type_of_node != static_cast<int>(plot_node_type::topic_start))
                continue;
            // topic_target gives the same nullptr for a missing target, an unknown tab and an
            // unknown label. Testing in this order tells the three apart, and the later branches
            // may read node.topic_start only because the first has ruled out its absence.
            if (!node.topic_start)
                problems.push_back(where(tab->name, node.id) + ": topic start without a target");
            else if (!tab_by_id(db, node.topic_start->tab_id))
                problems.push_back(where(tab->name, node.id) + ": topic start names tab id " +
                                   plot_number_text(node.topic_start->tab_id) + ", which no tab has");
            else if (!topic_target(db, node))
                problems.push_back(where(tab->name, node.id) + ": topic start names label \"" +
                                   node.topic_start->name + "\", which its tab lacks");
        }
    }
    EXPECT_TRUE(problems.empty()) << listing(problems);
}

TEST(StoryData, EveryNodeIsReachableFromTheStartOrATopicStart) {
    const PlotDatabase& db = story();
    ASSERT_GT(db.tab_count(), 0u);
    std::vector<const plot_node*> todo;
    std::vector<std::string> problems;
    // Adds a starting point of the walk. A listed node that does not exist is reported rather than
    // skipped, so the hand-written lists above cannot drift away from the plot unnoticed.
    auto root = [&](const node_key& key, const char* why) {
        if (const plot_node* node = db.node(key.first, key.second))
            todo.push_back(node);
        else
            problems.push_back(where(key.first, key.second) + ": " + why + ", but the node is missing");
    };
    // The hand-overs in encounters need no handling in this walk, because the first node of each
    // is also in code_entry_points.
    root(story_start, "the new game starts here");
    for (const node_key& key : code_entry_points)
        root(key, "the game's code opens it");
    // Each topic start's target is a root even when nothing leads to the topic start itself. A
    // stray topic start is then reported alone, without the whole branch behind it.
    for (std::size_t i = 0; i < db.tab_count(); ++i)
        for (const plot_node& node : db.tab_at(static_cast<int>(i))->dialog.nodes)
            if (const plot_node* target = topic_target(db, node))
                todo.push_back(target);

    std::set<const plot_node*> seen;
    while (!todo.empty()) {
        const plot_node* node = todo.back();
        todo.pop_back();
        // A node can be queued once for each way into it, and the story may loop. Expanding it
        // only on its first insertion makes the walk end.
        if (!seen.insert(node).second)
            continue;
        for (const plot_node* next : next_nodes(db, *node))
            todo.push_back(next);
    }
    // The set holds addresses, so the nodes must be visited by reference here; a copy would never
    // be found in it.
    for (std::size_t i = 0; i < db.tab_count(); ++i)
        for (const plot_node& node : db.tab_at(static_cast<int>(i))->dialog.nodes)
            if (!seen.count(&node))
                problems.push_back(where(node.tab_name, node.id) + ": nothing leads here");
    EXPECT_TRUE(problems.empty()) << listing(problems);
}

TEST(StoryData, NoTextHasMoreThan99Parts) {
    const PlotDatabase& db = story();
    ASSERT_GT(db.tab_count(), 0u);
    std::vector<std::string> problems;
    // A text with exactly plot_node_max_parts parts passes.
    for (std::size_t i = 0; i < db.tab_count(); ++i)
        for (const plot_node& node : db.tab_at(static_cast<int>(i))->dialog.nodes)
            if (node.text && plot_text_count_parts(*node.text) > plot_node_max_parts)
                problems.push_back(where(node.tab_name, node.id) + ": " +
                                   std::to_string(plot_text_count_parts(*node.text)) + " parts");
    EXPECT_TRUE(problems.empty()) << listing(problems);
}

TEST(StoryData, EveryStoryTableHoldsEveryTabWithTheSamePartCounts) {
    const PlotDatabase& db = story();
    ASSERT_GT(db.tab_count(), 0u);
    std::vector<std::string> problems;
    for (const char* code : story_languages) {
        const std::string file = std::string("plot/story_text_") + code + ".json";
        const StoryTextTable table = story_text_table_read(file);
        // Tabs are compared both ways: here the plot's against the table, below the table's
        // against the plot. A table that came back empty therefore reports every tab. A single
        // line without a text is not reported; Summary shows that as its count of translated
        // lines.
        for (const plot_tab& entry : db.project_tabs())
            if (!table.count(entry.name))
                problems.push_back(file + ": tab \"" + entry.name + "\" is missing");
        for (const auto& [tab_name, texts] : table) {
            const plot_tab_data* tab = db.tab(tab_name);
            if (!tab) {
                problems.push_back(file + ": tab \"" + tab_name + "\" is not a tab of the plot");
                continue;
            }
            for (const auto& [id, text] : texts) {
                const plot_node* node = tab->find(id);
                const std::string place = file + ": " + where(tab_name, id);
                if (!node) {
                    problems.push_back(place + ": a text for a node the tab lacks");
                    continue;
                }
                // A photo, pause or pass has no wording to translate. Passing this check also
                // means that node->text is present, which the count of its own parts relies on.
                if (!is_text_line(*node)) {
                    problems.push_back(place + ": a text for a node that shows none of its own");
                    continue;
                }
                const int parts = plot_text_count_parts(text);
                const int own = plot_text_count_parts(*node->text);
                // The two checks are separate. Two parts against the plot's three is a mismatch;
                // equal counts above the limit pass this check and are caught by the next.
                if (parts != own)
                    problems.push_back(place + ": " + std::to_string(parts) + " parts, the plot has " +
                                       std::to_string(own));
                if (parts > plot_node_max_parts)
                    problems.push_back(place + ": " + std::to_string(parts) + " parts");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << listing(problems);
}

// Each text keeps its node's form, so a translation shows as the plot's text does: its parts, links,
// variables and group notices where the plot's text has them, no empty or padded part, no stray "---".
TEST(StoryData, EveryStoryTextKeepsTheFormOfItsNodesOwnText) {
    const PlotDatabase& db = story();
    ASSERT_GT(db.tab_count(), 0u);
    std::vector<std::string> problems;
    for (const char* code : story_languages) {
        const std::string file = std::string("plot/story_text_") + code + ".json";
        for (const auto& [tab_name, texts] : story_text_table_read(file))
            for (const auto& [id, text] : texts) {
                const plot_node* node = db.node(tab_name, id);
                if (!node || !is_text_line(*node))
                    continue;  // named by the test above
                // One text can break several rules, and each comes back as a problem of its own.
                // The plot's text comes first as the model, and the table's text is measured
                // against it.
                for (const std::string& problem : story_text_form_problems(*node->text, text))
                    problems.push_back(file + ": " + where(tab_name, id) + ": " + problem);
            }
    }
    EXPECT_TRUE(problems.empty()) << listing(problems);
}

// The form check itself, one broken text a rule, so that the test above can fail.
TEST(StoryData, TheFormCheckRefusesEachBrokenRule) {
    // The model has something for each rule to act on: two parts, a GROUP: prefix, a variable in
    // the first part and a link with its key in the second.
    const std::string own = "GROUP:Bill added @oliver@\n---\nSee [link=fiona]Fiona[/link].";
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"part count", "GROUP:Билл добавил @oliver@"},
        {"empty part", "GROUP:Билл добавил @oliver@\n---\n"},
        {"blank at an end", "GROUP:Билл добавил @oliver@ \n---\nСмотри [link=fiona]Фиону[/link]."},
        {"stray separator", "GROUP:Билл добавил @oliver@\n---\nСмотри --- [link=fiona]Фиону[/link]."},
        {"link key", "GROUP:Билл добавил @oliver@\n---\nСмотри [link=fion]Фиону[/link]."},
        {"link moved to another part", "GROUP:Билл [link=fiona]добавил[/link] @oliver@\n---\nСмотри Фиону."},
        {"variable", "GROUP:Билл добавил @olivier@\n---\nСмотри [link=fiona]Фиону[/link]."},
        {"group notice", "Билл добавил @oliver@\n---\nСмотри [link=fiona]Фиону[/link]."},
        {"control character", "GROUP:Билл добавил @oliver@\n---\nСмотри\r[link=fiona]Фиону[/link]."},
    };
    // A correct translation has to pass first; otherwise a check that refused everything would
    // satisfy the loop below. The words inside the link may change, Fiona to Фиону, but not the
    // key fiona.
    EXPECT_TRUE(story_text_form_problems(own, "GROUP:Билл добавил @oliver@\n---\nСмотри [link=fiona]Фиону[/link].")
                    .empty());
    for (const auto& [rule, text] : broken)
        EXPECT_FALSE(story_text_form_problems(own, text).empty()) << rule;
}

// A node the chat shows as a message of its own: not a silent node, a pass or a typing pause.
bool shows_a_message(const plot_node& node) {
    // Wider than is_text_line: photos, videos and files count here, since each appears in the chat
    // and so stands between two lines.
    return node.type_of_node == static_cast<int>(plot_node_type::phrase) && node.text &&
           !message_is_pass(node) && !message_text_get_empty(*node.text);
}

// The messenger joins a line to the group of the line before it when both have one sender, and draws
// a flashback's band only for a group that starts with one: a flashback right after a shown line of
// its own speaker would be painted without its band.
TEST(StoryData, NoFlashbackLineFollowsAShownLineOfItsOwnSpeaker) {
    const PlotDatabase& db = story();
    ASSERT_GT(db.tab_count(), 0u);
    std::vector<std::string> problems;
    std::size_t flashbacks = 0;
    for (std::size_t i = 0; i < db.tab_count(); ++i) {
        const plot_tab_data& tab = *db.tab_at(static_cast<int>(i));
        // The tab's links turned round: for each node id, the nodes that link to it. Links whose
        // start is missing are left out here, as the link test reports them.
        std::map<std::int64_t, std::vector<const plot_node*>> before;
        for (const plot_link& link : tab.dialog.links)
            if (const plot_node* from = tab.find(static_cast<std::int64_t>(link.begin_node_id)))
                before[static_cast<std::int64_t>(link.end_node_id)].push_back(from);
        for (const plot_node& node : tab.dialog.nodes) {
            if (!node.is_memory.value_or(false) || !shows_a_message(node))
                continue;
            ++flashbacks;
            // The lines that can stand right before it, looking through nodes that show nothing.
            std::vector<const plot_node*> todo = before[node.id];
            // Links among silent nodes can form a loop, so each predecessor is looked at once for
            // each flashback.
            std::set<const plot_node*> seen;
            while (!todo.empty()) {
                const plot_node* prev = todo.back();
                todo.pop_back();
                if (!seen.insert(prev).second)
                    continue;
                // A silent node is looked through to whatever comes before it, while a shown one
                // ends the search on its path. With a line of one speaker, then a pause, then that
                // speaker's flashback, the pause is passed and the line is reported. An earlier
                // flashback is accepted, because the group then already starts with one.
                if (!shows_a_message(*prev)) {
                    const auto& further = before[prev->id];
                    todo.insert(todo.end(), further.begin(), further.end());
                } else if (!prev->is_memory.value_or(false) && prev->actor_name == node.actor_name) {
                    // Two lines that both lack an actor name compare as one speaker, hence the
                    // empty fallback in the message.
                    problems.push_back(where(tab.name, node.id) + ": a flashback of \"" +
                                       node.actor_name.value_or("") + "\" right after their shown line " +
                                       std::to_string(prev->id));
                }
            }
        }
    }
    // Without this, a loader that lost the is_memory flag would leave nothing to check and the
    // test would pass.
    EXPECT_GT(flashbacks, 0u) << "the story has no flashback lines to check";
    EXPECT_TRUE(problems.empty()) << listing(problems);
}

bool video_plays(const std::string& name, std::string& error) {
    const std::filesystem::path folder = engine::files_data_dir() / "video";
    // The first extension with a file decides. If the .mp4 exists but does not open, the name
    // fails even when a .webm lies beside it, and the error is the one from the decoder.
    for (const char* extension : {".mp4", ".webm", ".mkv", ".mov", ".ogv"}) {
        const std::filesystem::path path = folder / (name + extension);
        if (!std::filesystem::is_regular_file(path))
            continue;
        // Opening is the whole test: the decoder is dropped at once and no frame is asked for.
        if (engine::VideoDecoder::open(path.string(), nullptr, nullptr, error))
            return true;
        return false;
    }
    error = "no file in data/video";
    return false;
}

TEST(StoryData, EverySoundMusicAndVideoThatIsNamedExists) {
    const PlotDatabase& db = story();
    ASSERT_GT(db.tab_count(), 0u);
    engine::AudioOptions options;
    // The audio object is only asked whether sounds exist, so it is created with the silent
    // option.
    options.silent = true;
    engine::Audio audio(options);
    std::vector<std::string> problems;
    auto need_sound = [&](const std::string& name, const std::string& place) {
        if (!audio.sound_exists(name))
            problems.push_back(place + ": sound \"" + name + "\" is missing (" + audio.last_error() + ")");
    };
    auto need_video = [&](const std::string& name, const std::string& place) {
        std::string error;
        if (!video_plays(name, error))
            problems.push_back(place + ": video \"" + name + "\" cannot be played (" + error + ")");
    };
    const std::optional<std::string> voices_text =
        engine::files_read_text(engine::FileArea::data, "sounds/call_voices.json");
    // Parsing is told not to throw. A missing or malformed file leaves a value that is not an
    // object, so each incoming call is reported below instead of an exception ending the test.
    const Value call_voices = voices_text ? Value::parse(*voices_text, nullptr, false) : Value();
    for (std::size_t i = 0; i < db.tab_count(); ++i) {
        for (const plot_node& node : db.tab_at(static_cast<int>(i))->dialog.nodes) {
            const std::string place = where(node.tab_name, node.id);
            if (node.type_of_node == static_cast<int>(plot_node_type::incoming_call)) {
                // Every call of the plot has a voice in the registry, and that voice's file exists.
                const std::string& call = node.call_name.value_or("");
                // contains has to come before the subscript: on a constant object, asking for a
                // key it lacks is undefined. A call without a name is looked up as an empty key.
                const Value* voice = call_voices.is_object() && call_voices.contains(call) ? &call_voices[call] : nullptr;
                if (!voice || !voice->is_string())
                    problems.push_back(place + ": call \"" + call + "\" has no voice in sounds/call_voices.json");
                else
                    need_sound(voice->get<std::string>(), place);
            }
            if (node.type_of_node == static_cast<int>(plot_node_type::music_node))
                need_sound(node.music_name.value_or(""), place);
            // A phrase can hold several parts, each possibly a video, so every part is looked at
            // rather than the text as a whole.
            if (node.type_of_node == static_cast<int>(plot_node_type::phrase) && node.text)
                for (std::string_view part : plot_text_split(*node.text))
                    if (auto video = message_text_get_video(part))
                        need_video(*video, place);
        }
    }
    // The table has to be filled before it is walked. Every variant of a row is checked, not just
    // the first.
    sound_arr_init();
    for (const sound_entry& row : sounds_arr)
        for (const std::string& variant : row.variants)
            need_sound(variant, "sound table row \"" + row.label + "\"");
    for (const std::string& name : screen_sounds)
        need_sound(name, "the game's screens");
    for (const std::string& name : screen_videos)
        need_video(name, "the game's screens");
    EXPECT_TRUE(problems.empty()) << listing(problems);
}

// ---- summary --------------------------------------------------------------------------------------

struct ending_walk {
    // The unsigned values are epilogue states, with bit k for epilogue_keys[k], and not the wider
    // plot key states used during the walk. Paths that differ only in other keys therefore
    // collapse into one entry.
    std::map<node_key, std::set<unsigned>> endings;  // game-end node -> epilogue key states met there
    std::set<node_key> stops;                        // nodes where the story rests for good
};

// Walks every path from a new game, following plot keys as they are set (reputation tests take both
// ways), and notes the epilogue keys at each game end.
ending_walk walk_endings(const PlotDatabase& db) {
    // One bit per plot key the nodes set or test.
    std::map<std::string, unsigned, std::less<>> key_bit;
    // Keys get bits in order of appearance: the third new key gets 1u << 2, which is 4. The limit
    // keeps the shift inside a 32-bit unsigned. A key past it has no bit, so setting it changes
    // nothing and testing it takes the exit for an unset key.
    for (std::size_t i = 0; i < db.tab_count(); ++i)
        for (const plot_node& node : db.tab_at(static_cast<int>(i))->dialog.nodes)
            if (node.key_name && !key_bit.count(*node.key_name) && key_bit.size() < 32)
                key_bit.emplace(*node.key_name, 1u << key_bit.size());
    ending_walk result;
    // The unit of the walk is a node together with a key state, since one node can lead to
    // different endings depending on what was set before. The number of such pairs is finite, so
    // loops in the story still end.
    std::set<std::pair<const plot_node*, unsigned>> seen;
    std::vector<std::pair<const plot_node*, unsigned>> todo;
    if (const plot_node* start = db.node(story_start.first, story_start.second))
        todo.emplace_back(start, 0u);
    while (!todo.empty()) {
        // The pair is copied out, so the setter branch can change state without touching the
        // queue.
        auto [node, state] = todo.back();
        todo.pop_back();
        if (!seen.insert({node, state}).second)
            continue;
        std::vector<const plot_node*> next = next_nodes(db, *node);
        const auto bit = key_bit.find(node->key_name.value_or(""));
        const unsigned mask = bit == key_bit.end() ? 0u : bit->second;
        // The first exit belongs to a set key and the second to an unset one; the exit that does
        // not apply is erased. With mask 4 and state 5 the key is set, so index 1 goes and the
        // first stays. A checker with any other number of exits keeps them all.
        if (node->type_of_node == static_cast<int>(plot_node_type::plot_checker) && next.size() == 2) {
            next.erase(next.begin() + ((state & mask) ? 1 : 0));
        } else if (node->type_of_node == static_cast<int>(plot_node_type::plot_key_setter)) {
            // A setter without a value counts as false and clears the key. From state 5, setting
            // mask 2 gives 7, while clearing mask 4 gives 1.
            state = node->is_true.value_or(0) != 0 ? (state | mask) : (state & ~mask);
        } else if (node->type_of_node == static_cast<int>(plot_node_type::game_end)) {
            // Picks the epilogue keys out of the plot state and packs them by their place in
            // epilogue_keys. A key that no node uses has no bit and stays false.
            unsigned epilogue = 0;
            for (std::size_t k = 0; k < epilogue_keys.size(); ++k) {
                const auto found = key_bit.find(epilogue_keys[k]);
                if (found != key_bit.end() && (state & found->second))
                    epilogue |= 1u << k;
            }
            result.endings[{node->tab_name, node->id}].insert(epilogue);
        } else if (next.empty()) {
            // A chat with no next node may still go on in a new contact's chat, with the key state
            // carried over. Only a node that is not in encounters is noted as a stop.
            const auto handed = encounters.find({node->tab_name, node->id});
            if (handed != encounters.end()) {
                if (const plot_node* first = db.node(handed->second.first, handed->second.second))
                    next.push_back(first);
            } else {
                result.stops.insert({node->tab_name, node->id});
            }
        }
        // This uses the state as the setter branch left it, so a key counts from the node after
        // its setter.
        for (const plot_node* n : next)
            todo.emplace_back(n, state);
    }
    return result;
}

TEST(StoryData, Summary) {
    const PlotDatabase& db = story();
    ASSERT_GT(db.tab_count(), 0u);
    std::size_t nodes = 0, lines = 0, english_words = 0;
    for (std::size_t i = 0; i < db.tab_count(); ++i)
        for (const plot_node& node : db.tab_at(static_cast<int>(i))->dialog.nodes) {
            ++nodes;
            if (is_text_line(node)) {
                ++lines;
                english_words += count_words(*node.text);
            }
        }
    std::ostringstream out;
    out << "story: " << db.tab_count() << " tabs, " << nodes << " nodes, " << lines << " text lines\n";
    out << "words: en " << english_words << " (the plot's own text)";
    for (const char* code : story_languages) {
        if (std::string_view(code) == "en")
            continue;
        const StoryTextTable table = story_text_table_read(std::string("plot/story_text_") + code + ".json");
        std::size_t words = 0, translated = 0;
        for (const auto& [tab, texts] : table)
            for (const auto& [id, text] : texts) {
                ++translated;
                words += count_words(text);
            }
        out << ", " << code << " " << words << " (" << translated << " of " << lines << " lines)";
    }
    out << "\n";
    // The shape of each translation: its separators, links and longest texts, in characters.
    for (const char* code : story_languages) {
        if (std::string_view(code) == "en")
            continue;
        const StoryTextTable table = story_text_table_read(std::string("plot/story_text_") + code + ".json");
        std::size_t tabs = 0, texts = 0, separators = 0, split_texts = 0, links = 0;
        std::size_t most_parts = 0, longest = 0, longest_part = 0;
        std::string most_parts_at, longest_at, longest_part_at;
        // Counts every byte except UTF-8 continuation bytes, which have 10 as their top bits: "да"
        // is four bytes but two characters.
        auto characters = [](std::string_view text) {
            return static_cast<std::size_t>(
                std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        };
        for (const plot_tab& entry : db.project_tabs()) {
            auto tab = table.find(entry.name);
            if (tab == table.end())
                continue;
            ++tabs;
            for (const auto& [id, text] : tab->second) {
                ++texts;
                const std::vector<std::string_view> parts = plot_text_split(text);
                // One separator fewer than parts. The subtraction is unsigned, so it needs
                // plot_text_split to return at least one part even for an empty text.
                separators += parts.size() - 1;
                split_texts += parts.size() > 1;
                for (std::size_t at = text.find("[link="); at != std::string::npos; at = text.find("[link=", at + 1))
                    ++links;
                // Strictly greater, so of several equal texts the first one met is named. The two
                // maxima below work the same way.
                if (parts.size() > most_parts) {
                    most_parts = parts.size();
                    most_parts_at = where(entry.name, id);
                }
                if (characters(text) > longest) {
                    longest = characters(text);
                    longest_at = where(entry.name, id);
                }
                for (std::string_view part : parts)
                    if (characters(part) > longest_part) {
                        longest_part = characters(part);
                        longest_part_at = where(entry.name, id);
                    }
            }
        }
        out << "story text " << code << ": " << tabs << " tabs, " << texts << " texts, " << separators
            << " separators in " << split_texts << " texts, at most " << most_parts << " parts (" << most_parts_at
            << "), " << links << " links, the longest text " << longest << " characters (" << longest_at
            << "), the longest part " << longest_part << " (" << longest_part_at << ")\n";
    }

    const ending_walk walk = walk_endings(db);
    // The map is ordered by tab name and then node id, so the endings are listed in the same order
    // on each run.
    for (const auto& [key, states] : walk.endings) {
        const plot_node* node = db.node(key.first, key.second);
        out << "ending: " << where(key.first, key.second);
        if (node && node->short_name && !node->short_name->empty())
            out << " \"" << *node->short_name << "\"";
        out << ", reached with " << states.size() << " of 8 epilogue key combinations:";
        for (unsigned state : states) {
            out << " [";
            // Unpacks bit k for key k: state 5 prints sara_want_richard=true,
            // tell_about_kiss=false and Tell_FBI=true.
            for (std::size_t k = 0; k < epilogue_keys.size(); ++k)
                out << (k ? " " : "") << epilogue_keys[k] << "=" << ((state >> k) & 1 ? "true" : "false");
            out << "]";
        }
        out << "\n";
    }
    for (const node_key& stop : walk.stops)
        out << "the story rests at " << where(stop.first, stop.second) << "\n";
    // Printed before the check below, so the report is there even when no ending is reached.
    std::cout << out.str();

    EXPECT_FALSE(walk.endings.empty()) << "no game end can be reached from a new game";
    // Also stores the text in the test framework's result file, when one is requested.
    RecordProperty("summary", out.str());
}

}  // namespace
}  // namespace tolvane
