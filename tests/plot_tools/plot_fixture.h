// A small plot written into a temporary folder and loaded as the plot tools' context, and the log
// lines a tool writes, each after its " -> ".
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "narrative/plot_graph.h"
#include "tools/plot/plot_tools.h"

namespace plot_test {

using nlohmann::json;

// The helpers collect the plot in project_ and dialogs_, and the tools see none of it until load()
// writes both out. Declare a tab first, add nodes and links in any order, call load(), and use
// at() after that.
class PlotFixture : public ::testing::Test {
  public:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tolvane_plot_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_ / "plot");
        std::filesystem::create_directories(dir_ / "save");
        setenv("TOLVANE_SAVE_DIR", (dir_ / "save").c_str(), 1);
        tolvane::debug_is_debug_mode = true;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        unsetenv("TOLVANE_SAVE_DIR");
    }

    void tab(const std::string& name) {
        // The id is taken before the push, so the first tab gets 1 and the second 2. A topic
        // node's tab_id refers to these numbers, which makes the order of tab() calls matter.
        project_["tabs"].push_back({{"name", name}, {"id", project_["tabs"].size() + 1}});
        dialogs_[name] = {{"nodes", json::array()}, {"links", json::array()}};
    }
    // A phrase by default; `extra` adds or replaces keys.
    void node(const std::string& tab, int id, const std::string& text, const std::string& actor = "Richard",
              json extra = json::object()) {
        json node = {{"id", id},         {"type_of_node", 0},
                     {"text", text},     {"actor_name", actor},
                     {"short_name", ""}, {"for_editor_only", {{"x", id}, {"y", 0}}}};
        // A key is replaced whole, not merged: passing for_editor_only with just an x drops the
        // default y.
        for (auto& [key, value] : extra.items())
            node[key] = value;
        dialogs_[tab]["nodes"].push_back(node);
    }
    // The socket settles the order of successors: the tests expect the node on socket 2 ahead of
    // the one on socket 1, and links on the same socket in the order they were added.
    void link(const std::string& tab, int from, int to, int socket = 1) {
        dialogs_[tab]["links"].push_back(
            {{"begin_node_id", from}, {"end_node_id", to}, {"begin_socket_id", socket}});
    }
    // Needs at least one id. A repeated id closes a loop: {1, 2, 1} links 1 to 2 and 2 back to 1.
    void chain(const std::string& tab, std::initializer_list<int> ids) {
        for (auto it = ids.begin(); it + 1 != ids.end(); ++it)
            link(tab, *it, *(it + 1));
    }
    void load() {
        // Each temporary stream is closed at the end of its statement, so the files are complete
        // before the context is loaded from them.
        std::ofstream(dir_ / "plot" / "kestel.quelt") << project_.dump();
        for (const auto& [name, dialog] : dialogs_)
            std::ofstream(dir_ / "plot" / (name + ".dialog")) << dialog.dump();
        const auto problem = tolvane::plot_tools::plot_context_load(dir_ / "plot");
        ASSERT_FALSE(problem) << *problem;
    }
    const tolvane::plot_node& at(const std::string& tab, int id) {
        return *tolvane::plot_tools::self().database.node(tab, id);
    }

    std::filesystem::path dir_;
    json project_ = {{"tabs", json::array()}};
    std::map<std::string, json> dialogs_;
};

// The text of each captured line after " -> "; lines without one are left out.
inline std::vector<std::string> log_values(const std::string& captured) {
    std::vector<std::string> lines;
    std::istringstream in(captured);
    for (std::string line; std::getline(in, line);)
        if (const auto arrow = line.find(" -> "); arrow != std::string::npos)
            lines.push_back(line.substr(arrow + 4));
    return lines;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using namespace tolvane;
using tolvane::plot_tools::plot_is_text_phrase;

// The walk as a plain recursion, the reference for the iterative one.
struct recursive_walk {
    std::set<const plot_node*> processed;
    std::vector<const plot_node*> order;
    std::deque<const plot_node*> forks, jumps;

    void visit(const plot_node& node) {
        if (!processed.insert(&node).second)
            return;
        // Recorded on entry, before the forks below are released, so a merge stands ahead of them
        // here although the story export writes its row after them.
        order.push_back(&node);
        // A merge first walks every waiting fork, then goes on. With 2 leading to 3 and 4, and
        // both to 5, the entries are 2, 3, 5, 4. Each fork is popped before its visit because that
        // visit may reach another merge and drain the same queue.
        if (message_get_number_of_previous_message(node) >= 2)
            while (!forks.empty()) {
                const plot_node* fork = forks.front();
                forks.pop_front();
                visit(*fork);
            }
        if (plot_is_text_phrase(node) && node.text->find('@') != std::string::npos)
            for (const auto& row : tolvane::plot_tools::self().add_character_encounters_array)
                if (node.text->find(row.number_variable) != std::string::npos)
                    jumps.push_back(message_get_by_id(row.new_tab, row.first_node));
        const auto next = message_get_list_of_next_messages(node);
        if (!next.empty()) {
            if (next.size() >= 2)
                forks.push_back(next[1]);
            visit(*next[0]);
        } else if (node.type_of_node == 3) {
            const std::string tab = tab_get_by_id(node.topic_start->tab_id);
            // The topic's target is queued, not visited, so it waits until the present path has
            // ended.
            jumps.push_back(message_get_by_id(
                tab, static_cast<double>(*message_get_by_name(tab, node.topic_start->name))));
        }
    }
    void run(const plot_node& start) {
        jumps.push_back(&start);
        // Walking the forks can queue new jumps, so both queues are tried again until neither
        // holds anything.
        while (!jumps.empty() || !forks.empty()) {
            for (auto* queue : {&jumps, &forks})
                while (!queue->empty()) {
                    const plot_node* node = queue->front();
                    queue->pop_front();
                    visit(*node);
                }
        }
    }
};

// Runs the recursive reference on a thread with a stack deep enough for it.
inline std::vector<const plot_node*> recursive_order(const plot_node& start) {
    recursive_walk walk;
    std::function<void()> work = [&] { walk.run(start); };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 512 MiB, since the recursion goes one frame deeper for each node along a path.
    pthread_attr_setstacksize(&attributes, std::size_t(512) << 20);
    pthread_t thread;
    pthread_create(
        &thread, &attributes,
        [](void* f) -> void* {
            (*static_cast<std::function<void()>*>(f))();
            return nullptr;
        },
        &work);
    // The thread works on walk and work, both locals of this function, so it has to end before the
    // order is read.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return walk.order;
}

}  // namespace plot_test
