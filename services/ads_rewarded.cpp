/*
 * Simulates an advert network with two persistent instances: one counts down to a load, the other
 * is the advert on the screen, which draws itself and watches its close button. ads_stand_in_start
 * has to run before a show can succeed; a show spends the load and creates the advert, whose steps
 * then report its progress. Reports go through answer straight into the controller within the same
 * call, so state here must be in order before answering. The next load starts when the advert
 * goes, not when its countdown ends.
 */
#include "services/ads_rewarded.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/log.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "services/ads_controller.h"

namespace tolvane {
namespace {

ads_video_handler video_handler;

// Looked up at each use rather than kept as a pointer; null until ads_stand_in_start has created
// the instance, hence the callers' tests.
o_ads_network_stand_in* network() {
    return engine::runtime().first<o_ads_network_stand_in>();
}

void answer(const std::string& result) {
    log("advert network", result);
    ads_network_answer(result);
}

// Where the close button sits: the top right corner of the GUI.
struct close_box {
    double x1, y1, x2, y2;
};
close_box close_button() {
    // Both the hit test and the drawing take the box from here, so they cannot drift apart. In a
    // GUI 1080 wide it spans x 992 to 1056 and y 24 to 88.
    const engine::Runtime& rt = engine::runtime();
    const double margin = 24;
    return {rt.gui_width - margin - ads_close_button_size, margin, rt.gui_width - margin,
            margin + ads_close_button_size};
}

}  // namespace

void ads_set_video_handler(ads_video_handler handler) {
    video_handler = std::move(handler);
}

void ads_video_handler_call(int kind, const std::string& result) {
    if (video_handler)
        video_handler(kind, result);
}

std::string ads_stand_in_mode() {
    // Read again at each call. getenv gives null for an unset variable, and a std::string must not
    // be built from null. An unknown word counts as "fill".
    const char* mode = std::getenv("TOLVANE_ADS");
    const std::string m = mode ? mode : "";
    if (m == "nofill" || m == "fail" || m == "never")
        return m;
    return "fill";
}

bool ads_key_is_valid(const std::string& key) {
    if (key.size() != 48)
        return false;
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool ads_stand_in_start(const std::string& key, bool personalised) {
    engine::Runtime& rt = engine::runtime();
    o_ads_network_stand_in* n = network();
    // A second start reuses the instance, drops what was loaded and begins the countdown again.
    if (!n) {
        n = rt.create<o_ads_network_stand_in>(0, 0, 0);
        n->persistent = true;
    }
    n->valid = ads_key_is_valid(key);
    n->loaded = false;
    n->personalised = personalised;
    // Zero means no load is under way; a refused key or the "nofill" mode leaves it there.
    n->load_frames_left = 0;
    if (!n->valid) {
        log_error("advert network: the key is not valid, nothing loads");
        return false;
    }
    if (ads_stand_in_mode() != "nofill")
        n->load_frames_left = ads_load_frames;
    return true;
}

bool ads_stand_in_is_loaded() {
    const o_ads_network_stand_in* n = network();
    return n && n->loaded;
}

void ads_stand_in_show(int kind) {
    ads_stand_in_requests.push_back(kind);
    o_ads_network_stand_in* n = network();
    engine::Runtime& rt = engine::runtime();
    // These cases answer "failed" before the call returns. A finished advert still counts as being
    // on the screen until it is closed.
    if (!n || !n->loaded || rt.exists_kind<o_ads_video_stand_in>()) {
        answer("failed");
        return;
    }
    n->loaded = false;
    auto* video = rt.create<o_ads_video_stand_in>(0, 0, -20000);
    video->persistent = true;
    video->kind = kind;
    // Copied at creation, so a later ads_stand_in_start does not change what a running advert says
    // about itself.
    video->personalised = n->personalised;
}

void ads_stand_in_close() {
    engine::Runtime& rt = engine::runtime();
    for (o_ads_video_stand_in* playing : rt.all<o_ads_video_stand_in>()) {
        // Read before the advert is destroyed. One that was not shown yet goes silently, as does
        // any in "never" mode; a finished one still answers "closed".
        const bool tell = playing->shown && ads_stand_in_mode() != "never";
        rt.destroy(playing);
        if (o_ads_network_stand_in* n = network(); n && n->valid && ads_stand_in_mode() != "nofill")
            n->load_frames_left = ads_load_frames;
        if (tell)
            answer("closed");
    }
}

void o_ads_network_stand_in::on_step() {
    // The first test keeps a resting count at 0 from going negative, so each countdown reports its
    // load once, on its 120th step.
    if (load_frames_left > 0 && --load_frames_left == 0) {
        loaded = true;
        answer("loaded");
    }
}

void o_ads_video_stand_in::on_step() {
    if (!shown) {
        // The first 29 steps only wait and the 30th answers. The countdown starts on the step
        // after that, so "finished" comes on step 930.
        if (--answer_frames_left > 0)
            return;
        if (ads_stand_in_mode() == "fail") {
            // After destroying itself the advert touches none of its own members; it starts the
            // next load, answers and leaves.
            engine::runtime().destroy(this);
            if (o_ads_network_stand_in* n = network())
                n->load_frames_left = ads_load_frames;
            answer("failed");
            return;
        }
        shown = true;
        answer("shown");
        return;
    }
    // Checked before the early return below, so the advert can also be dismissed once finished or
    // in "never" mode.
    if (engine::Input* in = engine::Current<engine::Input>::find()) {
        const engine::InputPoint at = in->gui();
        const close_box box = close_button();
        if (in->back_pressed() ||
            (in->released() && at.x >= box.x1 && at.x <= box.x2 && at.y >= box.y1 && at.y <= box.y2)) {
            in->consume_release();
            // This destroys the advert whose step is running, so the step must return at once.
            ads_stand_in_close();
            return;
        }
    }
    if (finished || ads_stand_in_mode() == "never")
        return;
    if (--frames_left <= 0) {
        finished = true;
        answer("finished");
    }
}

void o_ads_video_stand_in::on_draw_gui() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || !shown)
        return;
    const engine::Runtime& rt = engine::runtime();
    const double w = rt.gui_width;
    const double h = rt.gui_height;
    // Colour and alpha are put back at the end, so later drawing does not inherit the advert's.
    const engine::Colour colour = gfx->draw_get_colour();
    const double alpha = gfx->draw_get_alpha();
    // The advert is the top layer and covers the whole screen: its backdrop is a clear of the screen,
    // not a blended full-screen fill over what lies under it (on a software renderer that fill cost
    // several times the frame it covers).
    gfx->draw_clear_alpha(engine::make_colour_rgb(24, 28, 48), 1);
    // A slow drift of translucent discs, so the advert is seen to play. Each disc is one quad of the
    // round sprite: a software renderer pays for a shape's triangles and edges far more than for its
    // pixels, and a tessellated ring of this size cost more than the whole tab frame under it.
    const double t = static_cast<double>(ads_countdown_frames - frames_left) / 60.0;
    const engine::SpriteId disc = gfx->sprite_find("s_ui_circle");
    const double disc_radius = gfx->sprite_get_width(disc) / 2.0;
    static constexpr int palette[7][3] = {{92, 140, 255}, {140, 104, 240}, {64, 196, 222}, {236, 112, 196},
                                          {255, 186, 92}, {110, 220, 150}, {120, 160, 255}};
    // The radius test avoids a division by zero for a sprite without width. Disc i gets a radius
    // of 18 + 7 * i pixels, 18 to 60: with a sprite 128 wide, disc 2 is scaled by 32 / 64 = 0.5.
    for (int i = 0; disc_radius > 0 && i < 7; ++i) {
        const double phase = t * 0.6 + i * 0.9;
        const double x = w * (0.5 + 0.35 * std::sin(phase));
        const double y = h * (0.45 + 0.25 * std::cos(phase * 0.7 + i));
        const double scale = (18 + 7 * i) / disc_radius;
        const engine::Colour c = engine::make_colour_rgb(palette[i][0], palette[i][1], palette[i][2]);
        gfx->draw_sprite_ext(disc, 0, x, y, scale, scale, 0, c, 0.45);
    }
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(engine::c_white);
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_font(gfx->font_find("f_sf_ui_text_bold_mid"));
    gfx->draw_text(w / 2, h * 0.16, language_interface_get_string("%ads_card_advertisement%"));
    // Rounded up, so 900 and 899 frames both read 15 and the last frame reads 1; 0 is not shown
    // before the reward text takes over.
    const std::string status = finished ? language_interface_get_string("%ads_card_reward_earned%")
                                        : language_interface_get_string(
                                              "%ads_card_reward_in%",
                                              LanguageValue(static_cast<int>(std::ceil(frames_left / 60.0))));
    gfx->draw_text(w / 2, h * 0.84, status);
    gfx->draw_set_font(gfx->font_find("f_sf_ui_text_regular_small"));
    gfx->draw_text(w / 2, h * 0.16 + 44,
                   language_interface_get_string(personalised ? "%ads_card_personalised%"
                                                              : "%ads_card_not_personalised%"));
    // The close button: a disc with a cross.
    const close_box box = close_button();
    const double cx = (box.x1 + box.x2) / 2;
    const double cy = (box.y1 + box.y2) / 2;
    gfx->draw_set_colour(engine::make_colour_rgb(0, 0, 0));
    gfx->draw_set_alpha(0.6);
    // The disc is 64 across, but the hit test takes the whole square around it, corners included.
    gfx->draw_circle(cx, cy, ads_close_button_size / 2, false);
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(engine::c_white);
    const double arm = ads_close_button_size * 0.2;
    gfx->draw_line_width(cx - arm, cy - arm, cx + arm, cy + arm, 5);
    gfx->draw_line_width(cx - arm, cy + arm, cx + arm, cy - arm, 5);
    gfx->draw_set_colour(colour);
    gfx->draw_set_alpha(alpha);
}

}  // namespace tolvane
