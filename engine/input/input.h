// Player input as the game reads it each frame: the pointer and touches, keys, the back key, the mouse
// wheel, the typed-text buffer and the text prompt.
//
// Events come from SDL (pump_sdl_events, which the app calls from a frame_begin hook) or are injected
// (tests, the input script of the headless runner). Every event is stamped with the runtime's frame: one
// that arrives during frame_begin, or between two frames, counts as "this frame" for the frame that runs
// next, so "pressed" and "released" read true for exactly one frame.
//
// Positions are kept in port pixels (the window's drawable area) and turned into world or GUI
// coordinates when read, through the runtime's view at that moment.
#pragma once

#include <SDL_keycode.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/input/platform_card.h"
#include "engine/input/text_prompt.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"

struct SDL_Window;

namespace tolvane::engine {

// Pointer slots: the first finger (the left mouse button on the desktop), the second finger, and the
// right mouse button (the desktop's stand-in for a second finger).
inline constexpr int pointer_first = 0;
inline constexpr int pointer_second = 1;
inline constexpr int pointer_mouse_right = 2;
inline constexpr int pointer_count = 3;

// How far, in GUI pixels, a held pointer moves before its press counts as a drag and not a tap.
inline constexpr double drag_threshold_gui = 10;
// How far two fingers turn before lifting one counts as a rotation gesture.
inline constexpr double rotation_threshold_degrees = 15;

struct InputPoint {
    double x = 0;
    double y = 0;
};

class Input {
  public:
    explicit Input(Runtime& runtime);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The input that is running now: the last one made of those still alive. A game always has one;
    // asking when none lives ends the program with a message.
    static Input& current();

    // ---- pointer (slots out of range read as up) ----------------------------------------------------
    bool pressed(int pointer = pointer_first) const;
    bool held(int pointer = pointer_first) const;
    bool released(int pointer = pointer_first) const;
    // A control that acted on this frame's release clears it, so that nothing under it acts too.
    void consume_release(int pointer = pointer_first);
    // Where the pointer is now (or was last seen).
    InputPoint port(int pointer = pointer_first) const;
    InputPoint world(int pointer = pointer_first) const;
    InputPoint gui(int pointer = pointer_first) const;
    // Where its current (or last) press began, and whether it has moved far enough since to be a drag.
    InputPoint press_world(int pointer = pointer_first) const;
    InputPoint press_gui(int pointer = pointer_first) const;
    bool dragged(int pointer = pointer_first) const;
    // A release of the first pointer this frame that was not a drag and was not consumed.
    bool tapped() const { return released(pointer_first) && !dragged(pointer_first); }
    // Two fingers held: how far the line between them has turned since both came down, in degrees
    // counter-clockwise (0 when not both are down). rotation_ended() is true in the frame in which one of
    // them lifted after turning at least rotation_threshold_degrees either way.
    double rotation_degrees() const { return rotating_ ? rotation_ : 0; }
    bool rotation_ended() const { return rotation_ended_frame_ == runtime_.frame(); }

    // ---- keys (SDL keycodes) -----------------------------------------------------------------------
    bool key_pressed(int key) const;
    bool key_held(int key) const;
    bool key_released(int key) const;
    // The back key went down this frame: Escape on the desktop, the system back button on phones.
    bool back_pressed() const { return key_pressed(SDLK_ESCAPE) || key_pressed(SDLK_AC_BACK); }
    // Wheel notches this frame: above 0 away from the player (up), below 0 towards.
    int wheel() const;

    // ---- typed text ----------------------------------------------------------------------------
    // Text typed since it was last cleared; Backspace removes its last character. It stops growing at
    // 4096 bytes.
    const std::string& typed_text() const { return typed_; }
    void typed_text_set(std::string text);
    void typed_text_clear() { typed_.clear(); }

    // The prompts. While one is open it takes the keyboard: typing, Backspace, Enter (confirm), Escape
    // (cancel) and Ctrl+V / Ctrl+C (the clipboard) go to it and no key reaches the game.
    TextPrompt& prompt() { return prompt_; }
    const TextPrompt& prompt() const { return prompt_; }
    // The platform's cards. While one shows, presses, releases, keys and typing go to it and none
    // reaches the game (platform_card.h).
    PlatformCard& card() { return card_; }
    const PlatformCard& card() const { return card_; }

    // ---- sources ---------------------------------------------------------------------------------
    // Injected events, at port coordinates.
    void press(double px, double py, int pointer = pointer_first);
    void release(double px, double py, int pointer = pointer_first);
    void move(double px, double py, int pointer = pointer_first);
    void key_down(int key, bool repeat = false);
    void key_up(int key);
    void type(std::string_view utf8);
    void scroll(int notches);

    // Takes every waiting SDL event. With the window, mouse positions are scaled from window points to
    // drawable pixels. A window close or quit event asks the runtime to quit; returns false then. The
    // window minimised or hidden suspends the runtime; restored, maximised or shown again resumes it.
    bool pump_sdl_events(SDL_Window* window = nullptr);

  private:
    struct Button {
        bool held = false;
        std::int64_t pressed_frame = -1;
        std::int64_t released_frame = -1;
        std::int64_t consumed_frame = -1;
        bool dragged = false;
        InputPoint at;
        InputPoint pressed_at;
    };
    struct Key {
        bool held = false;
        std::int64_t pressed_frame = -1;
        std::int64_t released_frame = -1;
    };
    const Button* button(int pointer) const;
    void note_move(Button& b, double px, double py);
    void follow_rotation();

    Current<Input> current_{this};
    Runtime& runtime_;
    TextPrompt prompt_;
    PlatformCard card_;
    // Where the press the front card took went down, in GUI pixels.
    bool card_pressed_ = false;
    InputPoint card_press_;
    bool command_held_ = false;
    std::array<Button, pointer_count> buttons_{};
    std::unordered_map<int, Key> keys_;
    std::string typed_;
    std::int64_t wheel_frame_ = -1;
    int wheel_ = 0;
    std::array<std::int64_t, 2> fingers_{-1, -1};  // SDL finger ids in the two touch slots
    bool rotating_ = false;
    double rotation_ = 0;
    double rotation_last_angle_ = 0;
    std::int64_t rotation_ended_frame_ = -1;
};

// The input that is running now; shorthand for Input::current().
inline Input& input() {
    return Input::current();
}

}  // namespace tolvane::engine
