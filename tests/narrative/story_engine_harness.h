// The story engine driven headless: the real dialogue controller on the fixture plot of
// tests/fixtures/story_engine, a save folder of its own for each test process, a fixed clock, a
// simulated network, and the messenger recording what it is handed.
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
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->step_frame();
    }
    // Runs frames until the condition holds; false after `limit` frames.
    template <class Condition>
    bool run_until(Condition condition, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            rt->step_frame();
        }
        return condition();
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        if (o_chat_message_list* list = chat_message_list())
            for (const chat_delivery& delivery : list->deliveries)
                out.push_back(delivery.record.text);
        return out;
    }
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
};

}  // namespace tolvane::testing
