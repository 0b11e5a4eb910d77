/*
 * Carries the game from its first frame to the creation of the dialogue controller. Creation
 * readies files, view, language and settings and picks the first stage; each step then loads
 * textures, warms shaders and fonts and hands out sounds to decode, while the stages move on
 * beside that work. The member `stage` is set first and the stage event raised after it, because
 * the event acts on the value it finds. A first launch passes through 0, 1 and 2; later launches
 * begin at 2. The closing fade names its follow-up as a script, so the scripts are registered
 * before a fade can be asked for.
 */
#include "game/startup/intro.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "core/draw/gfx_bridge.h"
#include "core/fade/fade.h"
#include "core/fade/owner_switch.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/palette/palette.h"
#include "core/save_read.h"
#include "core/scripts.h"
#include "core/startup/startup_globals.h"
#include "core/view/adaptive_view.h"
#include "engine/audio/audio.h"
#include "engine/data/files.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_layout.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "engine/video/video_player.h"
#include "game/debug/debug_object.h"
#include "localisation/interface_table.h"
#include "localisation/language.h"
#include "localisation/language_globals.h"
#include "localisation/language_interface.h"
#include "messenger/add_contact.h"
#include "narrative/dialogue_controller.h"
#include "progression/shop.h"
#include "services/platform_services.h"
#include "shell/settings_language.h"
#include "shell/settings_sound.h"
#include "shell/shell.h"

