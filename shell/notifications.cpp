/*
 * Queues banners and shows them one after another. The ui_show functions create a hidden banner,
 * fill it and push its id; the controller's step takes the front id and calls show, which starts
 * the slide and the hide countdown. When the countdown ends, the banner reverses its slide and
 * destroys itself once that has finished. The controller learns of this only by finding that the
 * current id no longer exists, so a banner that is never destroyed would hold up the whole queue.
 */
#include "shell/notifications.h"

#include <algorithm>

#include "core/audio/sound_table.h"
#include "core/globals.h"
#include "core/log.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "narrative/chat_message.h"
#include "shell/pop_up_painters.h"

namespace tolvane {
namespace {

constexpr int reward_notify_sound_row = 26;

o_ui_notification_controller* notification_controller() {
    return engine::runtime().first<o_ui_notification_controller>();
}

struct reward_icon {
    const char* sprite;
    double frame;
    double scale;
};

// Booster frames do not follow the type numbers: type 2 uses frame 1 and type 3 uses frame 0.
reward_icon reward_icon_of(int type) {
    switch (type) {
        case 0:
            return {reward_sprite_coin, 0, 0.85};
        case 1:
            return {reward_sprite_life, 0, 1};
        case 2:
            return {booster_sprite, 1, 1};
        case 3:
            return {booster_sprite, 0, 1};
        case 4:
            return {booster_sprite, 2, 1};
        default:
            return {placeholder_sprite, 0, 1};
    }
}

}  // namespace

void ui_notification_banner::on_create() {
    visible = false;
}

void ui_notification_banner::size_from_sprite() {
    if (engine::Graphics* gfx = engine::Graphics::find()) {
        const engine::SpriteId sprite = gfx->sprite_find("s_ui_notification");
        // A picture 39 high or less would give a content height of zero or below, so the default
        // of 139 is kept for it.
        if (gfx->sprite_exists(sprite) && gfx->sprite_get_height(sprite) > 39)
            banner_height = gfx->sprite_get_height(sprite);
    }
    height = banner_height - 39;
    // Must follow the height, from which the slide takes its starting point.
    slide_create();
}

void ui_notification_banner::slide_create() {
    // With a height of 100 and a padding of 12 the banner starts at y -124, so its content ends 24
    // above the screen.
    y = -(height + 2 * padding);
    move_tween = engine::tween(*this)
                     .from_to("y", y, screen_shift_top)
                     .over(1)
                     .ease(engine::Ease::in_out_quart)
                     .create();
}

void ui_notification_banner::show() {
    is_current_ = true;
    visible = true;
    engine::tween_play(move_tween);
    // The countdown starts together with the slide-in, so hide_time includes that slide. The lower
    // limit of 1 makes a hide_time of zero still end in an alarm.
    alarm[alarm_hide] = std::max(1.0, hide_time * engine::frames_per_second);
    play_sound();
}

void ui_notification_banner::leave() {
    alarm[alarm_hide] = 1;
}

void ui_notification_banner::on_alarm(int index) {
    if (index != alarm_hide)
        return;
    // One removed while still queued is skipped by the controller in its turn.
    if (!is_current_) {
        engine::runtime().destroy(this);
        return;
    }
    // leave() may set the alarm again on a banner already going out; without this test the slide
    // would be reversed a second time.
    if (is_leaving_)
        return;
    is_leaving_ = true;
    engine::tween_reverse(move_tween);
}

void ui_notification_banner::on_step() {
    // The direction test tells the end of the upward slide from the end of the slide-in, which
    // also leaves the tween finished.
    if (is_leaving_ && engine::tween_finished(move_tween) && engine::tween_direction(move_tween) < 0)
        engine::runtime().destroy(this);
}

void o_ui_notification_controller::on_step() {
    engine::Runtime& rt = engine::runtime();
    if (current_notification == engine::noone) {
        // Holds back only the start of the next banner; one already showing runs to its end.
        if (is_ui_photo_showed())
            return;
        while (!queue_of_notifications.empty()) {
            const engine::InstanceId next = queue_of_notifications.front();
            queue_of_notifications.pop_front();
            engine::Instance* found = rt.find(next);
            // The id of a banner destroyed while waiting stays in the queue until it is passed
            // over here, in the same step.
            if (!found)
                continue;
            auto* banner = dynamic_cast<ui_notification_banner*>(found);
            if (!banner) {
                log_error("the banner queue holds an object that is no banner:", next);
                continue;
            }
            current_notification = next;
            banner->show();
            break;
        }
    } else if (!rt.exists(current_notification)) {
        // Only clears the slot; the next banner starts in a later step.
        current_notification = engine::noone;
    }
}

void o_ui_notification_controller::on_destroy() {
    // The queue holds ids and does not own the banners, so clearing it destroys none of them.
    queue_of_notifications.clear();
}

void o_ui_reward_notification::on_create() {
    ui_notification_banner::on_create();
    hide_time = 1.7;
    // Comes last, since it also builds the slide from the final height.
    size_from_sprite();
}

void o_ui_reward_notification::play_sound() {
    sound_arr_play(reward_notify_sound_row);
}

void o_ui_reward_notification::on_draw_gui() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double x0 = view_w / 2.0 - banner_width / 2;
    gfx->draw_sprite_ext(gfx->sprite_find("s_ui_notification"), 0, x0, y, 1, 1, 0, engine::c_white, 0.95);
    const double side = (height - 20) * image_scale;
    // A smaller icon is centred in the height, a full one uses the fixed padding. At height 100,
    // scale 0.85 gives side 68 and inset 16, while scale 1 gives side 80 and inset 10. In both
    // cases the text starts at x0 + 112, so texts line up whatever the icon.
    const double inset = image_scale < 1 ? (height - side) / 2 : image_padding;
    const engine::SpriteId icon = gfx->sprite_find(image);
    if (gfx->sprite_exists(icon))
        gfx->draw_sprite_stretched_ext(icon, image_ind, x0 + padding + inset, y + padding + inset, side, side,
                                       engine::c_white, 1);
    gfx->draw_set_font(gfx->font_find("f_sf_ui_text_regular_mid"));
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_colour(engine::make_colour_rgb(47, 47, 48));
    gfx->draw_set_alpha(1);
    gfx->draw_text(x0 + padding + 2 * inset + side, y + height / 2 + 13, text);
    gfx->draw_set_valign(engine::VAlign::top);
}

