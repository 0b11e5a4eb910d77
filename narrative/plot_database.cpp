#include "narrative/plot_database.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/data/files.h"
#include "narrative/plot_json_reader.h"

namespace tolvane {
namespace {

PlotDatabase* g_current = nullptr;

using plot_json::Kind;
using plot_json::Reader;

std::optional<std::string> read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

struct file_context {
    std::string plot_dir;
};

std::optional<std::string> read_dialog_file(void* context, const std::string& tab_name) {
    return read_whole_file(static_cast<file_context*>(context)->plot_dir + "/" + tab_name + ".dialog");
}

// Values of known keys; null counts as absent.
bool read_optional_text(Reader& r, std::optional<std::string>& out) {
    if (r.peek() == Kind::null)
        return r.read_null();
    std::string value;
    if (!r.read_string(value))
        return false;
    out = std::move(value);
    return true;
}

bool read_optional_number(Reader& r, std::optional<double>& out) {
    if (r.peek() == Kind::null)
        return r.read_null();
    double value = 0;
    if (!r.read_number(value))
        return false;
    out = value;
    return true;
}

// A boolean written as true/false or as a number.
bool read_optional_flag(Reader& r, std::optional<bool>& out) {
    const Kind kind = r.peek();
    if (kind == Kind::null)
        return r.read_null();
    if (kind == Kind::number) {
        double value = 0;
        if (!r.read_number(value))
            return false;
        out = value != 0;
        return true;
    }
    bool value = false;
    if (!r.read_bool(value))
        return false;
    out = value;
    return true;
}

bool read_flag_as_number(Reader& r, std::optional<double>& out) {
    if (r.peek() == Kind::number)
        return read_optional_number(r, out);
    std::optional<bool> flag;
    if (!read_optional_flag(r, flag))
        return false;
    if (flag)
        out = *flag ? 1.0 : 0.0;
    return true;
}

bool read_text_or_number(Reader& r, std::optional<std::string>& out) {
    if (r.peek() == Kind::number) {
        double value = 0;
        if (!r.read_number(value))
            return false;
        out = plot_number_text(value);
        return true;
    }
    return read_optional_text(r, out);
}

bool read_topic_start(Reader& r, std::optional<plot_topic_start>& out) {
    if (r.peek() == Kind::null)
        return r.read_null();
    plot_topic_start topic;
    if (!r.begin_object())
        return false;
    std::string_view key;
    while (r.next_key(key)) {
        if (key == "tab_id") {
            if (!r.read_number(topic.tab_id))
                return false;
        } else if (key == "name") {
            std::optional<std::string> name;
            if (!read_text_or_number(r, name))
                return false;
            topic.name = name.value_or("");
        } else if (!r.skip_value()) {
            return false;
        }
    }
    if (r.failed())
        return false;
    out = std::move(topic);
    return true;
}

enum class node_key {
    other,
    id,
    type_of_node,
    text,
    for_editor_only,
    actor_name,
    short_name,
    is_memory,
    relationships_action,
    key_name,
    is_true,
    topic_start,
    stars_count,
    list_number,
    call_name,
    delay_value,
    time_delay_value,
    call_number,
    relationship_value,
    is_more_than,
    map_name,
    music_name,
    tab_name,
};

// The known key of a node by its length first: most keys are told apart without a comparison.
node_key node_key_of(std::string_view key) {
    switch (key.size()) {
        case 2:
            return key == "id" ? node_key::id : node_key::other;
        case 4:
            return key == "text" ? node_key::text : node_key::other;
        case 7:
            return key == "is_true" ? node_key::is_true : node_key::other;
        case 8:
            if (key == "key_name")
                return node_key::key_name;
            if (key == "map_name")
                return node_key::map_name;
            return key == "tab_name" ? node_key::tab_name : node_key::other;
        case 9:
            if (key == "is_memory")
                return node_key::is_memory;
            return key == "call_name" ? node_key::call_name : node_key::other;
        case 10:
            if (key == "actor_name")
                return node_key::actor_name;
            if (key == "short_name")
                return node_key::short_name;
            return key == "music_name" ? node_key::music_name : node_key::other;
        case 11:
            if (key == "topic_start")
                return node_key::topic_start;
            if (key == "stars_count")
                return node_key::stars_count;
            if (key == "list_number")
                return node_key::list_number;
            if (key == "delay_value")
                return node_key::delay_value;
            return key == "call_number" ? node_key::call_number : node_key::other;
        case 12:
            if (key == "type_of_node")
                return node_key::type_of_node;
            return key == "is_more_than" ? node_key::is_more_than : node_key::other;
        case 15:
            return key == "for_editor_only" ? node_key::for_editor_only : node_key::other;
        case 16:
            return key == "time_delay_value" ? node_key::time_delay_value : node_key::other;
        case 18:
            return key == "relationship_value" ? node_key::relationship_value : node_key::other;
        case 20:
            return key == "relationships_action" ? node_key::relationships_action : node_key::other;
        default:
            return node_key::other;
    }
}

bool read_node(Reader& r, plot_node& node, bool& has_id, bool& has_type) {
    if (!r.begin_object())
        return false;
    std::string_view key;
    while (r.next_key(key)) {
        bool ok = true;
        switch (node_key_of(key)) {
            case node_key::id: {
                double id = 0;
                ok = r.read_number(id);
                if (ok && (id != std::floor(id) || std::fabs(id) > 9.0e15))
                    return r.fail("node id is not a whole number");
                node.id = static_cast<std::int64_t>(id);
                has_id = true;
                break;
            }
            case node_key::type_of_node: {
                double type = 0;
                ok = r.read_number(type);
                if (ok && (type != std::floor(type) || type < 0 || type > 17))
                    return r.fail("type_of_node is not 0 to 17");
                node.type_of_node = static_cast<int>(type);
                has_type = true;
                break;
            }
            case node_key::text:
                ok = read_optional_text(r, node.text);
                break;
            case node_key::for_editor_only: {
                std::string_view raw;
                ok = r.skip_value(&raw);
                node.for_editor_only = raw;
                break;
            }
            case node_key::actor_name:
                ok = read_optional_text(r, node.actor_name);
                break;
            case node_key::short_name:
                ok = read_text_or_number(r, node.short_name);
                break;
            case node_key::is_memory:
                ok = read_optional_flag(r, node.is_memory);
                break;
            case node_key::relationships_action:
                ok = read_flag_as_number(r, node.relationships_action);
                break;
            case node_key::key_name:
                ok = read_optional_text(r, node.key_name);
                break;
            case node_key::is_true:
                ok = read_flag_as_number(r, node.is_true);
                break;
            case node_key::topic_start:
                ok = read_topic_start(r, node.topic_start);
                break;
            case node_key::stars_count:
                ok = read_optional_number(r, node.stars_count);
                break;
            case node_key::list_number:
                ok = read_optional_number(r, node.list_number);
                break;
            case node_key::call_name:
                ok = read_optional_text(r, node.call_name);
                break;
            case node_key::delay_value:
                ok = read_optional_number(r, node.delay_value);
                break;
            case node_key::time_delay_value:
                ok = read_optional_number(r, node.time_delay_value);
                break;
            case node_key::call_number:
                ok = read_text_or_number(r, node.call_number);
                break;
            case node_key::relationship_value:
                ok = read_optional_number(r, node.relationship_value);
                break;
            case node_key::is_more_than:
                ok = read_optional_flag(r, node.is_more_than);
                break;
            case node_key::map_name:
                ok = read_optional_text(r, node.map_name);
                break;
            case node_key::music_name:
                ok = read_optional_text(r, node.music_name);
                break;
            case node_key::tab_name:
                ok = r.skip_value();  // the loader sets it
                break;
            case node_key::other: {
                std::string name(key);
                std::string_view raw;
                ok = r.skip_value(&raw);
                if (ok)
                    node.other_keys.emplace_back(std::move(name), std::string(raw));
                break;
            }
        }
        if (!ok)
            return false;
    }
    return !r.failed();
}

bool read_link(Reader& r, plot_link& link) {
    if (!r.begin_object())
        return false;
    bool has_begin = false;
    bool has_end = false;
    std::string_view key;
    while (r.next_key(key)) {
        bool ok = true;
        if (key == "begin_node_id") {
            ok = r.read_number(link.begin_node_id);
            has_begin = true;
        } else if (key == "end_node_id") {
            ok = r.read_number(link.end_node_id);
            has_end = true;
        } else if (key == "begin_socket_id") {
            ok = r.read_number(link.begin_socket_id);
        } else {
            ok = r.skip_value();
        }
        if (!ok)
            return false;
    }
    if (r.failed())
        return false;
    if (!has_begin || !has_end)
        return r.fail("link without begin_node_id or end_node_id");
    return true;
}

std::optional<std::string> read_data_dialog(void*, const std::string& tab_name) {
    return engine::files_read_text(engine::FileArea::data, "plot/" + tab_name + ".dialog");
}

// A tab's name is also its file's name: it must not reach outside the plot folder.
bool is_plain_file_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

PlotDatabase* plot_database_current() {
    return g_current;
}
void plot_database_set_current(PlotDatabase* database) {
    g_current = database;
}

namespace {

// The one rule of parts, for counting and splitting alike: the separator is the first "---" of what
// is left; the part ends one character before it and what is left resumes one character after it
// (the line breaks around a separator on a line of its own). Cuts the next part off `rest`; false when
// no separator is left, `part` then being the whole of `rest`, the last part.
bool plot_text_cut_part(std::string_view& rest, std::string_view& part) {
    const std::size_t at = rest.find("---");
    if (at == std::string_view::npos) {
        part = rest;
        return false;
    }
    part = rest.substr(0, at == 0 ? 0 : at - 1);
    rest.remove_prefix(std::min(rest.size(), at + 4));
    return true;
}

}  // namespace

int plot_text_count_parts(std::string_view text) {
    int parts = 1;
    std::string_view part;
    while (plot_text_cut_part(text, part))
        ++parts;
    return parts;
}

std::vector<std::string_view> plot_text_split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::string_view part;
    while (plot_text_cut_part(text, part))
        parts.push_back(part);
    parts.push_back(part);
    return parts;
}

std::string plot_number_text(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void PlotDatabase::clear() {
    project_tabs_.clear();
    tabs_.clear();
    tab_by_name_.clear();
    db_plotkeys.clear();
}

plot_load_result PlotDatabase::load(const std::string& plot_dir) {
    const std::string project_file = plot_dir + "/kestel.quelt";
    const std::optional<std::string> project = read_whole_file(project_file);
    if (!project) {
        clear();
        return {false, "cannot read " + project_file};
    }
    file_context context{plot_dir};
    return load_from_texts(*project, read_dialog_file, &context);
}

plot_load_result PlotDatabase::load_data() {
    const std::optional<std::string> project =
        engine::files_read_text(engine::FileArea::data, "plot/kestel.quelt");
    if (!project) {
        clear();
        return {false, "cannot read plot/kestel.quelt in " + engine::files_data_dir().string()};
    }
    return load_from_texts(*project, read_data_dialog, nullptr);
}

plot_load_result PlotDatabase::load_from_texts(std::string_view project_text, dialog_source source,
                                               void* context) {
    clear();
    auto failed = [this](std::string message) {
        clear();
        return plot_load_result{false, std::move(message)};
    };

    Reader r(project_text);
    bool has_tabs = false;
    if (r.begin_object()) {
        std::string_view key;
        while (r.next_key(key)) {
            if (key != "tabs") {
                r.skip_value();
                continue;
            }
            has_tabs = true;
            if (!r.begin_array())
                break;
            while (r.next_element()) {
                plot_tab tab;
                bool has_name = false;
                if (!r.begin_object())
                    break;
                std::string_view tab_key;
                while (r.next_key(tab_key)) {
                    if (tab_key == "name") {
                        std::optional<std::string> name;
                        if (!read_text_or_number(r, name))
                            break;
                        tab.name = name.value_or("");
                        has_name = name.has_value();
                    } else if (tab_key == "id") {
                        if (!r.read_number(tab.id))
                            break;
                    } else {
                        r.skip_value();
                    }
                }
                if (r.failed())
                    break;
                if (!has_name)
                    return failed("kestel.quelt: a tab without a name");
                project_tabs_.push_back(std::move(tab));
            }
        }
    }
    if (!r.failed() && !r.at_end())
        r.fail("text after the project object");
    if (r.failed())
        return failed("kestel.quelt: " + r.error());
    if (!has_tabs)
        return failed("kestel.quelt: no \"tabs\" list");

    for (const plot_tab& entry : project_tabs_) {
        if (!is_plain_file_name(entry.name))
            return failed("kestel.quelt: tab name \"" + entry.name + "\" is not a plain file name");
        if (tab_by_name_.count(entry.name))
            return failed("kestel.quelt: tab \"" + entry.name + "\" is listed twice");
        const std::string file_name = entry.name + ".dialog";
        std::optional<std::string> text = source(context, entry.name);
        if (!text)
            return failed("cannot read " + file_name);
        auto tab = std::make_unique<plot_tab_data>();
        tab->name = entry.name;
        tab->id = entry.id;
        tab->dialog.source_text = std::move(*text);
        plot_load_result result = load_tab(*tab, tab->dialog.source_text, file_name);
        if (!result.ok)
            return failed(std::move(result.error));
        const int index = static_cast<int>(tabs_.size());
        for (plot_node& node : tab->dialog.nodes)
            node.tab_index = index;
        tab_by_name_.emplace(tab->name, index);
        tabs_.push_back(std::move(tab));
    }
    return {true, ""};
}

plot_load_result PlotDatabase::load_tab(plot_tab_data& tab, std::string_view text,
                                        const std::string& file_name) {
    Reader r(text);
    plot_dialog& dialog = tab.dialog;
    bool has_nodes = false;
    std::string node_problem;
    if (r.begin_object()) {
        std::string_view key;
        while (r.next_key(key)) {
            if (key == "nodes") {
                has_nodes = true;
                if (!r.begin_array())
                    break;
                // Plot files spend 300 to 400 bytes on a node: room for all of them at once spares the
                // list its regrowth (a denser file still grows as usual).
                dialog.nodes.reserve(text.size() / 256 + 4);
                while (r.next_element()) {
                    plot_node& node = dialog.nodes.emplace_back();
                    node.tab_name = tab.name;
                    bool has_id = false;
                    bool has_type = false;
                    if (!read_node(r, node, has_id, has_type))
                        break;
                    if (!has_id) {
                        return {false, file_name + ": tab \"" + tab.name + "\": node " +
                                           std::to_string(dialog.nodes.size() - 1) +
                                           " of the list has no id"};
                    }
                    if (!has_type) {
                        return {false, file_name + ": tab \"" + tab.name + "\": node " +
                                           std::to_string(node.id) + " has no type_of_node"};
                    }
                    // Part ids are id + part / 100: a 100th part would be the next node's id.
                    if (node.text) {
                        const int parts = plot_text_count_parts(*node.text);
                        if (parts > plot_node_max_parts) {
                            return {false, file_name + ": tab \"" + tab.name + "\": node " +
                                               std::to_string(node.id) + " has " + std::to_string(parts) +
                                               " parts; at most " + std::to_string(plot_node_max_parts) +
                                               " fit its sub-message ids"};
                        }
                    }
                }
            } else if (key == "links") {
                if (r.peek() == Kind::null) {
                    r.read_null();
                    continue;
                }
                dialog.has_links = true;
                if (!r.begin_array())
                    break;
                while (r.next_element()) {
                    if (!read_link(r, dialog.links.emplace_back()))
                        break;
                }
            } else {
                std::string name(key);
                std::string_view raw;
                if (!r.skip_value(&raw))
                    break;
                dialog.other_keys.emplace_back(std::move(name), std::string(raw));
            }
        }
    }
    if (!r.failed() && !r.at_end())
        r.fail("text after the dialogue object");
    if (r.failed())
        return {false, file_name + ": " + r.error()};
    if (!has_nodes)
        return {false, file_name + ": no \"nodes\" list"};
    build_indexes(tab);
    return {true, ""};
}

void PlotDatabase::build_indexes(plot_tab_data& tab) {
    const auto& nodes = tab.dialog.nodes;
    // Plots number their nodes from 1 upwards, so most ids index a table directly.
    const std::int64_t dense_limit = static_cast<std::int64_t>(nodes.size()) * 4 + 64;
    std::int64_t highest = -1;
    for (const plot_node& node : nodes)
        if (node.id >= 0 && node.id < dense_limit)
            highest = std::max(highest, node.id);
    tab.dense_ids.assign(static_cast<std::size_t>(highest + 1), 0);
    tab.sparse_ids.clear();
    for (std::uint32_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id >= 0 && nodes[i].id < dense_limit) {
            tab.dense_ids[static_cast<std::size_t>(nodes[i].id)] = i + 1;
        } else {
            tab.sparse_ids.emplace_back(nodes[i].id, i);
        }
    }
    // Stable, so that of two nodes with one id the later stays last and wins.
    std::stable_sort(tab.sparse_ids.begin(), tab.sparse_ids.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const auto& links = tab.dialog.links;
    tab.links_by_begin.resize(links.size());
    tab.links_by_end.resize(links.size());
    for (std::uint32_t i = 0; i < links.size(); ++i)
        tab.links_by_begin[i] = tab.links_by_end[i] = i;
    std::stable_sort(
        tab.links_by_begin.begin(), tab.links_by_begin.end(),
        [&](std::uint32_t a, std::uint32_t b) { return links[a].begin_node_id < links[b].begin_node_id; });
    std::stable_sort(tab.links_by_end.begin(), tab.links_by_end.end(), [&](std::uint32_t a, std::uint32_t b) {
        return links[a].end_node_id < links[b].end_node_id;
    });
}

const plot_node* plot_tab_data::find(std::int64_t id) const {
    if (id >= 0 && static_cast<std::uint64_t>(id) < dense_ids.size()) {
        const std::uint32_t at = dense_ids[static_cast<std::size_t>(id)];
        return at ? &dialog.nodes[at - 1] : nullptr;
    }
    auto high = std::upper_bound(sparse_ids.begin(), sparse_ids.end(), id,
                                 [](std::int64_t value, const auto& entry) { return value < entry.first; });
    if (high == sparse_ids.begin() || (high - 1)->first != id)
        return nullptr;
    return &dialog.nodes[(high - 1)->second];
}

const plot_tab_data* PlotDatabase::tab(std::string_view name) const {
    const auto found = tab_by_name_.find(name);
    return found == tab_by_name_.end() ? nullptr : tabs_[static_cast<std::size_t>(found->second)].get();
}

const plot_tab_data* PlotDatabase::tab_at(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < tabs_.size()
               ? tabs_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

const plot_node* PlotDatabase::node(std::string_view tab_name, std::int64_t id) const {
    const plot_tab_data* t = tab(tab_name);
    if (!t)
        return nullptr;
    return t->find(id);
}

plot_node* PlotDatabase::node_mutable(std::string_view tab_name, std::int64_t id) {
    return const_cast<plot_node*>(node(tab_name, id));
}

const plot_tab_data* PlotDatabase::tab_of(const plot_node& node) const {
    const plot_tab_data* t = tab_at(node.tab_index);
    if (t && t->name == node.tab_name)
        return t;
    return tab(node.tab_name);
}

}  // namespace tolvane
