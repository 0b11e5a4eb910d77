// Fakes of what the story engine asks of the screens (narrative/story_worlds.h): each notes what it
// was asked and answers from its fields. In force from construction to destruction, like the fakes of
// fake_worlds.h; a plain ScopedWorld<World> stands in the inert default for a world.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "narrative/plot_graph.h"
#include "narrative/story_worlds.h"
#include "support/fake_worlds.h"

namespace tolvane::testing {

class FakeOpenChatWorld : public ScopedWorld<OpenChatWorld> {
  public:
    std::string open_tab;  // "" for none
    std::vector<double> tracks;
    int saves = 0;
    std::optional<std::string> tab() override {
        if (open_tab.empty())
            return std::nullopt;
        return open_tab;
    }
    void track_set(double track) override { tracks.push_back(track); }
    void save() override { ++saves; }
};

class FakeChatRoomsWorld : public ScopedWorld<ChatRoomsWorld> {
  public:
    struct pending {
        std::string tab;
        double id = 0;
        double delay = 0;
        bool operator==(const pending&) const = default;
    };
    std::vector<std::pair<std::string, double>> tracks;
    std::vector<pending> pendings;
    void room_track_set(const std::string& tab, double track) override { tracks.emplace_back(tab, track); }
    void pending_chat_set(const std::string& tab, double id, double delay) override {
        pendings.push_back({tab, id, delay});
    }
};

// The map's asks in order: "clear", "open <map>", "node <id>".
class FakeStoryMapWorld : public ScopedWorld<StoryMapWorld> {
  public:
    std::vector<std::string> asked;
    void clear() override { asked.push_back("clear"); }
    void open(const std::string& map_name) override { asked.push_back("open " + map_name); }
    void node_reached(const plot_node& node) override { asked.push_back("node " + std::to_string(node.id)); }
};

class FakeLevelListsWorld : public ScopedWorld<LevelListsWorld> {
  public:
    int unlocked = 0;
    std::vector<int> unlocks;
    int unlocked_lists() override { return unlocked; }
    void list_unlock(int list) override { unlocks.push_back(list); }
};

class FakeStoryCallsWorld : public ScopedWorld<StoryCallsWorld> {
  public:
    struct call {
        std::string voice;
        double next_id = -1;
        double node_id = 0;
        std::string node_tab;
    };
    std::vector<call> calls;
    void incoming_call(const std::string&, const std::string& voice, const plot_node* next_node, double,
                       double node_id, const std::string& node_tab) override {
        calls.push_back({voice, next_node ? static_cast<double>(next_node->id) : -1, node_id, node_tab});
    }
};

}  // namespace tolvane::testing
