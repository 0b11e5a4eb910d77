/*
 * Turns a plot project and its dialogue files, one per tab, into records looked up by tab name and
 * node id. load and load_data differ in where the texts come from; both hand load_from_texts the
 * project text and a reader for the tab files. load_tabs then parses the tabs one after another
 * with a shared parser, copying each into its own plot_tab_data and indexing it. Loading is all or
 * nothing: a failure empties the database and returns a message. Node pointers from the lookups
 * point into the tabs and last until the next clear or load.
 */
#include "narrative/plot_database.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/files.h"
#include "narrative/plot_reading.h"

namespace tolvane {
using namespace plot_reading;
namespace {

namespace dom = simdjson::dom;

// Not owned: whoever sets it must keep the database alive while it is current. Null until
// plot_database_set_current is called.
PlotDatabase* g_current = nullptr;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives nullopt,
// while an empty one gives an empty text that goes on to the parser.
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
        // Cuts the text to the bytes really read, in case the read fell short of the measured
        // size.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

// Lives on the stack of load, which outlasts the load_from_texts call that uses it.
struct file_context {
    std::string plot_dir;
};

// The context must point to a file_context, as the cast can't check it.
std::optional<std::string> read_dialog_file(void* context, const std::string& tab_name) {
    return read_whole_file(static_cast<file_context*>(context)->plot_dir + "/" + tab_name + ".dialog");
}

// "line L, column C" of a place in a text, columns counted in characters.
// ---- the fast reading: simdjson's document of a file that parses, straight into the records ----
//
// A file that fails here is read again by the problem finder (plot_problems.cpp), only to name its
// problem with the place of it.

// Compact JSON text of a value, for the keys the game keeps for the plot tools without reading them.
// simdjson's own printer builds each text in a buffer of its own, which costs a full-size load a
// good share of its time when every node carries editor data (bench/narrative_plot.cpp).
void append_json_text(std::string& out, std::string_view text) {
    // Plain characters are copied in runs, and plain marks where the unwritten run starts. For a"b
    // the quote at index 1 writes a, moves plain to 2 and adds its escape; the final append writes
    // b. Bytes from 0x80 up pass unchanged, so UTF-8 text stays as it is.
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        out += '\\';
        switch (c) {
            case '"':
            case '\\':
                out += static_cast<char>(c);
                break;
            case '\n':
                out += 'n';
                break;
            case '\r':
                out += 'r';
                break;
            case '\t':
                out += 't';
                break;
            // Only control characters below 0x20 without a short escape arrive here, so two hex
            // digits after u00 are enough: 0x1f ends in u001f.
            default: {
                static const char hex[] = "0123456789abcdef";
                out += "u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

// The parser has checked the nesting, so the recursion is bounded by simdjson's depth limit.
void append_compact(std::string& out, dom::element value) {
    // Long enough for a 64-bit integer (20 characters) and for a double in shortest form (24).
    // to_chars writes no terminator, so each case appends up to the end pointer it returns.
    char digits[32];
    switch (value.type()) {
        case dom::element_type::OBJECT: {
            out += '{';
            bool first = true;
            for (const dom::key_value_pair field : dom::object(value)) {
                if (!first)
                    out += ',';
                first = false;
                append_json_text(out, field.key);
                out += ':';
                append_compact(out, field.value);
            }
            out += '}';
            return;
        }
        case dom::element_type::ARRAY: {
            out += '[';
            bool first = true;
            for (const dom::element element : dom::array(value)) {
                if (!first)
                    out += ',';
                first = false;
                append_compact(out, element);
            }
            out += ']';
            return;
        }
        case dom::element_type::STRING:
            append_json_text(out, std::string_view(value));
            return;
        case dom::element_type::INT64:
            out.append(digits, std::to_chars(digits, digits + sizeof digits, std::int64_t(value)).ptr);
            return;
        case dom::element_type::UINT64:
            out.append(digits, std::to_chars(digits, digits + sizeof digits, std::uint64_t(value)).ptr);
            return;
        // Writes the shortest form that reads back as the same double, so 1.0 comes out as 1.
        case dom::element_type::DOUBLE:
            out.append(digits, std::to_chars(digits, digits + sizeof digits, double(value)).ptr);
            return;
        case dom::element_type::BOOL:
            out += bool(value) ? "true" : "false";
            return;
        case dom::element_type::NULL_VALUE:
            out += "null";
            return;
    }
}

// Serves unknown keys, which are stored one by one; editor data are appended straight to the
// dialogue's shared text instead.
std::string compact_text(dom::element value) {
    std::string out;
    append_compact(out, value);
    return out;
}

// Whole numbers (ids, counts) are most of a plot's numbers: the kind is told once, then read.
bool dom_number(dom::element value, double& out) {
    // type() has settled the kind, so value_unsafe can skip the error check in each case. Strings,
    // flags, null and containers are refused and leave out untouched.
    switch (value.type()) {
        case dom::element_type::INT64:
            out = static_cast<double>(value.get_int64().value_unsafe());
            return true;
        case dom::element_type::DOUBLE:
            out = value.get_double().value_unsafe();
            return true;
        case dom::element_type::UINT64:
            out = static_cast<double>(value.get_uint64().value_unsafe());
            return true;
        default:
            return false;
    }
}

// A null counts as an absent key: it is accepted and out stays unset. Any other kind than a string
// returns false, which fails the whole file. The text is copied because the view points into the
// parser's buffers, which the next parse reuses.
bool dom_optional_text(dom::element value, std::optional<std::string>& out) {
    if (value.is_null())
        return true;
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS)
        return false;
    out.emplace(text);
    return true;
}

bool dom_optional_number(dom::element value, std::optional<double>& out) {
    if (value.is_null())
        return true;
    double number = 0;
    if (!dom_number(value, number))
        return false;
    out = number;
    return true;
}

// Takes true and false as well as numbers, where any value but 0 means true: 2 sets the flag and 0
// sets it to false. A null leaves it unset.
bool dom_optional_flag(dom::element value, std::optional<bool>& out) {
    if (value.is_null())
        return true;
    bool flag = false;
    if (value.get_bool().get(flag) == simdjson::SUCCESS) {
        out = flag;
        return true;
    }
    double number = 0;
    if (!dom_number(value, number))
        return false;
    out = number != 0;
    return true;
}

// A number keeps its own value, so 3 stays 3 instead of shrinking to a flag. true becomes 1, false
// becomes 0 and null leaves out unset.
bool dom_flag_as_number(dom::element value, std::optional<double>& out) {
    if (value.is_number())
        return dom_optional_number(value, out);
    std::optional<bool> flag;
    if (!dom_optional_flag(value, flag))
        return false;
    if (flag)
        out = *flag ? 1.0 : 0.0;
    return true;
}

// Lets a text be written as a bare number in the file: 7 is read as the text 7 and 2.5 as 2.50, by
// the rules of plot_number_text.
bool dom_text_or_number(dom::element value, std::optional<std::string>& out) {
    if (value.is_number()) {
        double number = 0;
        if (!dom_number(value, number))
            return false;
        out = plot_number_text(number);
        return true;
    }
    return dom_optional_text(value, out);
}

// Keys other than tab_id and name are skipped. out is filled only after the last field has been
// read, so a failure leaves no half-read topic in the node.
bool dom_topic_start(dom::element value, std::optional<plot_topic_start>& out) {
    if (value.is_null())
        return true;
    dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return false;
    plot_topic_start topic;
    for (const dom::key_value_pair field : object) {
        if (is_key(field.key, "tab_id")) {
            if (!dom_number(field.value, topic.tab_id))
                return false;
        } else if (is_key(field.key, "name")) {
            std::optional<std::string> name;
            if (!dom_text_or_number(field.value, name))
                return false;
            // A null name becomes an empty text here, while a null tab name in dom_project fails
            // the file.
            topic.name = name.value_or("");
        }
    }
    out = std::move(topic);
    return true;
}

// A node's editor data go to the end of `editor_text`; `editor_span` says where (the views are made
// once the text has stopped growing).
bool dom_node(dom::element value, plot_node& node, bool& has_id, bool& has_type, std::string& editor_text,
              std::optional<std::pair<std::size_t, std::size_t>>& editor_span) {
    dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return false;
    for (const dom::key_value_pair field : object) {
        const dom::element member = field.value;
        bool ok = true;
        switch (node_key_of(field.key)) {
            case node_key::id: {
                double id = 0;
                // Ids arrive as doubles. The bound lies below 2^53 (about 9.007e15), so each whole
                // number accepted is held exactly: 12 passes, 12.5 fails.
                ok = dom_number(member, id) && id == std::floor(id) && std::fabs(id) <= 9.0e15;
                node.id = static_cast<std::int64_t>(id);
                has_id = true;
                break;
            }
            case node_key::type_of_node: {
                double type = 0;
                // A new node type above 17 needs this bound raised, or files that use it fail to
                // load.
                ok = dom_number(member, type) && type == std::floor(type) && type >= 0 && type <= 17;
                node.type_of_node = static_cast<int>(type);
                has_type = true;
                break;
            }
            case node_key::text:
                ok = dom_optional_text(member, node.text);
                break;
            case node_key::for_editor_only: {
                // With 40 bytes already gathered and 18 added for this node, the span becomes (40,
                // 18).
                const std::size_t at = editor_text.size();
                append_compact(editor_text, member);
                editor_span.emplace(at, editor_text.size() - at);
                break;
            }
            case node_key::actor_name:
                ok = dom_optional_text(member, node.actor_name);
                break;
            case node_key::short_name:
                ok = dom_text_or_number(member, node.short_name);
                break;
            case node_key::is_memory:
                ok = dom_optional_flag(member, node.is_memory);
                break;
            case node_key::relationships_action:
                ok = dom_flag_as_number(member, node.relationships_action);
                break;
            case node_key::key_name:
                ok = dom_optional_text(member, node.key_name);
                break;
            case node_key::is_true:
                ok = dom_flag_as_number(member, node.is_true);
                break;
            case node_key::topic_start:
                ok = dom_topic_start(member, node.topic_start);
                break;
            case node_key::stars_count:
                ok = dom_optional_number(member, node.stars_count);
                break;
            case node_key::list_number:
                ok = dom_optional_number(member, node.list_number);
                break;
            case node_key::call_name:
                ok = dom_optional_text(member, node.call_name);
                break;
            case node_key::delay_value:
                ok = dom_optional_number(member, node.delay_value);
                break;
            case node_key::time_delay_value:
                ok = dom_optional_number(member, node.time_delay_value);
                break;
            case node_key::call_number:
                ok = dom_text_or_number(member, node.call_number);
                break;
            case node_key::relationship_value:
                ok = dom_optional_number(member, node.relationship_value);
                break;
            case node_key::is_more_than:
                ok = dom_optional_flag(member, node.is_more_than);
                break;
            case node_key::map_name:
                ok = dom_optional_text(member, node.map_name);
                break;
            case node_key::music_name:
                ok = dom_optional_text(member, node.music_name);
                break;
            case node_key::tab_name:
                break;  // the loader sets it
            // An unknown key doesn't fail the node: it is kept under its name as compact JSON
            // text.
            case node_key::other:
                node.other_keys.emplace_back(std::string(field.key), compact_text(member));
                break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Both ends are required, in whatever order the keys come. begin_socket_id may be missing, and the
// link then keeps the value it was created with.
bool dom_link(dom::element value, plot_link& link) {
    dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return false;
    bool has_begin = false;
    bool has_end = false;
    for (const dom::key_value_pair field : object) {
        bool ok = true;
        if (is_key(field.key, "begin_node_id")) {
            ok = dom_number(field.value, link.begin_node_id);
            has_begin = true;
        } else if (is_key(field.key, "end_node_id")) {
            ok = dom_number(field.value, link.end_node_id);
            has_end = true;
        } else if (is_key(field.key, "begin_socket_id")) {
            ok = dom_number(field.value, link.begin_socket_id);
        }
        if (!ok)
            return false;
    }
    return has_begin && has_end;
}

// The project's tabs, or false when the file breaks a rule.
bool dom_project(dom::element root, std::vector<plot_tab>& tabs) {
    // Keys other than tabs are skipped, but tabs itself must be present, even if its list is
    // empty. On failure the vector may already hold some entries, which load_from_texts clears
    // before it reports.
    dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS)
        return false;
    bool has_tabs = false;
    for (const dom::key_value_pair field : object) {
        if (!is_key(field.key, "tabs"))
            continue;
        has_tabs = true;
        dom::array list;
        if (field.value.get_array().get(list) != simdjson::SUCCESS)
            return false;
        for (const dom::element entry : list) {
            dom::object entry_object;
            if (entry.get_object().get(entry_object) != simdjson::SUCCESS)
                return false;
            plot_tab tab;
            bool has_name = false;
            for (const dom::key_value_pair tab_field : entry_object) {
                if (is_key(tab_field.key, "name")) {
                    std::optional<std::string> name;
                    if (!dom_text_or_number(tab_field.value, name))
                        return false;
                    tab.name = name.value_or("");
                    // A null name counts as missing and fails the file. An empty name passes here
                    // and is stopped later by is_plain_file_name.
                    has_name = name.has_value();
                } else if (is_key(tab_field.key, "id")) {
                    if (!dom_number(tab_field.value, tab.id))
                        return false;
                }
            }
            if (!has_name)
                return false;
            tabs.push_back(std::move(tab));
        }
    }
    return has_tabs;
}

// A tab's nodes and links, or false when the file breaks a rule.
bool dom_dialog(dom::element root, const std::string& tab_name, std::size_t bytes, plot_dialog& dialog) {
    dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS)
        return false;
    bool has_nodes = false;
    // Node position, then start and length of its editor data in the dialogue's editor text.
    std::vector<std::tuple<std::size_t, std::size_t, std::size_t>> editor_spans;
    // Editor data are mostly a position: some 20 bytes a node.
    dialog.editor_text.reserve(bytes / 16);
    for (const dom::key_value_pair field : object) {
        if (is_key(field.key, "nodes")) {
            has_nodes = true;
            dom::array list;
            if (field.value.get_array().get(list) != simdjson::SUCCESS)
                return false;
            // Guesses one node for every 256 bytes plus 4 spare, so a file of 25600 bytes reserves
            // 104. A wrong guess costs only a reallocation or some unused room.
            dialog.nodes.reserve(bytes / 256 + 4);
            for (const dom::element element : list) {
                // The reference holds only until the next emplace_back, so the node is finished
                // within this turn of the loop, and editor_spans remembers its position rather
                // than its address.
                plot_node& node = dialog.nodes.emplace_back();
                node.tab_name = tab_name;
                bool has_id = false;
                bool has_type = false;
                std::optional<std::pair<std::size_t, std::size_t>> editor_span;
                // dom_node accepts a node without an id or a type and merely reports what it saw;
                // the demand for both is made here.
                if (!dom_node(element, node, has_id, has_type, dialog.editor_text, editor_span) || !has_id ||
                    !has_type)
                    return false;
                if (editor_span)
                    editor_spans.emplace_back(dialog.nodes.size() - 1, editor_span->first,
                                              editor_span->second);
                // A text with exactly plot_node_max_parts parts still passes.
                if (node.text && plot_text_count_parts(*node.text) > plot_node_max_parts)
                    return false;
            }
        } else if (is_key(field.key, "links")) {
            // A null is treated like a missing key, so has_links stays false, while an empty list
            // sets it to true.
            if (field.value.is_null())
                continue;
            dialog.has_links = true;
            dom::array list;
            if (field.value.get_array().get(list) != simdjson::SUCCESS)
                return false;
            for (const dom::element element : list) {
                if (!dom_link(element, dialog.links.emplace_back()))
                    return false;
            }
        } else {
            dialog.other_keys.emplace_back(std::string(field.key), compact_text(field.value));
        }
    }
    // Nothing may be appended to editor_text after this loop: a reallocation would leave the views
    // pointing at freed memory.
    for (const auto& [node, at, size] : editor_spans)
        dialog.nodes[node].for_editor_only = std::string_view(dialog.editor_text).substr(at, size);
    // A file without links is accepted, one without nodes is not.
    return has_nodes;
}

// The context is unused, because the path is fixed inside the data area.
std::optional<std::string> read_data_dialog(void*, const std::string& tab_name) {
    return engine::files_read_text(engine::FileArea::data, "plot/" + tab_name + ".dialog");
}

// A tab's name is also its file's name: it must not reach outside the plot folder.
bool is_plain_file_name(const std::string& name) {
    // Both slashes are refused on every platform, so intro passes while ../intro and a/b fail. A
    // zero byte is refused because file functions that take C strings would end the name there.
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

std::string plot_number_text(double value) {
    // The bound keeps the cast within long long. 12 gives 12, -3 gives -3, and 2.5 takes the other
    // path and gives 2.50.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Destroys the tabs, so node pointers and editor views from earlier lookups must not be used
// afterwards. db_plotkeys is emptied with them and doesn't carry over into the next plot.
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
        // An unreadable project also empties the database, so a plot loaded earlier is not left in
        // place after a failed load.
        clear();
        return {false, "cannot read " + project_file};
    }
    file_context context{plot_dir};
    return load_from_texts(*project, read_dialog_file, &context);
}

// Does the work of load for the game's own data area. Its reader needs no folder, hence the null
// context.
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

    // The parser's buffers grow to the largest file read so far and serve every later one: a load
    // then spends no time on fresh memory. Loads run on the game's one thread.
    static plot_parser parser;
    // The parser copies each text into its own padded buffer, which it keeps from file to file.
    dom::element project_root;
    const simdjson::error_code project_code =
        parser.document.parse(project_text.data(), project_text.size()).get(project_root);
    // dom_project runs only when the text parsed. project_problem gets the code, which tells the
    // two failures apart: SUCCESS here means valid JSON that breaks a plot rule.
    if (project_code != simdjson::SUCCESS || !dom_project(project_root, project_tabs_)) {
        project_tabs_.clear();
        return failed(project_problem(parser, project_text, project_code));
    }
    // project_root must not be used beyond this point, since load_tabs parses other texts with the
    // same parser. The names and ids it needs were copied into project_tabs_.
    return load_tabs(parser, source, context);
}

plot_load_result PlotDatabase::load_tabs(plot_parser& parser, dialog_source source, void* context) {
    // The message is built before the call, so a tab name taken from project_tabs_ is already
    // copied when clear destroys the entry it came from.
    auto failed = [this](std::string message) {
        clear();
        return plot_load_result{false, std::move(message)};
    };
    for (const plot_tab& entry : project_tabs_) {
        // Has to come before source, which builds a file path from the name.
        if (!is_plain_file_name(entry.name))
            return failed("kestel.quelt: tab name \"" + entry.name + "\" is not a plain file name");
        // tab_by_name_ holds the tabs loaded so far, so a duplicate is caught at its second entry,
        // before its file is read again.
        if (tab_by_name_.count(entry.name))
            return failed("kestel.quelt: tab \"" + entry.name + "\" is listed twice");
        const std::string file_name = entry.name + ".dialog";
        std::optional<std::string> text = source(context, entry.name);
        if (!text)
            return failed("cannot read " + file_name);
        // Held on the heap so that node pointers and editor views stay valid when tabs_ grows and
        // moves its elements.
        auto tab = std::make_unique<plot_tab_data>();
        tab->name = entry.name;
        tab->id = entry.id;
        tab->dialog.source_text = std::move(*text);
        plot_load_result result = load_tab(parser, *tab, file_name);
        if (!result.ok)
            return failed(std::move(result.error));
        // Taken before push_back, so it is the position the tab is about to get: 0 for the first.
        // The nodes, tab_by_name_ and tabs_ must agree on this number, or lookups would reach
        // another tab.
        const int index = static_cast<int>(tabs_.size());
        for (plot_node& node : tab->dialog.nodes)
            node.tab_index = index;
        tab_by_name_.emplace(tab->name, index);
        tabs_.push_back(std::move(tab));
    }
    return {true, ""};
}

plot_load_result PlotDatabase::load_tab(plot_parser& parser, plot_tab_data& tab,
                                        const std::string& file_name) {
    plot_dialog& dialog = tab.dialog;
    const std::string_view text = dialog.source_text;
    dom::element root;
    const simdjson::error_code code = parser.document.parse(text.data(), text.size()).get(root);
    // Indexes are built only once the whole file is accepted. They hold positions in nodes and
    // links, so adding, removing or reordering either afterwards would make them wrong.
    if (code == simdjson::SUCCESS && dom_dialog(root, tab.name, text.size(), dialog)) {
        build_indexes(tab);
        return {true, ""};
    }
    // The tab may be half filled at this point; load_tabs drops it together with everything loaded
    // before.
    return {false, tab_problem(parser, tab, text, file_name, code)};
}

void PlotDatabase::build_indexes(plot_tab_data& tab) {
    const auto& nodes = tab.dialog.nodes;
    // Plots number their nodes from 1 upwards, so most ids index a table directly.
    const std::int64_t dense_limit = static_cast<std::int64_t>(nodes.size()) * 4 + 64;
    // The limit grows with the number of nodes, so one stray large id can't inflate the table.
    // With 100 nodes it is 464: ids 1 to 100 make highest 100 and the table 101 slots, while id
    // 5000 goes to sparse_ids. With no id in range highest stays -1 and the table is empty.
    std::int64_t highest = -1;
    for (const plot_node& node : nodes)
        if (node.id >= 0 && node.id < dense_limit)
            highest = std::max(highest, node.id);
    tab.dense_ids.assign(static_cast<std::size_t>(highest + 1), 0);
    tab.sparse_ids.clear();
    for (std::uint32_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id >= 0 && nodes[i].id < dense_limit) {
            // Stores the position plus 1, which keeps 0 free to mean no node. Of two nodes with
            // one id the later overwrites the earlier, the same winner as in sparse_ids.
            tab.dense_ids[static_cast<std::size_t>(nodes[i].id)] = i + 1;
        } else {
            tab.sparse_ids.emplace_back(nodes[i].id, i);
        }
    }
    // Stable, so that of two nodes with one id the later stays last and wins.
    std::stable_sort(tab.sparse_ids.begin(), tab.sparse_ids.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // Positions are sorted instead of the links themselves, so dialog.links keeps the file's order
    // and one list can serve both sortings.
    const auto& links = tab.dialog.links;
    tab.links_by_begin.resize(links.size());
    tab.links_by_end.resize(links.size());
    for (std::uint32_t i = 0; i < links.size(); ++i)
        tab.links_by_begin[i] = tab.links_by_end[i] = i;
    // Links that leave the same node end up side by side, and the stable sort keeps them in file
    // order among themselves.
    std::stable_sort(
        tab.links_by_begin.begin(), tab.links_by_begin.end(),
        [&](std::uint32_t a, std::uint32_t b) { return links[a].begin_node_id < links[b].begin_node_id; });
    // The same for links that arrive at a node.
    std::stable_sort(tab.links_by_end.begin(), tab.links_by_end.end(), [&](std::uint32_t a, std::uint32_t b) {
        return links[a].end_node_id < links[b].end_node_id;
    });
}

const plot_node* plot_tab_data::find(std::int64_t id) const {
    // A slot of 0 settles the matter, because an id within the table is never in sparse_ids. An id
    // past the table's end, or a negative one, is searched below.
    if (id >= 0 && static_cast<std::uint64_t>(id) < dense_ids.size()) {
        const std::uint32_t at = dense_ids[static_cast<std::size_t>(id)];
        return at ? &dialog.nodes[at - 1] : nullptr;
    }
    // upper_bound finds the first entry beyond id, so the one before it is the last with that id,
    // if there is one. Among ids 500, 700, 700 a search for 700 steps back to the second 700,
    // while 600 steps back to 500 and gives null.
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

// An index outside the list, such as -1, gives null.
const plot_tab_data* PlotDatabase::tab_at(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < tabs_.size()
               ? tabs_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

// An unknown tab and an unknown id both give null, so the result alone doesn't tell which was
// missing.
const plot_node* PlotDatabase::node(std::string_view tab_name, std::int64_t id) const {
    const plot_tab_data* t = tab(tab_name);
    if (!t)
        return nullptr;
    return t->find(id);
}

// The cast is allowed because the nodes are stored as non-const objects in this database. The
// node's id must not be changed through it: the indexes are built at load and don't follow.
plot_node* PlotDatabase::node_mutable(std::string_view tab_name, std::int64_t id) {
    return const_cast<plot_node*>(node(tab_name, id));
}

// The stored index saves a search by name. The name is compared as well, because the index fits
// only the tab list it was set for; when the two disagree, the name decides.
const plot_tab_data* PlotDatabase::tab_of(const plot_node& node) const {
    const plot_tab_data* t = tab_at(node.tab_index);
    if (t && t->name == node.tab_name)
        return t;
    return tab(node.tab_name);
}

}  // namespace tolvane
