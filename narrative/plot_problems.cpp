// The plot database's problem finder: a file that simdjson's document refuses, or whose records do not
// make a plot, is read again on demand, value by value, only to name its first fault with its line and
// column. Nothing here runs while the plot loads cleanly.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "narrative/plot_database.h"
#include "narrative/plot_reading.h"

namespace tolvane {
using namespace plot_reading;
namespace {

namespace ondemand = simdjson::ondemand;
using ondemand::json_type;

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
            // Outside a string only a quote matters; control characters there, such as newlines,
            // are ordinary layout.
            in_string = c == '"';
        } else if (c == '\\') {
            ++i;
        } else if (c == '"') {
            in_string = false;
        } else if (c < 0x20) {
            return text.data() + i;
        }
    }
    // With nothing found the end of the text is returned, which position_in accepts like any other
    // place.
    return text.data() + text.size();
}

// The lead byte decides the length of the sequence and the range its second byte must lie in.
// Bytes that cannot lead one (80 to C1, F5 to FF) are refused at once. The place returned is
// always the lead byte of the broken sequence: for E0 80 80 the second byte must be at least A0,
// so the result points at E0, not at the 80 that broke the rule.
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
        // A sequence cut off by the end of the text. This must come before the loop below, which
        // reads up to s[i + length - 1].
        if (i + length > n)
            return text.data() + i;
        for (std::size_t k = 1; k < length; ++k) {
            // Only the second byte has the narrowed range; the third and fourth may be any
            // continuation byte, 80 to BF.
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
    // Keeps a view, not a copy: the text must outlive this object. It must also be the very buffer
    // given to open(), because places are pointers into that buffer and position_in compares them
    // with the text's own.
    explicit PlotJson(std::string_view text) : text_(text) {}

    // Opens the document; false (with the error) when the text fails simdjson's first pass.
    bool open(ondemand::parser& parser, simdjson::padded_string_view padded_text) {
        // iterate() only indexes the text; faults in the values themselves come out later, as each
        // one is read.
        const simdjson::error_code code = parser.iterate(padded_text).get(document_);
        if (code == simdjson::SUCCESS)
            return true;
        // These codes carry no place of their own, so the two scans above look for it in the text
        // again; the rest are placed at its end.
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

    // An empty error text stands for "no problem", so every message passed to fail() must have
    // some text.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Keeps the first problem only; returns false.
    bool fail(const char* at, const std::string& message) {
        // Once one problem is recorded, the failures that follow from it on the way out change
        // nothing. The constant false result lets a reader write `return json.fail(...)` in one
        // step.
        if (error_.empty())
            error_ = message + " at " + position_in(text_, at);
        return false;
    }
    // A read of the value at `at` that simdjson refused: a value of another kind is `expected`.
    bool fail(const char* at, simdjson::error_code code, const char* expected) {
        // `expected` is used only when the value is of another kind; the other codes mean that the
        // value is of the right kind but badly written, or that the structure around it is broken.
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
                // Ignores `at`: what is wrong here shows only at the end of the text, not at the
                // value being read.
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
        // current_location() gives an error once no token is left, and that case becomes the end
        // of the text, so callers always get a usable pointer.
        if (document_.current_location().get(at) != simdjson::SUCCESS || !at)
            return end();
        return at;
    }
    const char* end() const { return text_.data() + text_.size(); }
    // True once the root value has been read and only whitespace is left.
    bool at_end() {
        const char* at = nullptr;
        // Meant for after a successful read: OUT_OF_BOUNDS is the parser's answer when no token
        // follows the last one read.
        return document_.current_location().get(at) == simdjson::OUT_OF_BOUNDS;
    }

    // The text a value was written as, from `start` up to where the parser stands after it.
    std::string_view raw_from(const char* start) {
        // The parser stands at the next token, so the whitespace before that token has to be cut
        // off. For `[1, 2] ,` with `start` at the bracket, here() is the comma and the result is
        // `[1, 2]`; spaces inside the value stay. The result is a view into the text, to be copied
        // by whoever keeps it.
        const char* stop = here();
        while (stop > start && (stop[-1] == ' ' || stop[-1] == '\n' || stop[-1] == '\r' || stop[-1] == '\t'))
            --stop;
        return std::string_view(start, static_cast<std::size_t>(stop - start));
    }

  private:
    std::string_view text_;
    // Works on the buffers of the parser given to open(). That parser must outlive it and must not
    // start another document while this one is being read.
    ondemand::document document_;
    std::string error_;
};

// The first byte of the value. Callers take it while the value is still unread, since reading
// moves the parser past it and the place for an error message would be lost.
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
        // A fault in the structure, such as a missing colon, surfaces here or at the key, before
        // any handler sees the member.
        if (const auto code = field.value().get(member))
            return json.fail_here(code);
        if (!on_field(key, member))
            return false;
    }
    // Also gives false when a problem was recorded although the handler returned true.
    return !json.failed();
}

