/*
 * Keeps a queue of text and number prompts, edits the front one and turns its outcome into a
 * "dialog" event. Typed, set and answered texts are measured against the front entry's byte limit
 * before they are taken; a refusal leaves a note and the prompt open. Confirming passes the
 * current text to answer(), and both answer() and cancel() end in close(), the one place that pops
 * an entry and posts its event. Number prompts share the queue and the editing, and are checked
 * for being a number only when answered.
 */
#include "engine/input/text_prompt.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/async_event.h"

namespace tolvane::engine {

namespace {
const std::string none;

std::string too_long(std::size_t size, std::size_t limit) {
    return "Too long: " + std::to_string(size) + " bytes, at most " + std::to_string(limit);
}
}  // namespace

void utf8_pop_back(std::string& text) {
    if (text.empty())
        return;
    std::size_t end = text.size() - 1;
    // Step back over continuation bytes (10xxxxxx) to the lead byte, at most three of them.
    std::size_t steps = 0;
    // For "aé" (bytes 61 C3 A9) the scan starts at A9, steps once to C3, and the erase takes both
    // bytes, leaving "a".
    while (end > 0 && steps < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
        ++steps;
    }
    // Still on a continuation byte after the scan: the text is malformed, so only its last byte
    // goes.
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        end = text.size() - 1;  // no lead byte
    text.erase(end);
}

// `value` may be null when only the verdict is wanted, and it is left untouched when the text is
// refused.
bool whole_number_of(std::string_view text, std::int64_t* value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = false;
    // Only one sign is taken: "--5" then fails on the digit test and a lone "-" on the empty test.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Up to 15 digits: every such number is exact as a double, as the answer carries it.
    if (text.empty() || text.size() > 15)
        return false;
    std::int64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Fifteen digits stay far below the 64-bit limit, so this cannot overflow.
        number = number * 10 + (c - '0');
    }
    if (value)
        *value = negative ? -number : number;
    return true;
}

int TextPrompt::open(std::string caption, std::string default_text) {
    const Instance* self = runtime_.self();
    return open(std::move(caption), std::move(default_text), self ? self->id() : noone);
}

int TextPrompt::open(std::string caption, std::string default_text, InstanceId asker, std::size_t limit) {
    Entry entry;
    entry.id = next_id_++;
    entry.asker = asker;
    entry.limit = limit;
    entry.caption = std::move(caption);
    // A default past the limit still opens the prompt, with an empty text and the note.
    if (default_text.size() > limit)
        entry.note = too_long(default_text.size(), limit);
    else
        entry.text = std::move(default_text);
    queue_.push_back(std::move(entry));
    return queue_.back().id;
}

int TextPrompt::open_number(std::string caption, std::int64_t default_value) {
    const Instance* self = runtime_.self();
    return open_number(std::move(caption), default_value, self ? self->id() : noone);
}

int TextPrompt::open_number(std::string caption, std::int64_t default_value, InstanceId asker) {
    // 32 bytes hold the longest 64-bit value, 20 characters with its sign, and some blanks.
    const int id = open(std::move(caption), std::to_string(default_value), asker, 32);
    // The new prompt is at the back; the front may be an older one still showing.
    queue_.back().number = true;
    return id;
}

const std::string& TextPrompt::caption() const { return queue_.empty() ? none : queue_.front().caption; }
const std::string& TextPrompt::text() const { return queue_.empty() ? none : queue_.front().text; }
const std::string& TextPrompt::note() const { return queue_.empty() ? none : queue_.front().note; }

void TextPrompt::type(std::string_view utf8) {
    if (queue_.empty())
        return;
    Entry& front = queue_.front();
    // Counted in bytes, and reaching the limit exactly is allowed: with 4090 held and a limit of
    // 4096, 6 more fit and 7 are refused.
    if (front.text.size() + utf8.size() > front.limit) {
        front.note = too_long(front.text.size() + utf8.size(), front.limit);
        return;
    }
    front.text += utf8;
    front.note.clear();
}

void TextPrompt::backspace() {
    if (!queue_.empty())
        utf8_pop_back(queue_.front().text);
}

void TextPrompt::set_text(std::string text) {
    if (queue_.empty())
        return;
    Entry& front = queue_.front();
    if (text.size() > front.limit) {
        front.note = too_long(text.size(), front.limit);
        return;
    }
    front.text = std::move(text);
    front.note.clear();
}

void TextPrompt::confirm() {
    if (!queue_.empty())
        answer(queue_.front().text);
}

void TextPrompt::answer(std::string text) {
    if (queue_.empty())
        return;
    Entry& front = queue_.front();
    if (text.size() > front.limit) {
        front.note = too_long(text.size(), front.limit);
        return;
    }
    // Only the verdict matters here; close() parses the text again for its value.
    if (front.number && !whole_number_of(text, nullptr)) {
        // The refused answer becomes the prompt's text, so the player edits on from it.
        front.text = std::move(text);
        front.note = "A whole number, please";
        return;
    }
    close(1, std::move(text));
}

void TextPrompt::cancel() {
    if (!queue_.empty())
        close(0, "");
}

// Callers make sure a prompt is open, as taking the front of an empty queue is undefined.
void TextPrompt::close(int status, std::string result) {
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    nlohmann::json data{{"id", entry.id}, {"status", status}};
    // A cancelled number prompt answers with value 0, so an asker must read "status" to tell it
    // from a typed 0.
    if (entry.number) {
        std::int64_t value = 0;
        if (status == 1)
            whole_number_of(result, &value);
        data["value"] = value;
    } else {
        data["result"] = std::move(result);
    }
    AsyncEvent event{"dialog", std::move(data)};
    if (entry.asker == noone) {
        runtime_.broadcast_async(std::move(event));
    } else {
        runtime_.post_async(entry.asker, std::move(event));
    }
}

}  // namespace tolvane::engine
