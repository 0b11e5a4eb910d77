// The asynchronous prompts: a caption, a text the player edits, and an answer that arrives later.
//
// Prompts wait in a queue and show one at a time, the oldest first. open() returns a prompt's id; its
// answer reaches its asker as an AsyncEvent of kind "dialog" with {"id": the id, "status": 1 (ok) or 0
// (cancelled), "result": the text ("" when cancelled)}, delivered at the start of the next frame like
// every asynchronous answer. A number prompt accepts only a whole number (on anything else it stays open
// and says so) and answers {"id", "status", "value"}. A prompt holds at most its limit of bytes: a
// default, a typed text, a paste or an answer past it is refused with a note, never cut.
// On the desktop the window draws the front prompt from its state here and the Input routes typing,
// Backspace, Enter, Escape and the clipboard to it; headless, the input script answers it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/runtime/runtime.h"

namespace tolvane::engine {

inline constexpr int text_prompt_none = -1;
// A line a player types, and a pasted document such as a level's text.
inline constexpr std::size_t text_prompt_limit = 4096;
inline constexpr std::size_t text_prompt_long_limit = 256 * 1024;

class TextPrompt {
  public:
    explicit TextPrompt(Runtime& runtime) : runtime_(runtime) {}

    // Queues a text prompt for the instance whose code runs now (or for every instance, when none does).
    int open(std::string caption, std::string default_text);
    int open(std::string caption, std::string default_text, InstanceId asker,
             std::size_t limit = text_prompt_limit);
    // Queues a number prompt.
    int open_number(std::string caption, std::int64_t default_value);
    int open_number(std::string caption, std::int64_t default_value, InstanceId asker);

    // The front prompt.
    bool is_open() const { return !queue_.empty(); }
    int id() const { return queue_.empty() ? text_prompt_none : queue_.front().id; }
    const std::string& caption() const;
    const std::string& text() const;
    // Why the last default, edit or answer was refused; "" when nothing was.
    const std::string& note() const;
    bool is_number() const { return !queue_.empty() && queue_.front().number; }
    std::size_t limit() const { return queue_.empty() ? 0 : queue_.front().limit; }
    // How many prompts are open, the front one with them.
    std::size_t count() const { return queue_.size(); }

    // Editing the front prompt; ignored when none is open. Backspace removes the last character (not
    // byte); a text that would pass the limit is refused whole.
    void type(std::string_view utf8);
    void backspace();
    void set_text(std::string text);

    // Closes the front prompt with status 1 and its current text, with status 1 and the given text, or
    // with status 0. Each does nothing when no prompt is open; a number prompt given no whole number,
    // or a text past the limit, stays open with its note.
    void confirm();
    void answer(std::string text);
    void cancel();

  private:
    struct Entry {
        int id = 0;
        InstanceId asker = noone;
        bool number = false;
        std::size_t limit = text_prompt_limit;
        std::string caption;
        std::string text;
        std::string note;
    };
    void close(int status, std::string result);

    Runtime& runtime_;
    int next_id_ = 1;
    std::deque<Entry> queue_;
};

// Removes the last UTF-8 character of a text (a lone continuation byte counts as one).
void utf8_pop_back(std::string& text);

// The whole number a text spells (blanks around it allowed), or false.
bool whole_number_of(std::string_view text, std::int64_t* value);

}  // namespace tolvane::engine
