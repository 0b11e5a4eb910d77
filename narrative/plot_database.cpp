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

namespace tolvane {
namespace {

namespace dom = simdjson::dom;
namespace ondemand = simdjson::ondemand;
using ondemand::json_type;

PlotDatabase* g_current = nullptr;

// Deeper nesting than this is refused: simdjson's own bound for its documents.
constexpr int max_nesting = static_cast<int>(simdjson::DEFAULT_MAX_DEPTH);

// A key against a name: the length first, then bytes of a length known at compile time, which the
// compiler compares inline.
template <std::size_t N>
bool is_key(std::string_view key, const char (&name)[N]) {
    return key.size() == N - 1 && std::memcmp(key.data(), name, N - 1) == 0;
}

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

// "line L, column C" of a place in a text, columns counted in characters.
std::string position_in(std::string_view text, const char* at) {
    int line = 1;
    int column = 1;
    const char* end = text.data() + text.size();
    for (const char* q = text.data(); q < at && q < end; ++q) {
        if (*q == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(*q) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where a text breaks the rules that simdjson checks before any value is read: the first control
// character inside a string, or the first byte that is not part of well-formed UTF-8.
const char* first_control_in_string(std::string_view text) {
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!in_string) {
            in_string = c == '"';
        } else if (c == '\\') {
            ++i;
        } else if (c == '"') {
            in_string = false;
        } else if (c < 0x20) {
            return text.data() + i;
        }
    }
    return text.data() + text.size();
}

const char* first_bad_utf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c < 0x80) {
            length = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
            high = c == 0xED ? 0x9F : 0xBF;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
        } else {
            return text.data() + i;
        }
        if (i + length > n)
            return text.data() + i;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char limit_low = k == 1 ? low : 0x80;
            const unsigned char limit_high = k == 1 ? high : 0xBF;
            if (s[i + k] < limit_low || s[i + k] > limit_high)
                return text.data() + i;
        }
        i += length;
    }
    return text.data() + n;
}

// One plot file on its way through simdjson's on-demand parser. Every value is read or checked in
// full, skipped ones too, so a broken file is refused wherever the break is; the first problem is
// kept with its place in the text.
class PlotJson {
  public:
    explicit PlotJson(std::string_view text) : text_(text) {}

    // Opens the document; false (with the error) when the text fails simdjson's first pass.
    bool open(ondemand::parser& parser, simdjson::padded_string_view padded_text) {
        const simdjson::error_code code = parser.iterate(padded_text).get(document_);
        if (code == simdjson::SUCCESS)
            return true;
        switch (code) {
            case simdjson::UNESCAPED_CHARS:
                return fail(first_control_in_string(text_), "control character in a string");
            case simdjson::UNCLOSED_STRING:
                return fail(end(), "unterminated string");
            case simdjson::UTF8_ERROR:
                return fail(first_bad_utf8(text_), "text that is not UTF-8");
            case simdjson::EMPTY:
                return fail(end(), "expected '{'");
            default:
                return fail(end(), simdjson::error_message(code));
        }
    }

    ondemand::document& document() { return document_; }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Keeps the first problem only; returns false.
    bool fail(const char* at, const std::string& message) {
        if (error_.empty())
            error_ = message + " at " + position_in(text_, at);
        return false;
    }
    // A read of the value at `at` that simdjson refused: a value of another kind is `expected`.
    bool fail(const char* at, simdjson::error_code code, const char* expected) {
        switch (code) {
            case simdjson::INCORRECT_TYPE:
                return fail(at, expected);
            case simdjson::NUMBER_ERROR:
                return fail(at, "bad number");
            case simdjson::STRING_ERROR:
                return fail(at, "bad escape in a string");
            case simdjson::T_ATOM_ERROR:
            case simdjson::F_ATOM_ERROR:
            case simdjson::N_ATOM_ERROR:
                return fail(at, "bad literal");
            case simdjson::TAPE_ERROR:
                return fail(at, "unexpected character");
            case simdjson::INCOMPLETE_ARRAY_OR_OBJECT:
                return fail(end(), "an object or a list that is not closed, or text after the last one");
            default:
                return fail(at, simdjson::error_message(code));
        }
    }
    // A problem between values (a missing comma or colon): placed where the parser stands.
    bool fail_here(simdjson::error_code code) { return fail(here(), code, "unexpected character"); }