ui_notification_banner* ui_show_notification(const Value& tab_name, const Value& text) {
    engine::Runtime& rt = engine::runtime();
    o_ui_notification_controller* controller = notification_controller();
    if (!controller) {
        log_error("no banner controller: the new-message banner is dropped:", tab_name);
        return nullptr;
    }
    // Runs before the new banner is created, otherwise that one would be told to leave too. Reward
    // banners are not affected and keep their turn.
    for (o_ui_new_message_notification* banner : rt.all<o_ui_new_message_notification>())
        banner->leave();
    auto* banner = rt.create<o_ui_new_message_notification>(0, 0, -137);
    banner->tab_name = value_to_text(tab_name);
    banner->text = message_find_and_insert_variables(message_text_remove_last_dot(value_to_text(text)));
    controller->queue_of_notifications.push_back(banner->id());
    return banner;
}

// Earlier banners are left alone, so several rewards are shown in turn.
o_ui_reward_notification* ui_show_reward_string(const Value& text, int type) {
    o_ui_notification_controller* controller = notification_controller();
    if (!controller) {
        log_error("no banner controller: the reward banner is dropped:", text);
        return nullptr;
    }
    auto* banner = engine::runtime().create<o_ui_reward_notification>(0, 0, -134);
    banner->text = value_to_text(text);
    const reward_icon icon = reward_icon_of(type);
    banner->image = icon.sprite;
    banner->image_ind = icon.frame;
    banner->image_scale = icon.scale;
    controller->queue_of_notifications.push_back(banner->id());
    return banner;
}

bool is_ui_reward_string_showed() {
    const o_ui_notification_controller* controller = notification_controller();
    // A reward banner counts from its creation until its slide-out is over. The second test also
    // counts waiting new-message banners and ids whose banner has already gone.
    return engine::runtime().exists_kind<o_ui_reward_notification>() ||
           (controller && !controller->queue_of_notifications.empty());
}

}  // namespace tolvane
