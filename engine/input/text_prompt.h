// The asynchronous text prompt: a caption, a text the player edits, and an answer that arrives later.
//
// open() returns the prompt's id; the answer reaches the asker as an AsyncEvent of kind "dialog" with
// {"id": the id, "status": 1 (ok) or 0 (cancelled), "result": the text ("" when cancelled)}, delivered at
// the start of the next frame like every asynchronous answer. On the desktop the window draws the prompt
// from its state here and the Input routes typing, Backspace, Enter and Escape to it while it is open;
// headless, the input script answers it.
#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/runtime.h"

namespace tolvane::engine {

inline constexpr int text_prompt_none = -1;

class TextPrompt {
  public:
    explicit TextPrompt(Runtime& runtime) : runtime_(runtime) {}

    // Opens the prompt for the instance whose code runs now (or for every instance, when none does).
    // A prompt that is still open is cancelled first, so that every asker gets an answer.
    int open(std::string caption, std::string default_text);
    int open(std::string caption, std::string default_text, InstanceId asker);

    bool is_open() const { return open_; }
    int id() const { return open_ ? id_ : text_prompt_none; }
    const std::string& caption() const { return caption_; }
    const std::string& text() const { return text_; }

    // Editing while open; ignored when closed. Backspace removes the last character (not byte).
    void type(std::string_view utf8);
    void backspace();
    void set_text(std::string text);

    // Closes the prompt with status 1 and its current text, with status 1 and the given text, or with
    // status 0. Each does nothing when no prompt is open.
    void confirm();
    void answer(std::string text);
    void cancel();

  private:
    void close(int status, std::string result);

    Runtime& runtime_;
    bool open_ = false;
    int id_ = 0;
    int next_id_ = 1;
    InstanceId asker_ = noone;
    std::string caption_;
    std::string text_;
};

// Removes the last UTF-8 character of a text (a lone continuation byte counts as one).
void utf8_pop_back(std::string& text);

}  // namespace tolvane::engine
