// A small plot written into a temporary folder and loaded as the plot tools' context, and the log
// lines a tool writes, each after its " -> ".
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/globals.h"
#include "tools/plot/plot_tools.h"

namespace plot_test {

using nlohmann::json;

class PlotFixture : public ::testing::Test {
  public:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("tolvane_plot_" + std::to_string(std::random_device{}()));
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
        project_["tabs"].push_back({{"name", name}, {"id", project_["tabs"].size() + 1}});
        dialogs_[name] = {{"nodes", json::array()}, {"links", json::array()}};
    }
    // A phrase by default; `extra` adds or replaces keys.
    void node(const std::string& tab, int id, const std::string& text, const std::string& actor = "Richard",
              json extra = json::object()) {
        json node = {{"id", id},         {"type_of_node", 0}, {"text", text}, {"actor_name", actor},
                     {"short_name", ""}, {"for_editor_only", {{"x", id}, {"y", 0}}}};
        for (auto& [key, value] : extra.items())
            node[key] = value;
        dialogs_[tab]["nodes"].push_back(node);
    }
    void link(const std::string& tab, int from, int to, int socket = 1) {
        dialogs_[tab]["links"].push_back({{"begin_node_id", from}, {"end_node_id", to}, {"begin_socket_id", socket}});
    }
    void chain(const std::string& tab, std::initializer_list<int> ids) {
        for (auto it = ids.begin(); it + 1 != ids.end(); ++it)
            link(tab, *it, *(it + 1));
    }
    void load() {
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

}  // namespace plot_test
