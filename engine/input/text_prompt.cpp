#include "engine/input/text_prompt.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/async_event.h"

namespace tolvane::engine {

namespace {
// A prompt's text is one line a player types; more than this is a stuck key or a paste gone wrong.
constexpr std::size_t text_limit = 4096;

// Cuts at the limit, stepping back to a lead byte so no character is split in half.
void truncate_utf8(std::string& text) {
    if (text.size() <= text_limit)
        return;
    std::size_t end = text_limit;
    for (int steps = 0; end > 0 && steps < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
         ++steps)
        --end;
    text.resize(end);
}
}  // namespace

void utf8_pop_back(std::string& text) {
    if (text.empty())
        return;
    std::size_t end = text.size() - 1;
    // Step back over continuation bytes (10xxxxxx) to the lead byte, at most three of them.
    std::size_t steps = 0;
    while (end > 0 && steps < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
        ++steps;
    }
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        end = text.size() - 1;  // no lead byte
    text.erase(end);
}

int TextPrompt::open(std::string caption, std::string default_text) {
    const Instance* self = runtime_.self();
    return open(std::move(caption), std::move(default_text), self ? self->id() : noone);
}

int TextPrompt::open(std::string caption, std::string default_text, InstanceId asker) {
    cancel();
    open_ = true;
    id_ = next_id_++;
    asker_ = asker;
    caption_ = std::move(caption);
    text_ = std::move(default_text);
    truncate_utf8(text_);
    return id_;
}

void TextPrompt::type(std::string_view utf8) {
    if (!open_ || text_.size() + utf8.size() > text_limit)
        return;
    text_ += utf8;
}

void TextPrompt::backspace() {
    if (open_)
        utf8_pop_back(text_);
}

void TextPrompt::set_text(std::string text) {
    if (!open_)
        return;
    text_ = std::move(text);
    truncate_utf8(text_);
}

void TextPrompt::confirm() {
    if (open_)
        close(1, text_);
}

void TextPrompt::answer(std::string text) {
    if (open_)
        close(1, std::move(text));
}

void TextPrompt::cancel() {
    if (open_)
        close(0, "");
}

void TextPrompt::close(int status, std::string result) {
    open_ = false;
    AsyncEvent event{"dialog", {{"id", id_}, {"status", status}, {"result", std::move(result)}}};
    if (asker_ == noone) {
        runtime_.broadcast_async(std::move(event));
    } else {
        runtime_.post_async(asker_, std::move(event));
    }
    caption_.clear();
    text_.clear();
}

}  // namespace tolvane::engine
