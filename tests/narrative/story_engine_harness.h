// The story engine driven headless: the real dialogue controller on the fixture plot of
// tests/fixtures/story_engine, a save folder of its own for each test process, a fixed clock, a
// simulated network, and a watch on the open chat's typing and feed that notes every message with the
// frames it was handed to the typing and landed in the feed.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/clock/time_controller.h"
#include "core/fade/fade.h"
#include "core/file_store.h"
#include "core/network/online_status.h"
#include "engine/input/input.h"
#include "engine/platform/network.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/navigation.h"
#include "narrative/plot_graph.h"
#include "narrative_fixtures.h"
#include "shell/shell.h"
#include "support/fake_worlds.h"

namespace tolvane::testing {

class StoryEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane_story_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        save_dir = pattern;
        setenv("TOLVANE_SAVE_DIR", save_dir.c_str(), 1);
        setenv("TOLVANE_DATA_DIR", TOLVANE_TEST_FIXTURES_DIR "/story_engine", 1);
        engine::network_simulate(engine::NetworkSimulation::online);
        engine::clock_set_fixed(start_time);
        // The fixture's story text table names its tabs and holds no texts: the plot's own texts show.
        language_plot_init(language_plot_locale_en);
        errors = std::make_unique<ErrorLines>();
    }
    void TearDown() override {
        stop();
        errors.reset();
        map_of_translated_plot.reset();
        engine::network_simulate(engine::NetworkSimulation::none);
        engine::clock_use_system();
        std::filesystem::remove_all(save_dir);
    }

    // A new run of the game on the saves as they are.
    void start() {
        rt = std::make_unique<engine::Runtime>();
        input = std::make_unique<engine::Input>(*rt);
        tweener = std::make_unique<engine::Tweener>(*rt);
        rt->create<o_fade_controller>(0, 0, -1000);
        dc = rt->create<o_dialogue_controller>(0, 0, 0);
        is_network_connected = true;
        // The clock is trusted as if the time server had answered.
        if (auto* clock = rt->first<o_time_controller>())
            clock->control_time = engine::clock_device_datetime();
    }
    void stop() {
        if (!rt)
            return;
        tweener.reset();
        input.reset();
        rt.reset();
        dc = nullptr;
        watched_chat = engine::noone;
        deliveries.clear();
    }
    void restart() {
        stop();
        start();
    }

    void put(const std::string& name, const std::string& text) {
        std::ofstream(std::filesystem::path(save_dir) / name, std::ios::binary) << text;
    }
    // One chat row at a track, as a save of an earlier run holds it.
    void put_chat(const std::string& tab, double track) {
        put("chat.kestel_save",
            R"({"plot":[{"tab":")" + tab + R"(","track":)" + number_to_text(track) + R"(,"messages":[]}]})");
    }
    Value saved(const std::string& key) { return save_get_value(key, undefined); }
    Value saved_lock(const std::string& key) {
        return save_get_nested_value(Value::array({"levels_lock", key}), undefined);
    }

    void open(const std::string& tab) {
        chat_room* room = chat_room_find_by_name(tab);
        ASSERT_NE(room, nullptr) << tab;
        go_to_chat(*room);
        watch();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            step();
    }
    void step() {
        rt->step_frame();
        watch();
    }
    // Runs frames until the condition holds; false after `limit` frames.
    template <class Condition>
    bool run_until(Condition condition, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            step();
        }
        return condition();
    }
    // One message of the open chat: handed to the typing (or pushed at once, as the player's answers
    // and system lines are) and landed in the feed (-1 until then). Frames are those of the step in
    // which it happened.
    struct delivery {
        std::string text;
        std::int64_t handed_frame = 0;
        std::int64_t landed_frame = -1;
    };
    // Notes what the frame just run changed in the open chat. The history a chat opens with is not
    // delivered: it is seen when the chat is first watched.
    void watch() {
        o_chat_message_list* list = chat_message_list();
        if (!list)
            return;
        const std::vector<o_chat_message*> feed = nrs_messages();
        if (list->id() != watched_chat) {
            watched_chat = list->id();
            deliveries.clear();
            feed_seen = feed.size();
            was_typing = list->is_typing;
            return;
        }
        const std::int64_t frame = rt->frame() - 1;
        const bool pending = !deliveries.empty() && deliveries.back().landed_frame < 0;
        for (std::size_t i = feed_seen; i < feed.size(); ++i) {
            if (i == feed_seen && pending && was_typing)
                deliveries.back().landed_frame = frame;
            else
                deliveries.push_back({feed[i]->text, frame, frame});
        }
        if (was_typing && !list->is_typing && !deliveries.empty() && deliveries.back().landed_frame < 0)
            deliveries.back().landed_frame = frame;  // a wait that lands no bubble
        if (list->is_typing && !was_typing && list->typing_message)
            deliveries.push_back({list->typing_message->text, frame, -1});
        feed_seen = feed.size();
        was_typing = list->is_typing;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        if (chat_message_list())
            for (const delivery& d : deliveries)
                out.push_back(d.text);
        return out;
    }
    // The messages in the open chat's feed.
    std::size_t feed_size() { return nrs_messages().size(); }
    bool delivered(const std::string& text) {
        for (const std::string& t : texts())
            if (t == text)
                return true;
        return false;
    }
    const plot_node* node(const std::string& tab, double id) { return message_get_by_id(tab, id); }
    bool has_error_with(const std::string& part) { return errors->has_with(part); }

    const double start_time = 46000.5;
    std::string save_dir;
    // The game's error lines from the start of the test.
    std::unique_ptr<ErrorLines> errors;
    // The app shell's own switch screen, as the game's wiring gives it.
    FakeOwnerSwitchWorld<o_menu_login> switch_screen;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
    o_dialogue_controller* dc = nullptr;
    std::vector<delivery> deliveries;
    engine::InstanceId watched_chat = engine::noone;
    std::size_t feed_seen = 0;
    bool was_typing = false;
};

}  // namespace tolvane::testing
