/*
 * Plays the scene in which a contact's name dissolves into symbols and comes back as another,
 * while the view zooms in and out. The state lives in the message list's rename_effect: init loads
 * both names, start arms the two running flags, step advances one frame per call, and end restores
 * the view. The new name and its save key are set halfway through the glitch, and the key keeps
 * the scene from starting again. If the history shows the moment has passed without the key, the
 * settle function renames without the effect.
 */
#include "messenger/rename_glitch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "core/story_names.h"
#include "core/strings.h"
#include "core/values.h"
#include "engine/data/random.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/ease.h"
#include "localisation/language_interface.h"
#include "messenger/characters.h"
#include "messenger/chat_screen.h"
#include "narrative/plot_graph.h"
#include "services/platform_services.h"

namespace tolvane {

namespace {

constexpr double glitch_delay = 2.3;
constexpr double zoom_in_from = 1;
constexpr double zoom_seconds = 1.5;
constexpr double zoom_out_from = 8.5;
constexpr double zoom_end = 10;
constexpr double zoom_peak = 1.7;

std::string joined(const std::vector<std::string>& characters) {
    std::string text;
    for (const std::string& c : characters)
        text += c;
    return text;
}

// Narrows the view around its horizontal middle and keeps its top edge: at scale 1.7 a width of
// 1700 becomes 1000 with x at 350.
void view_set_scale(double s) {
    engine::Runtime& rt = engine::runtime();
    rt.view.width = view_w / s;
    rt.view.height = view_h / s;
    rt.view.x = (view_w - view_w / s) / 2;
    rt.view.y = 0;
}

// Rises from 1 to 2.5 seconds, holds 1.7 until 8.5 and is back at 1 by 10. At 1.75 seconds the
// easing is halfway, which gives 1.35.
double zoom_at(double t) {
    if (t < zoom_in_from)
        return 1;
    if (t < zoom_in_from + zoom_seconds)
        return 1 +
               (zoom_peak - 1) * engine::ease(engine::Ease::in_out_expo, (t - zoom_in_from) / zoom_seconds);
    if (t < zoom_out_from)
        return zoom_peak;
    if (t < zoom_out_from + zoom_seconds)
        return zoom_peak -
               (zoom_peak - 1) * engine::ease(engine::Ease::in_out_expo, (t - zoom_out_from) / zoom_seconds);
    return 1;
}

void rename_save() {
    save_key_set(save_key_is_unknown_changed_name, Value(true));
}

}  // namespace

const std::vector<std::string>& chat_rename_glitch_symbols() {
    static const std::vector<std::string> symbols{"#", "%", "&", "@", "¤", "æ", "฿", "₼", "₪", "₥", "₮",
                                                  "₢", "₵", "₦", "₳", "₱", "₭", "₫", "₽", "₣", "ß"};
    return symbols;
}

bool chat_jeremy_rename_is_trigger(const std::string& tab, double full_id) {
    return tab == jeremy_cons_tab && (message_id_same(full_id, 44.04) || message_id_same(full_id, 45.02));
}

// Replaces the whole state but leaves the view alone, so a zoom still running has to be ended
// first.
void chat_jeremy_rename_effect_init(o_chat_message_list& l) {
    chat_rename_effect& e = l.rename_effect;
    e = chat_rename_effect{};
    e.jeremy_name_before_glitch = language_interface_get_string("%unknown_1%");
    e.jeremy_name_after_glitch = language_interface_get_string("%unknown_2%");
    e.jeremy_name_glitch_current = e.jeremy_name_before_glitch;
    e.jeremy_name_glitch = e.jeremy_name_before_glitch;
}

void chat_jeremy_rename_effect_start(o_chat_message_list& l) {
    if (save_read(save_key_is_unknown_changed_name, false))
        return;
    chat_rename_effect& e = l.rename_effect;
    e.frames_since_start = 0;
    e.rename_glitch_phase = 0;
    e.is_glitch_running = true;
    e.is_zoom_running = true;
    e.is_jeremy_renamed = false;
    log("contact rename starts", l.current_tab_name);
}

void chat_jeremy_rename_effect_step(o_chat_message_list& l) {
    chat_rename_effect& e = l.rename_effect;
    if (!e.is_glitch_running && !e.is_zoom_running)
        return;
    // Time is counted in calls, 60 to the second, so this must run once per frame.
    e.frames_since_start += 1;
    const double t = e.frames_since_start / 60.0;

    if (e.is_glitch_running) {
        // Held at 0 until the delay is over, so the old name stays readable while the zoom begins.
        const double p = std::clamp((t - glitch_delay) / e.jeremy_rename_effect_time, 0.0, 1.0);
        e.rename_glitch_phase = 100 * engine::ease(engine::Ease::out_quad, p);
        const std::vector<std::string_view> now = utf8_characters(e.jeremy_name_glitch_current);
        const std::vector<std::string_view> then = utf8_characters(e.jeremy_name_after_glitch);
        // The characters are copied because the views point into jeremy_name_glitch_current, which
        // is assigned anew before they are used for the last time.
        std::vector<std::string> current(now.begin(), now.end());
        const std::vector<std::string> after(then.begin(), then.end());
        if (p > 0.25 && p < 0.5) {
            // The length drifts towards the new name's, losing characters in front or gaining an
            // "A" at the end. The difference is taken from the already changed name each frame: 10
            // characters against 6 at f = 0.25 lose one, and the next frame starts from 9.
            const double d = static_cast<double>(current.size()) - static_cast<double>(after.size());
            const double f = (p - 0.25) / 0.25;
            const auto k = static_cast<std::size_t>(std::lround(std::abs(d) * f));
            if (d > 0)
                current.erase(current.begin(),
                              current.begin() + static_cast<std::ptrdiff_t>(std::min(k, current.size())));
            else if (d < 0)
                current.insert(current.end(), k, "A");
        } else if (p >= 0.5 && !e.is_jeremy_renamed) {
            // The flag makes the renaming, saving and vibration happen once. At this point all
            // characters are covered by symbols, so the swap itself is not seen.
            e.is_jeremy_renamed = true;
            current = after;
            characters_set_name(story_unknown_contact, e.jeremy_name_after_glitch);
            rename_save();
            vibration_long();
        }
        // Stored before the symbols go in, so that they never become part of the name the next
        // frame works on.
        e.jeremy_name_glitch_current = joined(current);
        const auto n = static_cast<double>(current.size());
        // This is n times the cosine of the phase: n at 0, zero at 25, negative up to 75 and n
        // again at 100. Characters from this index on turn into symbols, so the name is eaten from
        // its end, fully hidden from about p = 0.13 to 0.5, and then uncovered from its start.
        const double g =
            std::round(n * std::sin(std::numbers::pi * e.rename_glitch_phase / 50 + std::numbers::pi / 2));
        const auto from = static_cast<std::size_t>(std::clamp(g, 0.0, n));
        const std::vector<std::string>& symbols = chat_rename_glitch_symbols();
        for (std::size_t i = from; i < current.size(); ++i)
            current[i] = engine::random_choose(symbols).value_or("#");
        e.jeremy_name_glitch = joined(current);
        if (p >= 1)
            e.is_glitch_running = false;
    }

    if (e.is_zoom_running) {
        e.rename_zoom_scale = zoom_at(t);
        view_set_scale(e.rename_zoom_scale);
        if (t >= zoom_end) {
            e.is_zoom_running = false;
            e.rename_zoom_scale = 1;
            view_set_scale(1);
        }
    }
}

// Leaving before the halfway point sets neither the name nor the save key, so the renaming can
// still happen later.
void chat_jeremy_rename_effect_end(o_chat_message_list& l) {
    chat_rename_effect& e = l.rename_effect;
    if (e.is_zoom_running || e.rename_zoom_scale != 1)
        view_set_scale(1);
    e.is_zoom_running = false;
    e.is_glitch_running = false;
    e.rename_zoom_scale = 1;
}

void chat_jeremy_rename_settle_from_history(const std::string& tab, const std::vector<double>& full_ids) {
    if (save_read(save_key_is_unknown_changed_name, false))
        return;
    // The history keeps whole nodes once every part of them has been shown.
    const bool held =
        tab == jeremy_cons_tab && std::any_of(full_ids.begin(), full_ids.end(), [](double id) {
            // The limits 4 and 2 match the trigger messages 44.04 and 45.02; part 0 is a node kept
            // whole. Earlier parts do not count, as the effect is still to come.
            const double node = std::floor(id);
            const int part = message_id_part(id);
            return (node == 44 && (part == 0 || part >= 4)) || (node == 45 && (part == 0 || part >= 2));
        });
    if (!held)
        return;
    // The name is read from the language data directly, so this does not depend on init having
    // run.
    characters_set_name(story_unknown_contact, language_interface_get_string("%unknown_2%"));
    rename_save();
    log("contact rename settled from the history", tab);
}

bool chat_jeremy_rename_zoom_is_running() {
    const o_chat_message_list* l = chat_message_list();
    return l && l->rename_effect.is_zoom_running;
}

}  // namespace tolvane