namespace tolvane {

namespace {

// The absence of this file is what marks a first launch.
constexpr const char* main_save = "chat.kestel_save";
// How long an intro video that does not say its own length may hold the intro.
constexpr double video_unknown_length_seconds = 30;

bool is_phone() {
    const engine::OsType os = engine::device_os_type();
    return os == engine::OsType::ios || os == engine::OsType::android;
}

bool screen_pressed() {
    return engine::input().pressed();
}

// Both settings count as 1 when nothing has been saved.
void apply_sound_settings() {
    settings_apply_sound(settings_load_value("sound", 1));
    settings_apply_vibration(settings_load_value("vibration", 1));
}

// Creates a T only when none exists, so running the intro's creation again does not double a
// controller that is still there.
template <class T>
void create_single(double depth) {
    engine::Runtime& rt = engine::runtime();
    if (!rt.exists_kind<T>())
        rt.create<T>(0, 0, depth);
}

}  // namespace

std::string language_apply_at_start(bool is_first_launch) {
    if (!is_first_launch) {
        // Missing is the first language; a damaged value is put right by the apply.
        const Value saved = settings_load_value("language", 0);
        settings_apply_language(save_value_as(saved, save_key_place(save_key_language), -1.0));
        return language;
    }
    // The answer is the code in force, which can differ from the device's: "es" has no branch
    // there and comes back as "en".
    const std::string code = language_set_by_language_code(engine::device_language());
    // Saves the index, not the code: "de" is stored as 2. The list must already be filled by
    // language_prepare_lang_array, or no position is found and none is saved.
    for (std::size_t position = 0; position < language_codes.size(); ++position) {
        if (language_codes[position] == code)
            settings_save_value("language", position);
    }
    if (code == "ru")
        settings_save_value("is_gdpr_allowed", false);
    return code;
}

std::string intro_video_name(std::string_view language_code) {
    const std::string own = "video_intro_" + std::string(language_code);
    // English skips the file test and takes the plain name. For "fr" the file looked for is
    // video/video_intro_fr.mp4.
    if (language_code != "en" && engine::files_exists(engine::FileArea::data, "video/" + own + ".mp4"))
        return own;
    return "video_intro";
}

void intro_scripts_register() {
    script_register("intro_start_game", [](const ScriptArguments&) {
        intro_start_game();
        return undefined;
    });
    transition_scripts_register();
    add_contact_scripts_register();
    settings_scripts_register();
    review_scripts_register();
}

// The order matters here: the file store starts before the save is tested, the language is in
// force before the disclaimer text is fetched, and `stage` is final before the stage event is
// raised.
void o_intro_controller::on_create() {
    intro_scripts_register();
    is_night_mode = false;
    debug_is_debug_mode = false;

    // Without graphics only the display setup is skipped; the rest of the creation runs the same.
    if (engine::Graphics* gfx = engine::Graphics::find()) {
        gfx->set_mipmaps(true);  // the layer keeps at most 4 levels
        gfx->set_texture_filter(true);
        gfx->display_reset(8, false);
    }
    // Only the names are logged here. The loading itself is done by prefetch, called from on_step.
    for (const char* group : intro_texture_groups)
        log("Texture Group Prefetch", group);
    prefetched_groups_ = 0;

    depth = -15000;
    image_yscale = 1;
    image_alpha = 1;

    file_store_start();
    // Tested before anything writes the main save.
    is_first_launch = !file_exists(main_save);
    adaptive_view_init(2);

    // Fills the list the next call searches and also clears `language`, so it cannot be moved
    // after that call.
    language_prepare_lang_array();
    language_apply_at_start(is_first_launch);
    // Only an answer of yes on the consent screen lets adverts be personalised.
    is_ads_personalization = settings_load_value("is_gdpr_allowed", false) == Value(true);
    apply_sound_settings();

    is_pass_disclaimer = false;
    disclaimer_font = -4;
    disclaimer_text.clear();
    stage = -4;
    if (is_first_launch) {
        // The words are laid out once, in the font found here, and on_draw reuses the finished
        // list each frame.
        disclaimer_font = gfx_font_find("f_sf_ui_text_regular_mid");
        disclaimer_text =
            justify_create_words_list(language_interface_get_string("%disclaimer%"), disclaimer_font);
        stage = 0;
        alarm[alarm_tap_lock] = tap_lock_frames;
    } else {
        stage = 2;
        if (engine::device_os_type() == engine::OsType::ios)
            notifications_request_permission();
    }

    // These exist before the stage event below, which at stage 2 asks for a fade at once.
    create_single<o_transition_controller_swipe>(-100);
    create_single<o_transition_controller_universal>(-100);
    create_single<o_cloud_save_controller>(-100);
    create_single<o_deeplink_controller>(-100);
    create_single<o_fade_controller>(-1000);
    create_single<o_background_blur_controller>(-1000);

    const Value end_game = file_get_value("game_statistic", "is_end_game", false);
    if (end_game == Value(true))
        ui_credits_open_end_game();

    // At stage 0 this does nothing, as the disclaimer waits for a tap in on_step. At stage 2 it
    // makes the first request for the fade.
    on_user_event(user_event_stage);
    create_single<o_debug>(0);
}

void o_intro_controller::on_user_event(int number) {
    if (number != user_event_stage)
        return;
    if (stage == 1) {
        stage_video();
    } else if (stage == 2) {
        // Only an answer of 1 counts as accepted. Anything else leaves the flag false, and on_step
        // repeats the request.
        is_fade_started = fade_out(engine::c_black, 60, "intro_start_game") == 1;
    }
}

void o_intro_controller::stage_video() {
    // Off the phones there is no video: stage 1 becomes 2 within the same call, and the nested
    // event asks for the fade.
    if (!is_phone()) {
        stage = 2;
        on_user_event(user_event_stage);
        return;
    }
    engine::VideoPlayer& player = engine::VideoPlayer::current();
    if (!player.play(intro_video_name(language), id())) {
        // Its error answer comes too, but the intro does not wait for it.
        log("VIDEO", player.last_error());
        video_done();
        return;
    }
    // The limit is the length in frames plus one second of grace. At 60 frames a second a 12.5
    // second video gets 750 + 60 = 810 frames; one of unknown length gets 31 seconds' worth.
    const double length = player.length() > 0 ? player.length() : video_unknown_length_seconds;
    alarm[alarm_video_limit] = std::ceil(length * engine::frames_per_second) + engine::frames_per_second;
}

// Reached from a failed start, from the player's "finish" or "error" message and from the limit
// alarm. More than one of these can come for the same video; the stage test lets only the first
// through, so the fade is not requested again by a late one.
void o_intro_controller::video_done() {
    if (stage != 1)
        return;
    // Changed before the player is stopped, so that a message caused by the stop would already
    // find the stage moved on.
    stage = 2;
    alarm[alarm_video_limit] = 0;
    engine::VideoPlayer::current().stop();
    on_user_event(user_event_stage);
}

void o_intro_controller::on_async(const engine::AsyncEvent& event) {
    if (event.kind != "video")
        return;
    log("VIDEO ASYNC", event.data.dump());
    if (event.data.value("type", "") != "sp_video_extension")
        return;
    const std::string data = event.data.value("data", "");
    // A video that cannot be played must not hold the game either.
    if (data == "finish" || data == "error")
        video_done();
}

void o_intro_controller::on_alarm(int index) {
    // The tap lock needs no action when it runs out, since on_step asks whether it is still
    // counting.
    if (index == alarm_video_limit)
        video_done();
}

// With a limit, a call works on one group and ends there even if part of its share is unused: 9
// textures at 4 a call take 4, 4 and 1, and the next group waits for the next call. With -1 the
// loop runs through all remaining groups at once.
bool o_intro_controller::prefetch(int most) {
    constexpr std::size_t groups = std::size(intro_texture_groups);
    while (prefetched_groups_ < groups) {
        const int left = gfx_texture_prefetch(intro_texture_groups[prefetched_groups_], most);
        if (left > 0)
            return false;
        ++prefetched_groups_;
        if (most >= 0)  // a group finished may still have taken this frame's share
            return prefetched_groups_ == groups;
    }
    return true;
}

// The set drops duplicates and gives the letters back in code point order.
std::u32string intro_warm_letters(std::string_view language_code) {
    std::set<char32_t> letters;
    for (char32_t c = U' '; c <= U'~'; ++c)
        letters.insert(c);
    // A code without a table leaves just the ASCII letters. From the texts, only code points above
    // the space are taken, which keeps line breaks and other control characters out.
    if (const InterfaceTableFunction table = language_interface_locale_find(language_code))
        for (const auto& [key, text] : table())
            for (char32_t c : engine::utf8_decode(text))
                if (c > U' ')
                    letters.insert(c);
    return {letters.begin(), letters.end()};
}

void o_intro_controller::warm_up() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (warmed_ || !gfx)
        return;
    // Gathered once and kept, because building the set reads the language's data file again.
    if (warm_letters_.empty())
        warm_letters_ = intro_warm_letters(language);
    // Called in a statement of its own so that a shader is warmed in this call whatever the fonts
    // answer. Both counts must reach 0 before on_step switches from warming to preparing sounds.
    const int shaders_left = gfx->shaders_warm(1);
    warmed_ = gfx->fonts_warm(warm_letters_, 1) == 0 && shaders_left == 0;
    if (warmed_)
        prepare_music();
}