// Calls on_field(key, value) for each member of the object `value`; false at the first problem.
template <typename OnField>
bool each_field(PlotJson& json, ondemand::value& value, OnField&& on_field) {
    // Taken before get_object(), which enters the object and leaves its opening brace behind.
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
    // The root has no value handle to ask for its start, so the parser's own place is used; it
    // still stands at the root's first token if that is no object.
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
        // A handler that returns false ends the whole read, not just this list: each caller up to
        // the root passes the false on. The handler need not have recorded a problem itself, which
        // is how the two functions at the end report faults of their own.
        if (!on_element(item))
            return false;
    }
    return !json.failed();
}

// Looks at the start of the value without consuming it, so the value can still be read afterwards.
// The kind is a guess from the first byte: `nul` counts as null here and is refused only when
// read_null reads it.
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
    // is_null() answers false without an error for some other values, so a plain false has to be
    // turned into a problem as well.
    return null || json.fail(start, "expected null");
}

// Whole numbers are accepted too and converted to double. A null is refused, so keys read directly
// with this cannot be null, unlike those read through the read_optional functions.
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
    // Copied because the view points into the parser's buffer, which the next document reuses.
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
            // Only objects and lists are measured; a plain value may sit one level below the
            // deepest of them. The test comes before the descent, so it also bounds the recursion
            // of this function.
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
            // The text is dropped, but reading it is what checks its escapes; simply skipping the
            // value would let a bad one through.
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
    // Reached only by a kind that none of the cases above names.
    return json.fail(start_of(value), "unexpected character");
}

// Checks a value and gives its text as written.
bool raw_value(PlotJson& json, ondemand::value& value, int depth, std::string_view& raw) {
    // The start is noted first, and check_value then leaves the parser right behind the value,
    // which is the state raw_from needs. `raw` is set only on success and points into the text.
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
    // A null leaves `out` as it was instead of clearing it: with "text": "a" followed by "text":
    // null in the same node, "a" stays. The other read_optional functions do the same.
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
    // Any number other than 0 is true, 0.5 and -1 included.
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
    // Numbers are handled before flags so that they keep their value: 2 stays 2, where
    // read_optional_flag would make it true and so 1. True becomes 1, false 0, and null leaves
    // `out` alone.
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
    // A number is turned into text by plot_number_text, not kept as it was written; texts and null
    // go the usual way.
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
// Counted as root object 1, its list 2, the entry 3, so the entry's members are at 4. A
// topic_start object is itself such a member, which puts its own members at 5.
constexpr int entry_member = 4;
constexpr int topic_member = 5;

bool read_topic_start(PlotJson& json, ondemand::value& value, std::optional<plot_topic_start>& out) {
    json_type kind;
    if (!kind_of(json, value, kind))
        return false;
    if (kind == json_type::null)
        return read_null(json, value);
    // Filled apart from `out` and moved there only when the whole object was read, so a failed
    // read leaves no half-filled topic behind.
    plot_topic_start topic;
    const bool ok = each_field(json, value, [&](std::string_view key, ondemand::value& member) {
        if (is_key(key, "tab_id"))
            return read_number(json, member, topic.tab_id);
        if (is_key(key, "name")) {
            std::optional<std::string> name;
            if (!read_text_or_number(json, member, name))
                return false;
            // A null name becomes an empty text, as plot_topic_start holds a plain string here.
            topic.name = name.value_or("");
            return true;
        }
        // Unknown keys of a topic are checked but not kept, unlike those of a node.
        return check_value(json, member, topic_member);
    });
    if (!ok)
        return false;
    out = std::move(topic);
    return true;
}

// Sorts each member by node_key_of and reads it into its field. `has_id` and `has_type` are set
// only after a valid value; the caller starts them as false and decides what their absence means.
// If a key is repeated, its later value replaces the earlier one, except that a later null changes
// nothing in the optional fields.
bool read_node(PlotJson& json, ondemand::value& value, plot_node& node, bool& has_id, bool& has_type) {
    return each_field(json, value, [&](std::string_view key, ondemand::value& member) {
        switch (node_key_of(key)) {
            case node_key::id: {
                const char* start = start_of(member);
                double id = 0;
                if (!read_number(json, member, id))
                    return false;
                // Below 2^53, about 9.007e15, a double holds every whole number exactly, so with
                // this limit the cast to a 64-bit integer neither rounds nor overflows. 12.5 and
                // 9.1e15 are both refused.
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
                // Tested as a double before the cast, so that no fraction is cut off unnoticed:
                // 3.5 is refused instead of becoming 3.
                if (type != std::floor(type) || type < 0 || type > 17)
                    return json.fail(start, "type_of_node is not 0 to 17");
                node.type_of_node = static_cast<int>(type);
                has_type = true;
                return true;
            }
            case node_key::text:
                return read_optional_text(json, member, node.text);
            case node_key::for_editor_only:
                // Checked like any value, but its content is not stored in the node.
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
            // An unknown key is kept with its value exactly as written: "mood": [1, 2] is stored
            // as the pair mood and [1, 2]. Both are copied, since the key lies in the parser's
            // buffer and the value in the text.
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
    // Kept for the check after the last member: a link that lacks an end is reported at its
    // opening brace, because no single member is to blame.
    const char* start = start_of(value);
    bool has_begin = false;
    bool has_end = false;
    const bool ok = each_field(json, value, [&](std::string_view key, ondemand::value& member) {
        if (is_key(key, "begin_node_id")) {
            // Set before the number is read, which does no harm: a failed read ends the link
            // before the flag is tested.
            has_begin = true;
            return read_number(json, member, link.begin_node_id);
        }
        if (is_key(key, "end_node_id")) {
            has_end = true;
            return read_number(json, member, link.end_node_id);
        }
        if (is_key(key, "begin_socket_id"))
            return read_number(json, member, link.begin_socket_id);
        // begin_socket_id is the one known key a link may lack; anything else is checked and
        // dropped.
        return check_value(json, member, entry_member);
    });
    if (!ok)
        return false;
    if (!has_begin || !has_end)
        return json.fail(start, "link without begin_node_id or end_node_id");
    return true;
}

}  // namespace

std::string PlotDatabase::project_problem(plot_parser& parser, std::string_view project, int code) {
    // The simdjson message for the code the caller passes in; returned when this second reading
    // finds nothing to name.
    const std::string fallback =
        "kestel.quelt: " + std::string(simdjson::error_message(static_cast<simdjson::error_code>(code)));
    // simdjson needs readable bytes past the end of the text, hence a padded copy. The padding is
    // not part of its size, so lines and columns match those of `project`. The copy must live as
    // long as `json`, which points into it.
    const simdjson::padded_string padded_text(project);
    PlotJson json(padded_text);
    bool has_tabs = false;
    const bool read = json.open(parser.on_demand, padded_text) &&
                      each_root_field(json, [&](std::string_view key, ondemand::value& value) {
                          // Other root members are not used but still read in full, so a fault
                          // inside them is found as well.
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
                                          // A name given as null counts as no name, and a numeric
                                          // one is accepted as text.
                                          has_name = name.has_value();
                                          return true;
                                      }
                                      if (is_key(tab_key, "id"))
                                          return read_number(json, member, tab.id);
                                      return check_value(json, member, entry_member);
                                  });
                              if (!ok)
                                  return false;
                              // Stops without recording a problem in `json`. That combination, not
                              // read and not failed, arises nowhere else in this reading, and the
                              // test after it relies on that.
                              if (!has_name)
                                  return false;
                              project_tabs_.push_back(std::move(tab));
                              return true;
                          });
                      });
    // The tabs gathered during this reading are dropped on every outcome, so project_tabs_ is
    // empty when the function returns.
    project_tabs_.clear();
    if (!read && !json.failed())
        return "kestel.quelt: a tab without a name";
    // Asked only after a complete read; after a failure the parser stands somewhere inside the
    // text, and there is already a problem to report.
    if (read && !json.at_end())
        json.fail(json.here(), "text after the project object");
    if (json.failed())
        return "kestel.quelt: " + json.error();
    if (!has_tabs)
        return "kestel.quelt: no \"tabs\" list";
    return fallback;
}