    // The place of the next token, or the end of the text.
    const char* here() {
        const char* at = nullptr;
        if (document_.current_location().get(at) != simdjson::SUCCESS || !at)
            return end();
        return at;
    }
    const char* end() const { return text_.data() + text_.size(); }
    // True once the root value has been read and only whitespace is left.
    bool at_end() {
        const char* at = nullptr;
        return document_.current_location().get(at) == simdjson::OUT_OF_BOUNDS;
    }

    // The text a value was written as, from `start` up to where the parser stands after it.
    std::string_view raw_from(const char* start) {
        const char* stop = here();
        while (stop > start && (stop[-1] == ' ' || stop[-1] == '\n' || stop[-1] == '\r' || stop[-1] == '\t'))
            --stop;
        return std::string_view(start, static_cast<std::size_t>(stop - start));
    }

  private:
    std::string_view text_;
    ondemand::document document_;
    std::string error_;
};

const char* start_of(ondemand::value& value) {
    return value.raw_json_token().data();
}

// Calls on_field(key, value) for each member of an object already entered; false at the first problem.
template <typename OnField>
bool each_member(PlotJson& json, ondemand::object& object, OnField&& on_field) {
    for (auto field : object) {
        std::string_view key;
        if (const auto code = field.unescaped_key().get(key))
            return json.fail_here(code);
        ondemand::value member;
        if (const auto code = field.value().get(member))
            return json.fail_here(code);
        if (!on_field(key, member))
            return false;
    }
    return !json.failed();
}

// Calls on_field(key, value) for each member of the object `value`; false at the first problem.
template <typename OnField>
bool each_field(PlotJson& json, ondemand::value& value, OnField&& on_field) {
    const char* start = start_of(value);
    ondemand::object object;
    if (const auto code = value.get_object().get(object))
        return json.fail(start, code, "expected '{'");
    return each_member(json, object, on_field);
}

// The same over the fields of the document's root object.
template <typename OnField>
bool each_root_field(PlotJson& json, OnField&& on_field) {
    ondemand::object object;
    if (const auto code = json.document().get_object().get(object))
        return json.fail(json.here(), code, "expected '{'");
    return each_member(json, object, on_field);
}

// Calls on_element(value) for each element of the list `value`.
template <typename OnElement>
bool each_element(PlotJson& json, ondemand::value& value, OnElement&& on_element) {
    const char* start = start_of(value);
    ondemand::array array;
    if (const auto code = value.get_array().get(array))
        return json.fail(start, code, "expected '['");
    for (auto element : array) {
        ondemand::value item;
        if (const auto code = element.get(item))
            return json.fail_here(code);
        if (!on_element(item))
            return false;
    }
    return !json.failed();
}

bool kind_of(PlotJson& json, ondemand::value& value, json_type& kind) {
    if (const auto code = value.type().get(kind))
        return json.fail(start_of(value), code, "unexpected character");
    return true;
}

bool read_null(PlotJson& json, ondemand::value& value) {
    bool null = false;
    const char* start = start_of(value);
    if (const auto code = value.is_null().get(null))
        return json.fail(start, code, "expected null");
    return null || json.fail(start, "expected null");
}

bool read_number(PlotJson& json, ondemand::value& value, double& out) {
    const char* start = start_of(value);
    if (const auto code = value.get_double().get(out))
        return json.fail(start, code, "expected a number");
    return true;
}

bool read_bool(PlotJson& json, ondemand::value& value, bool& out) {
    const char* start = start_of(value);
    if (const auto code = value.get_bool().get(out))
        return json.fail(start, code, "expected true or false");
    return true;
}

bool read_string(PlotJson& json, ondemand::value& value, std::string& out) {
    const char* start = start_of(value);
    std::string_view text;
    if (const auto code = value.get_string().get(text))
        return json.fail(start, code, "expected a text");
    out.assign(text);
    return true;
}

// Reads over any value, checking all of it; `depth` is the nesting of the value itself.
bool check_value(PlotJson& json, ondemand::value& value, int depth) {
    json_type kind;
    if (!kind_of(json, value, kind))
        return false;
    switch (kind) {
        case json_type::object:
        case json_type::array:
            if (depth > max_nesting)
                return json.fail(start_of(value),
                                 "nested deeper than " + std::to_string(max_nesting) + " levels");
            if (kind == json_type::object)
                return each_field(json, value, [&](std::string_view, ondemand::value& member) {
                    return check_value(json, member, depth + 1);
                });
            return each_element(
                json, value, [&](ondemand::value& element) { return check_value(json, element, depth + 1); });
        case json_type::string: {
            std::string_view text;
            const char* start = start_of(value);
            if (const auto code = value.get_string().get(text))
                return json.fail(start, code, "expected a text");
            return true;
        }
        case json_type::number: {
            double number = 0;
            return read_number(json, value, number);
        }
        case json_type::boolean: {
            bool flag = false;
            return read_bool(json, value, flag);
        }
        case json_type::null:
            return read_null(json, value);
    }
    return json.fail(start_of(value), "unexpected character");
}

