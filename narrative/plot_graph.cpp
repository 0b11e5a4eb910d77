/*
 * Answers narrative queries by walking the links and nodes of the current plot database, which
 * must be set and loaded first. Each lookup goes from a tab, or from the tab that owns the given
 * node, through that tab's sorted link indexes to node pointers the database owns. A node's text
 * is split into parts, and a message id packs both into one double: the whole number is the node
 * id and the hundredths are the part, counted from 1. With no current database, lookups return
 * null, empty or zero results.
 */
#include "narrative/plot_graph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/log.h"
#include "localisation/language.h"

namespace tolvane {
namespace {

// A node that doesn't belong to the current database gives nullptr, so the link queries below
// treat it as having no links.
const plot_tab_data* tab_of(const plot_node& node) {
    const PlotDatabase* database = plot_database_current();
    return database ? database->tab_of(node) : nullptr;
}

// Accepts whole ids only: 12.01 finds nothing, so a part id must go through message_id_node first.
// The bound lies just below 2^53, where doubles still hold every integer exactly, and it keeps the
// cast defined; NaN fails the floor test and infinity the bound.
const plot_node* node_in(const plot_tab_data& tab, double id) {
    if (id != std::floor(id) || std::fabs(id) > 9.0e15)
        return nullptr;
    return tab.find(static_cast<std::int64_t>(id));
}

// Positions (into the tab's links) of the links whose begin (or end) is `id`, in file order.
template <class Key>
std::pair<std::vector<std::uint32_t>::const_iterator, std::vector<std::uint32_t>::const_iterator> links_at(
    const plot_tab_data& tab, const std::vector<std::uint32_t>& order, double id, Key key) {
    const auto& links = tab.dialog.links;
    // `order` must be sorted by the same field that `key` reads, or the binary search misses
    // links. With keys 3, 5, 5, 8 and id 5 the result covers positions 1 and 2; an unknown id
    // gives an empty range.
    const auto low = std::lower_bound(order.begin(), order.end(), id,
                                      [&](std::uint32_t i, double value) { return key(links[i]) < value; });
    auto high = low;
    while (high != order.end() && key(links[*high]) == id)
        ++high;
    return {low, high};
}

double begin_of(const plot_link& link) {
    return link.begin_node_id;
}
double end_of(const plot_link& link) {
    return link.end_node_id;
}

}  // namespace

std::int64_t message_id_node(double message_id) {
    // Rounding to whole hundredths comes before the division, so a product that lands slightly
    // under 1203 still yields node 12 and part 3 for 12.03.
    const double hundredths = std::round(std::fabs(message_id) * 100);
    const auto node = static_cast<std::int64_t>(hundredths / 100);
    return message_id < 0 ? -node : node;
}

int message_id_part(double message_id) {
    const double hundredths = std::round(std::fabs(message_id) * 100);
    return static_cast<int>(std::fmod(hundredths, 100));
}

// `part` has to stay within 0 to 99 to be read back: 12 and 3 make 12.03, but a part of 100 would
// carry into node 13.
double message_id_make(std::int64_t node_id, int part) {
    return static_cast<double>(node_id) + part / 100.0;
}

// Compares whole hundredths, so ids that differ only by floating-point error count as equal.
bool message_id_same(double a, double b) {
    return std::round(a * 100) == std::round(b * 100);
}

std::string message_id_text(double message_id) {
    const long long hundredths = std::llround(std::fabs(message_id) * 100);
    // The sign is dropped when the value rounds to zero, so -0.001 becomes "0" and not "-0".
    const char* sign = message_id < 0 && hundredths != 0 ? "-" : "";
    char text[48];
    // A part always takes two digits: 12 gives "12", 12.01 gives "12.01" and 12.5 gives "12.50".
    if (hundredths % 100 == 0)
        std::snprintf(text, sizeof text, "%s%lld", sign, hundredths / 100);
    else
        std::snprintf(text, sizeof text, "%s%lld.%02lld", sign, hundredths / 100, hundredths % 100);
    return text;
}

std::optional<double> message_id_from_text(std::string_view text) {
    // strtod needs a terminated string, which a string_view doesn't promise.
    const std::string copy(text);
    if (copy.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The whole text must be a number: "12.01x" is refused, and so are "inf" and "nan".
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

const plot_node* message_get_by_id(std::string_view tab, double id) {
    const PlotDatabase* database = plot_database_current();
    const plot_tab_data* t = database ? database->tab(tab) : nullptr;
    return t ? node_in(*t, id) : nullptr;
}

const plot_node* message_get_by_id(std::string_view tab, std::string_view id_text) {
    std::int64_t id = 0;
    const auto result = std::from_chars(id_text.data(), id_text.data() + id_text.size(), id);
    // Takes plain integers only. "12.01" stops at the point and gives nullptr, as does a number
    // too large for 64 bits.
    if (result.ec != std::errc() || result.ptr != id_text.data() + id_text.size())
        return nullptr;
    return message_get_by_id(tab, static_cast<double>(id));
}

std::optional<std::int64_t> message_get_by_name(std::string_view tab, std::string_view short_name) {
    const PlotDatabase* database = plot_database_current();
    if (const plot_tab_data* t = database ? database->tab(tab) : nullptr) {
        // Scans the tab in file order, so the first node wins when a short name occurs twice.
        for (const plot_node& node : t->dialog.nodes)
            if (node.short_name && *node.short_name == short_name)
                return node.id;
    }
    log_error("Phrase not found! (tab \"" + std::string(tab) + "\", short name \"" + std::string(short_name) +
              "\")");
    return std::nullopt;
}

std::string tab_get_by_id(double tab_id) {
    if (const PlotDatabase* database = plot_database_current()) {
        for (const plot_tab& tab : database->project_tabs())
            if (tab.id == tab_id)
                return tab.name;
    }
    log_error("Tab name with ID " + plot_number_text(tab_id) + " not found!");
    return "";
}

// Socket-2 links go to the front, the others to the back. Links A (socket 0), B (2), C (0), D (2)
// give D, B, A, C. A link whose end id matches no node leaves a nullptr entry, so check entries
// before use.
std::vector<const plot_node*> message_get_list_of_next_messages(const plot_node& node) {
    std::vector<const plot_node*> next;
    const plot_tab_data* tab = tab_of(node);
    if (!tab)
        return next;
    const auto [first, last] = links_at(*tab, tab->links_by_begin, static_cast<double>(node.id), begin_of);
    next.reserve(static_cast<std::size_t>(last - first));
    for (auto it = first; it != last; ++it) {
        const plot_link& link = tab->dialog.links[*it];
        const plot_node* target = node_in(*tab, link.end_node_id);
        if (link.begin_socket_id == 2) {
            next.insert(next.begin(), target);  // the latest socket-2 link ends up first
        } else {
            next.push_back(target);
        }
    }
    return next;
}

bool message_is_has_next_message(const plot_node& node) {
    const plot_tab_data* tab = tab_of(node);
    if (!tab)
        return false;
    const auto [first, last] = links_at(*tab, tab->links_by_begin, static_cast<double>(node.id), begin_of);
    return first != last;
}

const plot_node* message_get_previous_message(const plot_node& node) {
    const plot_tab_data* tab = tab_of(node);
    if (!tab)
        return nullptr;
    const auto [first, last] = links_at(*tab, tab->links_by_end, static_cast<double>(node.id), end_of);
    if (first == last)
        return nullptr;
    // When several links end here, the last one in the index decides.
    return node_in(*tab, tab->dialog.links[*(last - 1)].begin_node_id);
}

std::vector<const plot_node*> message_get_array_of_previous_message(const plot_node& node) {
    std::vector<const plot_node*> previous;
    const plot_tab_data* tab = tab_of(node);
    if (!tab)
        return previous;
    const auto [first, last] = links_at(*tab, tab->links_by_end, static_cast<double>(node.id), end_of);
    for (auto it = first; it != last; ++it)
        previous.push_back(node_in(*tab, tab->dialog.links[*it].begin_node_id));
    return previous;
}

int message_get_number_of_previous_message(const plot_node& node) {
    const plot_tab_data* tab = tab_of(node);
    if (!tab)
        return 0;
    const auto [first, last] = links_at(*tab, tab->links_by_end, static_cast<double>(node.id), end_of);
    return static_cast<int>(last - first);
}

std::string message_get_text(const plot_node& node) {
    std::string translated = language_plot_get_string(node.tab_name, static_cast<double>(node.id));
    // An empty translation falls back to the text from the plot file.
    if (!translated.empty())
        return translated;
    return node.text.value_or("");
}

int message_get_number_of_sub_messages(const plot_node& node) {
    // Counts parts in the plot file's text, not in the translation that message_get_sub_message
    // splits.
    return plot_text_count_parts(node.text.value_or(""));
}

std::optional<plot_sub_message> message_get_sub_message(const plot_node& node, int k) {
    // A negative k gives nothing, while 0 is read as part 1 and a k past the end as the last part.
    if (k < 0)
        return std::nullopt;
    // The parts are views into this string, so it must outlive them; the chosen part is copied out
    // below.
    const std::string text = message_get_text(node);
    const std::vector<std::string_view> parts = plot_text_split(text);
    const int count = static_cast<int>(parts.size());
    const int number = std::clamp(k, 1, count);
    plot_sub_message part;
    part.text = std::string(parts[static_cast<std::size_t>(number - 1)]);
    part.actor_name = node.actor_name.value_or("");
    part.is_memory = node.is_memory.value_or(false);
    part.id = static_cast<double>(node.id);
    // A text of one part carries no sub_index, so its full id stays the plain node id; part 2 of
    // node 12 becomes 12.02.
    if (count > 1)
        part.sub_index = number;
    return part;
}

std::optional<plot_sub_message> message_get_last_sub_message(const plot_node& node) {
    return message_get_sub_message(node, message_get_number_of_sub_messages(node));
}

double message_get_full_id(const plot_node& node) {
    return static_cast<double>(node.id);
}

double message_get_full_id(const plot_sub_message& part) {
    return part.sub_index ? message_id_make(static_cast<std::int64_t>(part.id), *part.sub_index) : part.id;
}

// Node 12 with two or more parts gives 12.01; a single part or an unknown node returns the id
// unchanged.
double message_get_first_sub_id(std::string_view tab, double id) {
    const plot_node* node = message_get_by_id(tab, id);
    return node && message_get_number_of_sub_messages(*node) > 1 ? id + 0.01 : id;
}

// Tests the untranslated text, and only an exact, case-sensitive match counts.
bool message_is_pass(const plot_node& node) {
    return node.text && (*node.text == "PASS" || *node.text == "CRITICAL");
}

bool message_is_pass(const plot_sub_message& part) {
    return part.text == "PASS" || part.text == "CRITICAL";
}

}  // namespace tolvane
