// Painting the open chat's feed: the chat's background, bubbles of every kind, date and new-messages
// dividers, the flashback layer on its grey bands, round avatars, and the grain and corner shaders that
// the viewer and the answer cards paint their pictures through.
#pragma once

#include "engine/gfx/colour.h"
#include "engine/gfx/graphics.h"

namespace tolvane {

class o_chat_message;

// Fills the view with the chat's background and paints the feed.
void draw_chat_message_list();
// Paints the feed; false when it has no group.
bool nrs_chat_draw();
// Paints one message with its top at y; false when it lies outside the list band.
bool _nrs_message_draw(o_chat_message& message, double y);
void chat_time_stamp_draw(double y, double datetime);
void chat_last_message_stamp_draw(double y);

// A round avatar of the chat's size at full opacity on the given background.
void chat_paint_avatar(int sprite, double x, double y, double size, engine::Colour blend,
                       engine::Colour background, double opacity = 1);

// The time the grain and corner shaders move their noise by: microseconds since start / 60000, wrapped
// every 20 s. In medium precision (16-bit on many GPUs) a larger offset rounds the noise into coarse
// blocks; the jump at the wrap is lost in the grain.
float shader_time();
// Puts the noise texture on the shader's "u_sNoiseRGB" sampler, repeating; nothing when the shader has
// no such sampler or the texture is missing.
void noise_bind(engine::Graphics& gfx, engine::ShaderId shader);
// Sets the corner shader for a picture of width / height `ratio`: corners of `radius` (a share of
// the width), grain of `grain` (its size over the drawn height), the noise bound. False, with nothing
// set, when the shader did not compile; otherwise the caller resets the shader after its draw.
bool corners_shader_begin(engine::Graphics& gfx, double ratio, double radius, double grain);

}  // namespace tolvane