// Checks a value and gives its text as written.
bool raw_value(PlotJson& json, ondemand::value& value, int depth, std::string_view& raw) {
    const char* start = start_of(value);
    if (!check_value(json, value, depth))
        return false;
    raw = json.raw_from(start);
    return true;
}

// Values of known keys; null counts as absent.
bool read_optional_text(PlotJson& json, ondemand::value& value, std::optional<std::string>& out) {
    json_type kind;
    if (!kind_of(json, value, kind))
        return false;
    if (kind == json_type::null)
        return read_null(json, value);
    std::string text;
    if (!read_string(json, value, text))
        return false;
    out = std::move(text);
    return true;
}

bool read_optional_number(PlotJson& json, ondemand::value& value, std::optional<double>& out) {
    json_type kind;
    if (!kind_of(json, value, kind))
        return false;
    if (kind == json_type::null)
        return read_null(json, value);
    double number = 0;
    if (!read_number(json, value, number))
        return false;
    out = number;
    return true;
}

// A boolean written as true/false or as a number.
bool read_optional_flag(PlotJson& json, ondemand::value& value, std::optional<bool>& out) {
    json_type kind;
    if (!kind_of(json, value, kind))
        return false;
    if (kind == json_type::null)
        return read_null(json, value);
    if (kind == json_type::number) {
        double number = 0;
        if (!read_number(json, value, number))
            return false;
        out = number != 0;
        return true;
    }
    bool flag = false;
    if (!read_bool(json, value, flag))
        return false;
    out = flag;
    return true;
}

bool read_flag_as_number(PlotJson& json, ondemand::value& value, std::optional<double>& out) {
    json_type kind;
    if (!kind_of(json, value, kind))
        return false;
    if (kind == json_type::number)
        return read_optional_number(json, value, out);
    std::optional<bool> flag;
    if (!read_optional_flag(json, value, flag))
        return false;
    if (flag)
        out = *flag ? 1.0 : 0.0;
    return true;
}

bool read_text_or_number(PlotJson& json, ondemand::value& value, std::optional<std::string>& out) {
    json_type kind;
    if (!kind_of(json, value, kind))
        return false;
    if (kind == json_type::number) {
        double number = 0;
        if (!read_number(json, value, number))
            return false;
        out = plot_number_text(number);
        return true;
    }
    return read_optional_text(json, value, out);
}

// The nesting of values by their place, the root object being 1: its members, the members of a tab,
// node or link in its list, and those of a node's topic_start.
constexpr int root_member = 2;
constexpr int entry_member = 4;
constexpr int topic_member = 5;

bool read_topic_start(PlotJson& json, ondemand::value& value, std::optional<plot_topic_start>& out) {
    json_type kind;
    if (!kind_of(json, value, kind))
        return false;
    if (kind == json_type::null)
        return read_null(json, value);
    plot_topic_start topic;
    const bool ok = each_field(json, value, [&](std::string_view key, ondemand::value& member) {
        if (is_key(key, "tab_id"))
            return read_number(json, member, topic.tab_id);
        if (is_key(key, "name")) {
            std::optional<std::string> name;
            if (!read_text_or_number(json, member, name))
                return false;
            topic.name = name.value_or("");
            return true;
        }
        return check_value(json, member, topic_member);
    });
    if (!ok)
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
            return is_key(key, "id") ? node_key::id : node_key::other;
        case 4:
            return is_key(key, "text") ? node_key::text : node_key::other;
        case 7:
            return is_key(key, "is_true") ? node_key::is_true : node_key::other;
        case 8:
            if (is_key(key, "key_name"))
                return node_key::key_name;
            if (is_key(key, "map_name"))
                return node_key::map_name;
            return is_key(key, "tab_name") ? node_key::tab_name : node_key::other;
        case 9:
            if (is_key(key, "is_memory"))
                return node_key::is_memory;
            return is_key(key, "call_name") ? node_key::call_name : node_key::other;
        case 10:
            if (is_key(key, "actor_name"))
                return node_key::actor_name;
            if (is_key(key, "short_name"))
                return node_key::short_name;
            return is_key(key, "music_name") ? node_key::music_name : node_key::other;
        case 11:
            if (is_key(key, "topic_start"))
                return node_key::topic_start;
            if (is_key(key, "stars_count"))
                return node_key::stars_count;
            if (is_key(key, "list_number"))
                return node_key::list_number;
            if (is_key(key, "delay_value"))
                return node_key::delay_value;
            return is_key(key, "call_number") ? node_key::call_number : node_key::other;
        case 12:
            if (is_key(key, "type_of_node"))
                return node_key::type_of_node;
            return is_key(key, "is_more_than") ? node_key::is_more_than : node_key::other;
        case 15:
            return is_key(key, "for_editor_only") ? node_key::for_editor_only : node_key::other;
        case 16:
            return is_key(key, "time_delay_value") ? node_key::time_delay_value : node_key::other;
        case 18:
            return is_key(key, "relationship_value") ? node_key::relationship_value : node_key::other;
        case 20:
            return is_key(key, "relationships_action") ? node_key::relationships_action : node_key::other;
        default:
            return node_key::other;
    }
}

