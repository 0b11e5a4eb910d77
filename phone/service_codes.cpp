// The call button's dispatch: the service codes of developer builds, the report mail, and the call.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/scripts.h"
#include "core/startup/startup_globals.h"
#include "core/strings.h"
#include "engine/runtime/runtime.h"
#include "engine/data/base64.h"
#include "engine/input/input.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/plot_database.h"
#include "narrative/plot_graph.h"
#include "phone/calls.h"
#include "progression/shop.h"
#include "progression/special_offers.h"
#include "services/platform_services.h"
#include "shell/pop_up_window.h"
#include "shell/review_request.h"
#include "shell/settings_addresses.h"
#include "shell/tab_bar.h"

namespace tolvane {
namespace {

// The dial pad's restore: the record's snapshot of that kind, as the cloud-save controller holds it.
bool cloud_snapshot_restore(const char* kind) {
    const auto* cloud = engine::runtime().first<o_cloud_save_controller>();
    if (!cloud)
        return false;
    // A kind the map lacks reads as empty text, and a snapshot that is not text ends the restore
    // here, before the decode call.
    const Value snapshot = cloud->snapshots_map.value(kind, Value(""));
    return snapshot.is_string() && cloudsave_decode_snapshot(snapshot.get<std::string>());
}

// Builds one pop-up button as [label text, style, action]. The label comes in as a localisation
// key; the action is either noone or the name of a script.
Value choice_of(std::string_view label, int style, const Value& action) {
    return Value::array({language_interface_get_string(label), style, action});
}

// A destructive code asks first; Yes runs the script.
void ask_first(const std::string& question, const char* script) {
    // The pop-up carries only the script's name, so scripts_register has to run first; the callers
    // below keep that order.
    ui_show_pop_up(question, "",
                   Value::array({choice_of("%pop_up_no%", 2, noone), choice_of("%pop_up_yes%", 4, script)}));
}

void scripts_register() {
    script_register("calls_cloud_restore_last",
                    [](const ScriptArguments&) { return Value(cloud_snapshot_restore("last")); });
    script_register("calls_cloud_restore_backup",
                    [](const ScriptArguments&) { return Value(cloud_snapshot_restore("backup")); });
    script_register("calls_cloud_delete", [](const ScriptArguments&) {
        cloudsave_delete_all_snapshots();
        is_cloudsave_debug_deleted = true;
        return Value(true);
    });
}

// Writes the paying flag to both the statistic save and the global, so that the two agree, before
// it unlocks the offer and empties the dial pad.
void offer_unlock(o_menu_calls& tab, int offer) {
    file_set_value(save_file_game_statistic, "in_app_is_paying_player", false);
    in_app_is_paying_player = false;
    game_special_offer_unlock(offer);
    tab.dialed_number.clear();
}

// The promo shop on, its timer started; no shop opens from the pad.
void promo_shop_switch_on(int shop) {
    game_promo_shop_enable(shop, false);
}

// Runs the code's action; false when the number is no service code.
bool service_code_run(o_menu_calls& tab, const std::string& number) {
    // Codes are compared with the whole dialled text, so a number that merely contains one falls
    // through to the false at the end.
    if (number == "*529637#") {
        if (engine::Input* in = engine::Current<engine::Input>::find())
            in->prompt().open("", calls_main_save_minified(), tab.id(), engine::text_prompt_long_limit);
    } else if (number == "3051746*#") {
        debug_is_debug_mode = !debug_is_debug_mode;
    } else if (number == "90518*1" || number == "90518*2" || number == "90518*3") {
        // The last character picks the offer by its distance from '1': "90518*2" gives index 1,
        // offer 26. The comparisons above admit just 1 to 3, which keeps the index inside the
        // array.
        static constexpr std::array<int, 3> offers{15, 26, 44};
        offer_unlock(tab, offers[static_cast<std::size_t>(number.back() - '1')]);
    } else if (number == "5102948*1" || number == "5102948*2") {
        scripts_register();
        ask_first(number.back() == '1' ? "Restore the \"last\" cloud snapshot?"
                                       : "Restore the \"backup\" cloud snapshot?",
                  number.back() == '1' ? "calls_cloud_restore_last" : "calls_cloud_restore_backup");
    } else if (number == "860152739") {
        scripts_register();
        ask_first("Delete both cloud snapshots?", "calls_cloud_delete");
    } else if (number == "505727646*1" || number == "505727646*2") {
        // Here the last digit is the shop number itself: '2' - '0' is 2.
        promo_shop_switch_on(number.back() - '0');
    } else {
        return false;
    }
    // A recognised code counts as handled even when its action had nothing to work on, such as no
    // Input for the prompt, so it is not dialled as a call.
    return true;
}

}  // namespace

// Collects the runs of digits and drops what lies between: "a12-03" gives "12" and "03". Runs stay
// text, so leading zeros count and a long run cannot overflow.
std::vector<std::string> quelt_linked_phrase_parse(std::string_view text) {
    std::vector<std::string> runs;
    std::string run;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            run += c;
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    // A run that reaches the end of the text has no separator after it to push it.
    if (!run.empty())
        runs.push_back(run);
    return runs;
}

// Gathers the nodes of type 0 that no link of their own tab ends at, in tab and node order. The
// pointers refer to nodes of the plot data and own nothing.
std::vector<const plot_node*> quelt_get_list_of_linked_phrases() {
    std::vector<const plot_node*> phrases;
    const PlotDatabase* db = plot_database_current();
    if (!db)
        return phrases;
    for (const plot_tab& entry : db->project_tabs()) {
        const plot_tab_data* tab = db->tab(entry.name);
        if (!tab)
            continue;
        for (const plot_node& node : tab->dialog.nodes) {
            if (node.type_of_node != 0)
                continue;
            const bool linked_to = std::any_of(tab->dialog.links.begin(), tab->dialog.links.end(),
                                               [&](const plot_link& l) { return l.end_node_id == node.id; });
            if (!linked_to)
                phrases.push_back(&node);
        }
    }
    return phrases;
}

// Jumps to the first such phrase whose short name holds the same digit runs in the same order as
// the answer, so "1-2" matches "1.2" but not "12".
bool calls_dialog_jump(std::string_view answer) {
    const std::vector<std::string> wanted = quelt_linked_phrase_parse(answer);
    for (const plot_node* phrase : quelt_get_list_of_linked_phrases()) {
        if (quelt_linked_phrase_parse(phrase->short_name.value_or("")) != wanted)
            continue;
        // A phrase with several sub-messages is addressed by its first one: id 12 becomes 12.01,
        // while a phrase with a single message stays 12.
        const double id =
            static_cast<double>(phrase->id) + (message_get_number_of_sub_messages(*phrase) > 1 ? 0.01 : 0);
        chat_set_pending_chat(phrase->tab_name, id);
        menu_go_to(0);
        return true;
    }
    // No phrase carries these digits: no jump rather than a jump to wherever the search stopped.
    log("Dialog jump: no branch start named", std::string(answer));
    return false;
}

std::string calls_main_save_minified() {
    const Value save = json_decode_to_database("chat.kestel_save");
    // With no readable save, the text prompt and the report mail still get a JSON object.
    if (!save.is_object())
        return "{}";
    return std::string(json_minifying(save.dump()));
}

// Takes "tab,id" split at the first comma, so a tab name cannot hold one: "Vudi_Vuve,12" asks for
// node 12 of that tab.
bool calls_plot_jump(std::string_view request) {
    const std::size_t comma = request.find(',');
    if (request.empty() || comma == std::string_view::npos)
        return false;
    const std::string tab(request.substr(0, comma));
    const std::optional<double> id = message_id_from_text(request.substr(comma + 1));
    // The empty id is tested first, since the lookup dereferences it. Nothing is set or switched
    // until the node is known to exist.
    if (!id || !message_get_by_id(tab, *id)) {
        log("Plot jump: no such node", std::string(request));
        return false;
    }
    chat_set_pending_chat(tab, message_get_first_sub_id(tab, *id), -1);
    menu_go_to(0);
    return true;
}

// Fixed when the program is built. calls_dispatch does not ask this itself but takes the answer as
// its argument.
bool calls_service_codes_enabled() {
#ifdef TOLVANE_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

// Three header lines, a blank line, then the save in base64 written backwards: "{}" encodes to
// "e30=" and goes out as "=03e". To read a report, reverse the last block before decoding it.
std::string calls_report_body(const std::string& save_text) {
    return std::string(menu_version_line) + "\n" + date_string_dd_mm_yy_hh_mm(menu_build_datetime) + "\n" +
           menu_runtime_line() + "\n\n" + string_reverse(engine::base64_encode(save_text));
}

void calls_report_send() {
    if (ui_ask_review_send_email(settings_get_support_email(), "Bug Report",
                                 calls_report_body(calls_main_save_minified())))
        return;
    ui_show_pop_up("", language_interface_get_string("%calls_mail_failed%"),
                   Value::array({choice_of("%pop_up_ok%", 4, noone)}));
}

void calls_dispatch(o_menu_calls& tab, bool service_codes) {
    // A copy, because offer_unlock clears the tab's own string while service_code_run still holds
    // a reference to this one.
    const std::string number = tab.dialed_number;
    if (number.empty())
        return;
    // The report mail is the player's own: it stays in every build.
    if (number == "81926408152") {
        calls_report_send();
        return;
    }
    // With the codes off, a service code is placed as an ordinary call, like a number that
    // service_code_run does not know.
    if (service_codes && service_code_run(tab, number))
        return;
    calls_place_call(number);
}

}  // namespace tolvane