// The story starts its music in the middle of a frame, and decoding a track whole there took a frame
// some 35 ms; a call's ringtone took 9-12 ms the same way, a message's sound 2-3 ms: the tracks, then
// the sounds a few a frame, are decoded on worker threads from here on (files that are no sound are
// passed over).
void o_intro_controller::prepare_music() {
    engine::Audio& audio = engine::audio();
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(audio.data_dir() + "/music", error))
        if (entry.is_regular_file(error))
            audio.sound_prepare(entry.path().stem().string());
    std::error_code sounds_error;
    for (const auto& entry : std::filesystem::directory_iterator(audio.data_dir() + "/sounds", sounds_error))
        if (entry.is_regular_file(sounds_error))
            sounds_to_prepare_.push_back(entry.path().stem().string());
    // Sorted backwards because prepare_sounds takes from the end: files b, a, c are stored as c,
    // b, a, and a goes first.
    std::sort(sounds_to_prepare_.begin(), sounds_to_prepare_.end(), std::greater<>());
}

void o_intro_controller::prepare_sounds(int most) {
    engine::Audio& audio = engine::audio();
    // Once the list is empty the call does nothing, so on_step can go on making it every frame.
    for (int i = 0; i < most && !sounds_to_prepare_.empty(); ++i) {
        audio.sound_prepare(sounds_to_prepare_.back());
        sounds_to_prepare_.pop_back();
    }
}