bool read_node(PlotJson& json, ondemand::value& value, plot_node& node, bool& has_id, bool& has_type) {
    return each_field(json, value, [&](std::string_view key, ondemand::value& member) {
        switch (node_key_of(key)) {
            case node_key::id: {
                const char* start = start_of(member);
                double id = 0;
                if (!read_number(json, member, id))
                    return false;
                if (id != std::floor(id) || std::fabs(id) > 9.0e15)
                    return json.fail(start, "node id is not a whole number");
                node.id = static_cast<std::int64_t>(id);
                has_id = true;
                return true;
            }
            case node_key::type_of_node: {
                const char* start = start_of(member);
                double type = 0;
                if (!read_number(json, member, type))
                    return false;
                if (type != std::floor(type) || type < 0 || type > 17)
                    return json.fail(start, "type_of_node is not 0 to 17");
                node.type_of_node = static_cast<int>(type);
                has_type = true;
                return true;
            }
            case node_key::text:
                return read_optional_text(json, member, node.text);
            case node_key::for_editor_only:
                return check_value(json, member, entry_member);
            case node_key::actor_name:
                return read_optional_text(json, member, node.actor_name);
            case node_key::short_name:
                return read_text_or_number(json, member, node.short_name);
            case node_key::is_memory:
                return read_optional_flag(json, member, node.is_memory);
            case node_key::relationships_action:
                return read_flag_as_number(json, member, node.relationships_action);
            case node_key::key_name:
                return read_optional_text(json, member, node.key_name);
            case node_key::is_true:
                return read_flag_as_number(json, member, node.is_true);
            case node_key::topic_start:
                return read_topic_start(json, member, node.topic_start);
            case node_key::stars_count:
                return read_optional_number(json, member, node.stars_count);
            case node_key::list_number:
                return read_optional_number(json, member, node.list_number);
            case node_key::call_name:
                return read_optional_text(json, member, node.call_name);
            case node_key::delay_value:
                return read_optional_number(json, member, node.delay_value);
            case node_key::time_delay_value:
                return read_optional_number(json, member, node.time_delay_value);
            case node_key::call_number:
                return read_text_or_number(json, member, node.call_number);
            case node_key::relationship_value:
                return read_optional_number(json, member, node.relationship_value);
            case node_key::is_more_than:
                return read_optional_flag(json, member, node.is_more_than);
            case node_key::map_name:
                return read_optional_text(json, member, node.map_name);
            case node_key::music_name:
                return read_optional_text(json, member, node.music_name);
            case node_key::tab_name:
                return check_value(json, member, entry_member);  // the loader sets it
            case node_key::other: {
                std::string name(key);
                std::string_view raw;
                if (!raw_value(json, member, entry_member, raw))
                    return false;
                node.other_keys.emplace_back(std::move(name), std::string(raw));
                return true;
            }
        }
        return true;
    });
}

bool read_link(PlotJson& json, ondemand::value& value, plot_link& link) {
    const char* start = start_of(value);
    bool has_begin = false;
    bool has_end = false;
    const bool ok = each_field(json, value, [&](std::string_view key, ondemand::value& member) {
        if (is_key(key, "begin_node_id")) {
            has_begin = true;
            return read_number(json, member, link.begin_node_id);
        }
        if (is_key(key, "end_node_id")) {
            has_end = true;
            return read_number(json, member, link.end_node_id);
        }
        if (is_key(key, "begin_socket_id"))
            return read_number(json, member, link.begin_socket_id);
        return check_value(json, member, entry_member);
    });
    if (!ok)
        return false;
    if (!has_begin || !has_end)
        return json.fail(start, "link without begin_node_id or end_node_id");
    return true;
}

