/*
 * Keeps two kinds of story state, plot keys and actor reputation, in memory and mirrors them in
 * the save. Plot keys live in the current plot database, so plot_keys_init must run once that
 * database is there; reputation lives in reputation_map and needs no database. The init functions
 * fill these maps from the save, after which reads are answered from memory. A change through the
 * setters, plus or minus writes the whole map back under one save key, not just the changed entry.
 */
#include "narrative/plot_keys.h"

#include <algorithm>
#include <cmath>

#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/data/files.h"
#include "localisation/language_interface.h"
#include "narrative/plot_database.h"

namespace tolvane {
namespace {

Value plot_keys_as_object(const std::map<std::string, Value>& keys) {
    // Starting from an explicit object keeps an empty map an object in the save, the shape
    // plot_keys_init tests for.
    Value object = Value::object();
    for (const auto& [name, value] : keys)
        object[name] = value;
    return object;
}

Value reputation_as_object() {
    Value object = Value::object();
    for (const auto& [actor, value] : reputation_map)
        object[actor] = value;
    return object;
}

void reputation_save() {
    save_set_value("reputation", reputation_as_object(), true);
}

// Lets NaN through, since its comparisons are all false; callers filter that out first.
double clamp_reputation(double value) {
    return std::clamp(value, reputation_min, reputation_max);
}

}  // namespace

void plot_keys_init() {
    PlotDatabase* database = plot_database_current();
    if (!database) {
        log_error("plot_keys_init: no plot database");
        return;
    }
    database->db_plotkeys.clear();
    const Value saved = save_get_value("plotkeys", undefined, false, true);
    // A saved object wins outright: names in the default file are not merged into it.
    if (saved.is_object()) {
        for (const auto& [name, value] : saved.items())
            database->db_plotkeys[name] = value;
        return;
    }
    const Value file = json_decode_to_database(data_file_plot_keys);
    Value names = Value::array();
    if (file.is_object() && file.contains("default") && file["default"].is_array()) {
        for (const Value& entry : file["default"]) {
            if (!entry.is_object() || !entry.contains("name"))
                continue;
            const std::string name = value_to_text(entry["name"]);
            // Default keys start as false, so plot_key_get can tell them from a name never set,
            // which gives undefined.
            database->db_plotkeys[name] = false;
            names.push_back(name);
        }
    }
    log("tmp_list", names);
    save_set_value("plotkeys", plot_keys_as_object(database->db_plotkeys), true);
}

void plot_key_set(std::string_view name, const Value& value) {
    PlotDatabase* database = plot_database_current();
    if (!database) {
        log_error("plot_key_set: no plot database for key " + std::string(name));
        return;
    }
    database->db_plotkeys[std::string(name)] = value;
    save_set_value("plotkeys", plot_keys_as_object(database->db_plotkeys), true);
}

Value plot_key_get(std::string_view name) {
    const PlotDatabase* database = plot_database_current();
    if (!database)
        return undefined;
    const auto found = database->db_plotkeys.find(std::string(name));
    return found == database->db_plotkeys.end() ? undefined : found->second;
}

// Numbers count as true when non-zero; anything else that is not a boolean is false, even the text
// "true".
bool plot_key_is_true(const Value& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    return false;
}

void reputation_init() {
    reputation_map.clear();
    const bool first_launch = !file_exists(save_file_main);
    const Value saved = save_get_value("reputation", undefined, false, true);
    if (saved.is_object()) {
        for (const auto& [actor, value] : saved.items()) {
            // A damaged entry must not carry a value outside the scale into the plot's tests.
            const double score =
                save_value_as(value, {save_file_main, save_key_reputation.key, actor}, std::nan(""));
            // NaN is the fallback because 0 is a valid score. A skipped actor stays out of the map
            // and later reads as 0.
            if (!std::isnan(score))
                reputation_map[actor] = clamp_reputation(std::round(score));
        }
    }
    if (first_launch)
        reputation_set("Michael", 2);
}

void reputation_set(std::string_view actor, double value) {
    // Must come before the clamp, which would store NaN unchanged and turn an infinity into a
    // limit.
    if (!std::isfinite(value)) {
        log_error("Value must be real! (reputation of " + std::string(actor) + ")");
        return;
    }
    const double stored = clamp_reputation(value);
    reputation_map[std::string(actor)] = stored;
    log("Reputation set", std::string(actor), "Current reputation", stored);
    reputation_save();
}

void reputation_plus(std::string_view actor) {
    // An unknown actor is created at 0 here, so a first plus gives 1. At the upper limit the value
    // stays put but is still saved.
    double& value = reputation_map[std::string(actor)];
    value = clamp_reputation(value + 1);
    log("Reputation plus. [" + std::string(actor) + "] Current reputation: " + number_to_text(value));
    reputation_save();
}

void reputation_minus(std::string_view actor) {
    double& value = reputation_map[std::string(actor)];
    value = clamp_reputation(value - 1);
    log("Reputation minus. [" + std::string(actor) + "] Current reputation: " + number_to_text(value));
    reputation_save();
}

double reputation_get(std::string_view actor) {
    const auto found = reputation_map.find(std::string(actor));
    if (found != reputation_map.end())
        return found->second;
    log("actor '" + std::string(actor) + "' does not exist");
    // The read adds the actor, so the message appears once per missing name; the entry reaches the
    // save only with the next reputation change.
    reputation_map[std::string(actor)] = 0;
    return 0;
}

std::string reputation_string(double value) {
    static const char* const keys[] = {"%reputation_minus_3%", "%reputation_minus_2%", "%reputation_minus_1%",
                                       "%reputation_0%",       "%reputation_plus_1%",  "%reputation_plus_2%",
                                       "%reputation_plus_3%"};
    const double level = std::isfinite(value) ? clamp_reputation(std::round(value)) : 0;
    // Seven keys cover levels -3 to 3, so reputation_min and reputation_max must stay within that
    // range. For example 1.6 rounds to 2 and picks index 5, "%reputation_plus_2%"; a non-finite
    // value shows as level 0.
    return language_interface_get_string(keys[static_cast<int>(level) + 3]);
}

}  // namespace tolvane