void o_intro_controller::on_step() {
    // The first frame loads nothing: decoding and uploading (the driver builds its mipmap code on the
    // first upload) would hold the first picture back.
    const bool prefetched = !first_step_ && prefetch(prefetch_per_frame);
    first_step_ = false;
    if (warmed_)
        prepare_sounds(sounds_prepared_per_frame);
    else if (prefetched)
        warm_up();
    if (stage == 2 && !is_fade_started) {
        is_fade_started = fade_out(engine::c_black, 60, "intro_start_game") == 1;
        return;
    }
    if (stage != 0)
        return;
    // A press counts only in a frame where the textures are loaded and the lock has run out. An
    // earlier press is not remembered; the player has to tap again.
    if (!is_pass_disclaimer && prefetched && !alarm_is_counting(alarm_tap_lock) && screen_pressed())
        is_pass_disclaimer = true;
    // The flag stays true while the text fades, so the tween id is what keeps a second tween from
    // starting.
    if (is_pass_disclaimer && image_alpha == 1 && disclaimer_fade_ == engine::no_tween) {
        disclaimer_fade_ =
            engine::tween(*this).to("image_alpha", 0).over(1).ease(engine::Ease::out_quad).start();
    }
    // Leaving stage 0 also ends this block, so the event is raised once.
    if (image_alpha <= 0) {
        stage = 1;
        on_user_event(user_event_stage);
    }
}

void o_intro_controller::on_draw() {
    engine::Graphics* drawing = engine::Graphics::find();
    if (!drawing)
        return;
    engine::Graphics& gfx = *drawing;
    // Colour and alpha are shared by everything drawn, so they are kept here and put back at the
    // end.
    const engine::Colour colour = gfx.draw_get_colour();
    const double alpha = gfx.draw_get_alpha();
    gfx.draw_set_colour(engine::c_black);
    // The dimming follows the sideways shift: 0.7 at x = 0, 0.35 at half the view's width and 0 at
    // the full width, in either direction.
    gfx.draw_set_alpha(std::lerp(0.7, 0.0, std::abs(x) / view_w));
    gfx.draw_rectangle(0, 0, view_w, view_h, false);
    gfx.draw_set_alpha(image_yscale);
    gfx.draw_rectangle(x, 0, x + view_w, view_h, false);
    if (stage == 0) {
        gfx.draw_set_colour(engine::c_white);
        gfx.draw_set_alpha(image_alpha);
        justify_draw_text(disclaimer_text, 45, view_w - 45, screen_shift_top + 40 - 12, disclaimer_font, 0,
                          10, 40);
    }
    gfx.draw_set_colour(colour);
    gfx.draw_set_alpha(alpha);
}

void intro_start_game() {
    engine::Runtime& rt = engine::runtime();
    if (o_intro_controller* intro = rt.first<o_intro_controller>()) {
        // The fade may end before the per-frame loading does, so whatever is left is loaded now in
        // one go. It must come before the destroy, as the count of finished groups lives in the
        // controller.
        intro->prefetch(-1);
        rt.destroy(intro);
    }
    rt.create<o_dialogue_controller>(0, 0, 0);
    shop_init();
    if (is_first_launch)
        player_login(2);
}

}  // namespace tolvane