// ---- the fast reading: simdjson's document of a file that parses, straight into the records ----
//
// A file that fails here is read again through the on-demand reading above, only to name its
// problem with the place of it.

// Compact JSON text of a value, for the keys the game keeps for the plot tools without reading them.
// simdjson's own printer builds each text in a buffer of its own, which costs a full-size load a
// good share of its time when every node carries editor data (bench/narrative_plot.cpp).
void append_json_text(std::string& out, std::string_view text) {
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

std::string compact_text(dom::element value) {
    std::string out;
    append_compact(out, value);
    return out;
}

// Whole numbers (ids, counts) are most of a plot's numbers: the kind is told once, then read.
bool dom_number(dom::element value, double& out) {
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
                ok = dom_number(member, id) && id == std::floor(id) && std::fabs(id) <= 9.0e15;
                node.id = static_cast<std::int64_t>(id);
                has_id = true;
                break;
            }
            case node_key::type_of_node: {
                double type = 0;
                ok = dom_number(member, type) && type == std::floor(type) && type >= 0 && type <= 17;
                node.type_of_node = static_cast<int>(type);
                has_type = true;
                break;
            }
            case node_key::text:
                ok = dom_optional_text(member, node.text);
                break;
            case node_key::for_editor_only: {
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
            case node_key::other:
                node.other_keys.emplace_back(std::string(field.key), compact_text(member));
                break;
        }
        if (!ok)
            return false;
    }
    return true;
}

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
            dialog.nodes.reserve(bytes / 256 + 4);
            for (const dom::element element : list) {
                plot_node& node = dialog.nodes.emplace_back();
                node.tab_name = tab_name;
                bool has_id = false;
                bool has_type = false;
                std::optional<std::pair<std::size_t, std::size_t>> editor_span;
                if (!dom_node(element, node, has_id, has_type, dialog.editor_text, editor_span) || !has_id ||
                    !has_type)
                    return false;
                if (editor_span)
                    editor_spans.emplace_back(dialog.nodes.size() - 1, editor_span->first,
                                              editor_span->second);
                if (node.text && plot_text_count_parts(*node.text) > plot_node_max_parts)
                    return false;
            }
        } else if (is_key(field.key, "links")) {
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
    for (const auto& [node, at, size] : editor_spans)
        dialog.nodes[node].for_editor_only = std::string_view(dialog.editor_text).substr(at, size);
    return has_nodes;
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

struct plot_parser {
    simdjson::dom::parser document;
    simdjson::ondemand::parser on_demand;
};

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

    // The parser's buffers grow to the largest file read so far and serve every later one: a load
    // then spends no time on fresh memory. Loads run on the game's one thread.
    static plot_parser parser;
    // The parser copies each text into its own padded buffer, which it keeps from file to file.
    dom::element project_root;
    const simdjson::error_code project_code =
        parser.document.parse(project_text.data(), project_text.size()).get(project_root);
    if (project_code != simdjson::SUCCESS || !dom_project(project_root, project_tabs_)) {
        project_tabs_.clear();
        return failed(project_problem(parser, project_text, project_code));
    }
    return load_tabs(parser, source, context);
}

std::string PlotDatabase::project_problem(plot_parser& parser, std::string_view project, int code) {
    const std::string fallback =
        "kestel.quelt: " + std::string(simdjson::error_message(static_cast<simdjson::error_code>(code)));
    const simdjson::padded_string padded_text(project);
    PlotJson json(padded_text);
    bool has_tabs = false;
    const bool read = json.open(parser.on_demand, padded_text) &&
                      each_root_field(json, [&](std::string_view key, ondemand::value& value) {
                          if (key != "tabs")
                              return check_value(json, value, root_member);
                          has_tabs = true;
                          return each_element(json, value, [&](ondemand::value& entry) {
                              plot_tab tab;
                              bool has_name = false;
                              const bool ok = each_field(
                                  json, entry, [&](std::string_view tab_key, ondemand::value& member) {
                                      if (is_key(tab_key, "name")) {
                                          std::optional<std::string> name;
                                          if (!read_text_or_number(json, member, name))
                                              return false;
                                          tab.name = name.value_or("");
                                          has_name = name.has_value();
                                          return true;
                                      }
                                      if (is_key(tab_key, "id"))
                                          return read_number(json, member, tab.id);
                                      return check_value(json, member, entry_member);
                                  });
                              if (!ok)
                                  return false;
                              if (!has_name)
                                  return false;
                              project_tabs_.push_back(std::move(tab));
                              return true;
                          });
                      });
    project_tabs_.clear();
    if (!read && !json.failed())
        return "kestel.quelt: a tab without a name";
    if (read && !json.at_end())
        json.fail(json.here(), "text after the project object");
    if (json.failed())
        return "kestel.quelt: " + json.error();
    if (!has_tabs)
        return "kestel.quelt: no \"tabs\" list";
    return fallback;
}

