/*
 * Turns pointer, touch, key, wheel and text events into state that the game polls once a frame.
 * pump_sdl_events drains SDL's queue into the same press, release, move, key, type and scroll
 * methods that injected events use, so both sources follow one path. Those methods stamp the
 * runtime's frame number on what changed and the readers compare the stamp with the current frame,
 * so no per-frame reset is needed. Key and text input stops at an open card first, then at an open
 * prompt, and only then reaches the game's own state.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <cmath>
#include <utility>

namespace tolvane::engine {

namespace {
// In bytes, not characters. typed_text_set cuts a longer text down to it, while type drops a piece
// that would pass it.
constexpr std::size_t typed_limit = 4096;
}  // namespace

Input::Input(Runtime& runtime) : runtime_(runtime), prompt_(runtime), card_(runtime) {}

Input::~Input() = default;

Input& Input::current() {
    return Current<Input>::get("no input is running");
}

// ---- reading ---------------------------------------------------------------------------------------

const Input::Button* Input::button(int pointer) const {
    // The range check behind the pointer readers: a slot outside 0 to 2 gives null, which they
    // turn into false or a zero point.
    return pointer >= 0 && pointer < pointer_count ? &buttons_[pointer] : nullptr;
}

bool Input::pressed(int pointer) const {
    const Button* b = button(pointer);
    // A press stamped in frame 12 reads true while frame() is 12 and false from 13 on, even if the
    // pointer is still held.
    return b && b->pressed_frame == runtime_.frame();
}

bool Input::held(int pointer) const {
    const Button* b = button(pointer);
    return b && b->held;
}

bool Input::released(int pointer) const {
    const Button* b = button(pointer);
    const std::int64_t frame = runtime_.frame();
    // Consumption is a frame stamp too, so it hides this frame's release and not a later one.
    return b && b->released_frame == frame && b->consumed_frame != frame;
}

void Input::consume_release(int pointer) {
    if (pointer >= 0 && pointer < pointer_count)
        buttons_[pointer].consumed_frame = runtime_.frame();
}

InputPoint Input::port(int pointer) const {
    const Button* b = button(pointer);
    return b ? b->at : InputPoint{};
}

InputPoint Input::world(int pointer) const {
    // For a slot out of range this converts port point (0, 0), whereas press_world returns (0, 0)
    // unconverted.
    const InputPoint p = port(pointer);
    auto [x, y] = runtime_.port_to_world(p.x, p.y);
    return {x, y};
}

InputPoint Input::gui(int pointer) const {
    const InputPoint p = port(pointer);
    auto [x, y] = runtime_.port_to_gui(p.x, p.y);
    return {x, y};
}

InputPoint Input::press_world(int pointer) const {
    const Button* b = button(pointer);
    if (!b)
        return {};
    // Converted with the view at the time of the call: if the view has moved since the press, the
    // world point moves with it.
    auto [x, y] = runtime_.port_to_world(b->pressed_at.x, b->pressed_at.y);
    return {x, y};
}

InputPoint Input::press_gui(int pointer) const {
    const Button* b = button(pointer);
    if (!b)
        return {};
    auto [x, y] = runtime_.port_to_gui(b->pressed_at.x, b->pressed_at.y);
    return {x, y};
}

bool Input::dragged(int pointer) const {
    const Button* b = button(pointer);
    // Stays set after the release, until the next press clears it. tapped() depends on that to
    // tell a tap from a drag in the release frame.
    return b && b->dragged;
}

bool Input::key_pressed(int key) const {
    // Looked up with find, so that asking about a key that never went down adds no entry; such a
    // key reads as up.
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.pressed_frame == runtime_.frame();
}

bool Input::key_held(int key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.held;
}

bool Input::key_released(int key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.released_frame == runtime_.frame();
}

int Input::wheel() const {
    // wheel_ keeps its old total after its frame has passed; the stamp is what makes it read as 0.
    return wheel_frame_ == runtime_.frame() ? wheel_ : 0;
}

void Input::typed_text_set(std::string text) {
    typed_ = std::move(text);
    if (typed_.size() > typed_limit) {
        // Cut before the character that straddles the limit, never inside it.
        std::size_t end = typed_limit;
        // typed_[end] is the first byte to be dropped. While it is a UTF-8 continuation byte
        // (10xxxxxx) the cut moves back: for a three-byte character at 4095 to 4097, end goes from
        // 4096 to 4095 and the whole character goes. A character has at most three continuation
        // bytes, so three steps are enough, and a run of stray ones cannot eat the text.
        for (int steps = 0; end > 0 && steps < 3 && (static_cast<unsigned char>(typed_[end]) & 0xC0) == 0x80;
             ++steps)
            --end;
        typed_.resize(end);
    }
}

// ---- injected events --------------------------------------------------------------------------------

void Input::note_move(Button& b, double px, double py) {
    b.at = {px, py};
    if (b.held && !b.dragged) {
        // Both points are converted before measuring, so the threshold means the same at any port
        // resolution. If two port pixels make one GUI pixel, a move of 18 is 9 and still a tap,
        // while 22 is 11 and a drag. Moving back does not undo a drag.
        auto [sx, sy] = runtime_.port_to_gui(b.pressed_at.x, b.pressed_at.y);
        auto [cx, cy] = runtime_.port_to_gui(px, py);
        if (std::hypot(cx - sx, cy - sy) > drag_threshold_gui)
            b.dragged = true;
    }
}

void Input::follow_rotation() {
    const Button& a = buttons_[pointer_first];
    const Button& b = buttons_[pointer_second];
    if (a.held && b.held) {
        // y grows downward on screen; counter-clockwise is positive as the player sees it
        const double angle = std::atan2(-(b.at.y - a.at.y), b.at.x - a.at.x) * 180 / 3.14159265358979323846;
        // The first call with both fingers down only records the starting angle; turning is
        // counted from the next one.
        if (!rotating_) {
            rotating_ = true;
            rotation_ = 0;
        } else {
            // The remainder takes the short way round where atan2 jumps: from 170 to -170 the
            // difference is -340, which becomes +20. Summing the steps lets the total pass 180 or
            // even 360 degrees.
            rotation_ += std::remainder(angle - rotation_last_angle_, 360.0);
        }
        rotation_last_angle_ = angle;
    } else if (rotating_) {
        // One finger has lifted. rotation_degrees() reads 0 from here on, and a turn of at least
        // the threshold, either way, is left as this frame's stamp.
        rotating_ = false;
        if (std::abs(rotation_) >= rotation_threshold_degrees)
            rotation_ended_frame_ = runtime_.frame();
    }
}

void Input::press(double px, double py, int pointer) {
    if (pointer < 0 || pointer >= pointer_count)
        return;
    // With a card open, only the first pointer's start point is kept, in GUI pixels, for release
    // to test. buttons_ is untouched, so the game sees no press.
    if (card_.is_open()) {
        if (pointer == pointer_first) {
            const auto [gx, gy] = runtime_.port_to_gui(px, py);
            card_pressed_ = true;
            card_press_ = {gx, gy};
        }
        return;
    }
    Button& b = buttons_[pointer];
    b.held = true;
    b.dragged = false;
    b.pressed_frame = runtime_.frame();
    b.at = b.pressed_at = {px, py};
    if (pointer != pointer_mouse_right)
        follow_rotation();
}

void Input::release(double px, double py, int pointer) {
    if (pointer < 0 || pointer >= pointer_count)
        return;
    Button& b = buttons_[pointer];
    if (card_.is_open()) {
        // A press the game had before the card came ends unseen; a tap on a button answers the card.
        b.held = false;
        // A lift answers the card only if its press was also made while a card was open.
        if (pointer != pointer_first || !card_pressed_)
            return;
        card_pressed_ = false;
        const auto [gx, gy] = runtime_.port_to_gui(px, py);
        const CardLayout layout = platform_card_layout(runtime_.gui_width, runtime_.gui_height);
        // The press and the lift must both fall in the same button: the first answers 1, the
        // second 0. Sliding from one to the other answers nothing.
        for (const auto& [button, status] : {std::pair{layout.first, 1}, std::pair{layout.second, 0}})
            if (button.contains(card_press_.x, card_press_.y) && button.contains(gx, gy))
                card_.choose(status);
        return;
    }
    // The final position is applied while the pointer still counts as held, so a jump that arrives
    // only with the release can still make a drag or add to a rotation.
    note_move(b, px, py);
    if (pointer != pointer_mouse_right)
        follow_rotation();
    if (!b.held)
        return;  // a release without its press (it began outside the window)
    b.held = false;
    b.released_frame = runtime_.frame();
    // Called again now that held is false: this is the call that ends a rotation, in the same
    // frame as the release.
    if (pointer != pointer_mouse_right)
        follow_rotation();
}

void Input::move(double px, double py, int pointer) {
    if (pointer < 0 || pointer >= pointer_count)
        return;
    // Runs whether or not the pointer is held: at follows it, and note_move checks held before it
    // judges a drag.
    note_move(buttons_[pointer], px, py);
    if (pointer != pointer_mouse_right)
        follow_rotation();
}

namespace {
bool is_command_key(int key) {
    return key == SDLK_LCTRL || key == SDLK_RCTRL || key == SDLK_LGUI || key == SDLK_RGUI;
}
}  // namespace

void Input::key_down(int key, bool repeat) {
    // Tracked before the card and prompt checks, so the shortcut state is right even if the key
    // went down before the prompt opened.
    if (is_command_key(key))
        command_held_ = true;
    if (card_.is_open()) {
        if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !repeat)
            card_.choose(0);
        return;
    }
    if (prompt_.is_open()) {
        if (key == SDLK_BACKSPACE)
            prompt_.backspace();
        // The desktop's clipboard: Ctrl+V (Cmd+V) pastes at the end, Ctrl+C copies the whole text. A
        // pasted line end is the file's, not the text's.
        if (command_held_ && key == SDLK_v && !repeat) {
            // SDL hands over a buffer that the caller must free, so the text is copied out first.
            if (char* pasted = SDL_GetClipboardText()) {
                std::string text = pasted;
                SDL_free(pasted);
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                prompt_.type(text);
            }
        }
        if (command_held_ && key == SDLK_c && !repeat)
            SDL_SetClipboardText(prompt_.text().c_str());
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
            prompt_.confirm();
        if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !repeat)
            prompt_.cancel();
        return;
    }
    // Placed before the repeat check so that holding Backspace goes on deleting. The first press
    // then also counts as an ordinary key press below.
    if (key == SDLK_BACKSPACE)
        utf8_pop_back(typed_);
    if (repeat)
        return;
    Key& k = keys_[key];
    // A second down with no up between them must not stamp a new press.
    if (k.held)
        return;
    k.held = true;
    k.pressed_frame = runtime_.frame();
}

void Input::key_up(int key) {
    if (is_command_key(key))
        command_held_ = false;
    auto it = keys_.find(key);
    if (card_.is_open()) {
        if (it != keys_.end())
            it->second.held = false;  // gone down before the card came: ends unseen
        return;
    }
    // Skips an up whose down never reached the game, such as one the prompt took. An open prompt
    // is not checked here, so a key held since before it opened still ends normally.
    if (it == keys_.end() || !it->second.held)
        return;
    it->second.held = false;
    it->second.released_frame = runtime_.frame();
}

void Input::type(std::string_view utf8) {
    if (card_.is_open())
        return;
    if (prompt_.is_open()) {
        prompt_.type(utf8);
        return;
    }
    // A piece that does not fit is dropped whole: with 4095 bytes held, a two-byte character is
    // refused and not split.
    if (typed_.size() + utf8.size() <= typed_limit)
        typed_ += utf8;
}

void Input::scroll(int notches) {
    const std::int64_t frame = runtime_.frame();
    // The first scroll of a frame starts a new total; later ones in that frame add to it, so 1 and
    // 2 read as 3.
    if (wheel_frame_ != frame) {
        wheel_frame_ = frame;
        wheel_ = 0;
    }
    wheel_ += notches;
}

// ---- SDL -----------------------------------------------------------------------------------------------

bool Input::pump_sdl_events(SDL_Window* window) {
    double sx = 1;
    double sy = 1;
    if (window) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // The scale stays 1 when a size is zero, which avoids dividing by it. A window 800 points
        // wide with 1600 drawable pixels gives sx 2, so mouse x 100 becomes 200.
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            sx = static_cast<double>(dw) / ww;
            sy = static_cast<double>(dh) / wh;
        }
    }
    // Finds the slot that already follows this finger, or with claim gives it a free one, marked
    // -1. Only a finger going down claims, so moves and lifts of an unfollowed finger are ignored.
    auto finger_slot = [this](SDL_FingerID finger, bool claim) {
        for (int slot = 0; slot < 2; ++slot)
            if (fingers_[slot] == finger)
                return slot;
        if (!claim)
            return -1;
        for (int slot = 0; slot < 2; ++slot) {
            if (fingers_[slot] == -1) {
                fingers_[slot] = finger;
                return slot;
            }
        }
        return -1;  // a third finger: not followed
    };
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        quit = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        runtime_.set_suspended(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        runtime_.set_suspended(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID)
                    break;  // the finger events carry it
                const int slot = e.button.button == SDL_BUTTON_LEFT    ? pointer_first
                                 : e.button.button == SDL_BUTTON_RIGHT ? pointer_mouse_right
                                                                       : -1;
                if (slot < 0)
                    break;
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    press(e.button.x * sx, e.button.y * sy, slot);
                } else {
                    release(e.button.x * sx, e.button.y * sy, slot);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                // One mouse feeds both button slots, so a left and a right drag are each measured
                // from their own press.
                move(e.motion.x * sx, e.motion.y * sy, pointer_first);
                move(e.motion.x * sx, e.motion.y * sy, pointer_mouse_right);
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID)
                    break;
                scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                    break;  // made from the mouse, which we read
                const int slot = finger_slot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0)
                    break;
                // SDL gives finger positions as fractions of the window, so they are multiplied by
                // the port size and not by sx and sy: 0.5 on a port 1600 wide is 800.
                const double px = e.tfinger.x * runtime_.port.width;
                const double py = e.tfinger.y * runtime_.port.height;
                if (e.type == SDL_FINGERDOWN) {
                    press(px, py, slot);
                } else if (e.type == SDL_FINGERUP) {
                    release(px, py, slot);
                    // Freed only after release has used the slot. The other finger keeps its own
                    // slot, and the next one down takes this one.
                    fingers_[slot] = -1;
                } else {
                    move(px, py, slot);
                }
                break;
            }
            case SDL_KEYDOWN:
                key_down(e.key.keysym.sym, e.key.repeat != 0);
                break;
            case SDL_KEYUP:
                key_up(e.key.keysym.sym);
                break;
            case SDL_TEXTINPUT:
                type(e.text.text);
                break;
            default:
                break;
        }
    }
    // Acted on after the loop, so events queued behind the quit are still handled.
    if (quit)
        runtime_.request_quit();
    return !quit;
}

}  // namespace tolvane::engine