std::string PlotDatabase::tab_problem(plot_parser& parser, plot_tab_data& tab, std::string_view text,
                                      const std::string& file_name, int code) {
    plot_dialog& dialog = tab.dialog;
    // Drops whatever the dialogue held, so the reading below does not add to older records. It
    // fills the dialogue again as it goes, and on return the records read up to the fault remain
    // in it.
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
    // For faults of a record rather than of the JSON. They are named by node instead of line and
    // column, so they bypass json.fail().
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
                    // Read in place in the list. The reference stays valid because nothing else is
                    // added to the list until this node is done.
                    plot_node& node = dialog.nodes.emplace_back();
                    node.tab_name = tab.name;
                    bool has_id = false;
                    bool has_type = false;
                    if (!read_node(json, element, node, has_id, has_type))
                        return false;
                    // Without an id the node can be named only by its index, which counts from 0:
                    // when the third node lacks one, the list holds 3 and the message says node 2.
                    // The type is tested second so that its message can use the id.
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
                        // A node whose text is absent or null has no parts to count and passes.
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
                // Null is treated as no links at all and leaves has_links false, while an empty
                // list sets it to true. "nodes" has no such exception: a null there fails as
                // "expected '['".
                if (kind == json_type::null)
                    return read_null(json, value);
                dialog.has_links = true;
                return each_element(json, value, [&](ondemand::value& element) {
                    return read_link(json, element, dialog.links.emplace_back());
                });
            }
            // Other members of the root are kept as written, in the order of the file, like the
            // unknown keys of a node.
            std::string name(key);
            std::string_view raw;
            if (!raw_value(json, value, root_member, raw))
                return false;
            dialog.other_keys.emplace_back(std::move(name), std::string(raw));
            return true;
        });
    // Comes first because a node problem stops the reading with nothing recorded in `json`; the
    // checks below would pass it by and give a less exact answer.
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

}  // namespace tolvane