plot_load_result PlotDatabase::load_tabs(plot_parser& parser, dialog_source source, void* context) {
    auto failed = [this](std::string message) {
        clear();
        return plot_load_result{false, std::move(message)};
    };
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
        plot_load_result result = load_tab(parser, *tab, file_name);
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

plot_load_result PlotDatabase::load_tab(plot_parser& parser, plot_tab_data& tab,
                                        const std::string& file_name) {
    plot_dialog& dialog = tab.dialog;
    const std::string_view text = dialog.source_text;
    dom::element root;
    const simdjson::error_code code = parser.document.parse(text.data(), text.size()).get(root);
    if (code == simdjson::SUCCESS && dom_dialog(root, tab.name, text.size(), dialog)) {
        build_indexes(tab);
        return {true, ""};
    }
    return {false, tab_problem(parser, tab, text, file_name, code)};
}

std::string PlotDatabase::tab_problem(plot_parser& parser, plot_tab_data& tab, std::string_view text,
                                      const std::string& file_name, int code) {
    plot_dialog& dialog = tab.dialog;
    dialog.nodes.clear();
    dialog.links.clear();
    dialog.other_keys.clear();
    dialog.editor_text.clear();
    dialog.has_links = false;
    const std::string fallback =
        file_name + ": " + simdjson::error_message(static_cast<simdjson::error_code>(code));
    const simdjson::padded_string padded_text(text);
    PlotJson json(padded_text);
    bool has_nodes = false;
    std::string node_problem;
    const bool read =
        json.open(parser.on_demand, padded_text) &&
        each_root_field(json, [&](std::string_view key, ondemand::value& value) {
            if (is_key(key, "nodes")) {
                has_nodes = true;
                // Plot files spend 300 to 400 bytes on a node: room for all of them at once spares the
                // list its regrowth (a denser file still grows as usual).
                dialog.nodes.reserve(text.size() / 256 + 4);
                return each_element(json, value, [&](ondemand::value& element) {
                    plot_node& node = dialog.nodes.emplace_back();
                    node.tab_name = tab.name;
                    bool has_id = false;
                    bool has_type = false;
                    if (!read_node(json, element, node, has_id, has_type))
                        return false;
                    if (!has_id) {
                        node_problem =
                            "node " + std::to_string(dialog.nodes.size() - 1) + " of the list has no id";
                        return false;
                    }
                    if (!has_type) {
                        node_problem = "node " + std::to_string(node.id) + " has no type_of_node";
                        return false;
                    }
                    // Part ids are id + part / 100: a 100th part would be the next node's id.
                    if (node.text) {
                        const int parts = plot_text_count_parts(*node.text);
                        if (parts > plot_node_max_parts) {
                            node_problem = "node " + std::to_string(node.id) + " has " +
                                           std::to_string(parts) + " parts; at most " +
                                           std::to_string(plot_node_max_parts) + " fit its sub-message ids";
                            return false;
                        }
                    }
                    return true;
                });
            }
            if (is_key(key, "links")) {
                json_type kind;
                if (!kind_of(json, value, kind))
                    return false;
                if (kind == json_type::null)
                    return read_null(json, value);
                dialog.has_links = true;
                return each_element(json, value, [&](ondemand::value& element) {
                    return read_link(json, element, dialog.links.emplace_back());
                });
            }
            std::string name(key);
            std::string_view raw;
            if (!raw_value(json, value, root_member, raw))
                return false;
            dialog.other_keys.emplace_back(std::move(name), std::string(raw));
            return true;
        });
    if (!node_problem.empty())
        return file_name + ": tab \"" + tab.name + "\": " + node_problem;
    if (read && !json.at_end())
        json.fail(json.here(), "text after the dialogue object");
    if (json.failed())
        return file_name + ": " + json.error();
    if (!has_nodes)
        return file_name + ": no \"nodes\" list";
    return fallback;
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
