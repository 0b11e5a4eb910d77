/*
 * Turns plot text into measured bubble records for the open chat. A node or one of its parts first
 * becomes a source; message_convert_to_chat_message then reads its tokens, settles the kind,
 * prepares the shown text and measures it with the layout that ChatMessageWorld supplies. The
 * token readers are pure text functions, while variables, language, fonts and layout come from
 * shared state. message_add_to_queue runs the same conversion over the parts of a node, and their
 * numbers later tell whether a record is its node's last.
 */
#include "narrative/chat_message.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "core/draw/gfx_bridge.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/story_names.h"
#include "core/world.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/graphics_cache.h"
#include "engine/runtime/runtime.h"
#include "localisation/language.h"

namespace tolvane {

namespace {

// A value that names itself would be replaced for ever; no real text needs this many.
constexpr int max_variable_replacements = 1000;

// The token may stand anywhere in the text, even inside a longer word, and whatever precedes it is
// ignored.
std::optional<std::string> after_token(std::string_view text, std::string_view token) {
    const std::size_t at = text.find(token);
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::string(text.substr(at + token.size()));
}

// Photo and video names: no line breaks, spaces as "_", lower case.
std::string media_name(std::string_view value) {
    std::string name;
    name.reserve(value.size());
    // Only ASCII capitals change, so the bytes of other UTF-8 letters pass through as they are:
    // "My Cat" with a line break after it becomes "my_cat".
    for (const char c : value) {
        if (c == '\n' || c == '\r')
            continue;
        if (c == ' ') {
            name += '_';
        } else if (c >= 'A' && c <= 'Z') {
            name += static_cast<char>(c - 'A' + 'a');
        } else {
            name += c;
        }
    }
    return name;
}

std::optional<std::string> media_after(std::string_view text, std::string_view token) {
    std::optional<std::string> value = after_token(text, token);
    if (value)
        *value = media_name(*value);
    return value;
}

std::string without_spaces(std::string word) {
    std::erase(word, ' ');
    return word;
}

bool is_blank(char c) {
    return c == ' ' || c == '\n' || c == '\r';
}

}  // namespace

// The braces fill chat_message_source in the order of its fields, so reordering that struct means
// reordering both of these functions. A whole node has no part number.
chat_message_source chat_message_source_of(const plot_node& node) {
    return {node.text,
            static_cast<double>(node.id),
            node.actor_name.value_or(""),
            node.is_memory.value_or(false),
            std::nullopt,
            node.relationships_action};
}

// A part carries its number but no relationship action, so its record's relationship stays unset.
chat_message_source chat_message_source_of(const plot_sub_message& part) {
    return {part.text, part.id, part.actor_name, part.is_memory, part.sub_index, std::nullopt};
}

std::optional<std::string> message_text_get_photo(std::string_view text) {
    return media_after(text, "PHOTO:");
}

// "SUPERVIDEO:" contains "VIDEO:", so a super video gives its name here too: "SUPERVIDEO:Beach"
// reads as "beach". Only message_text_get_super_video tells the two apart.
std::optional<std::string> message_text_get_video(std::string_view text) {
    if (std::optional<std::string> name = media_after(text, "VIDEO:"))
        return name;
    return media_after(text, "SUPERVIDEO:");
}

std::optional<std::string> message_text_get_super_video(std::string_view text) {
    return media_after(text, "SUPERVIDEO:");
}

std::optional<std::string> message_text_get_group(std::string_view text) {
    return after_token(text, "GROUP:");
}
std::optional<std::string> message_text_get_empty(std::string_view text) {
    return after_token(text, "EMPTY:");
}
std::optional<std::string> message_text_get_file(std::string_view text) {
    return after_token(text, "FILE:");
}

// Takes out the tags and keeps the words between them: "Ask [link=anna]Anna[/link] now" becomes
// "Ask Anna now".
std::optional<std::string> message_text_get_link_clean_text(std::string_view text) {
    std::string clean(text);
    std::size_t open = clean.find("[link=");
    if (open == std::string::npos || clean.find(']', open) == std::string::npos)
        return std::nullopt;
    while (open != std::string::npos) {
        const std::size_t close = clean.find(']', open);
        if (close == std::string::npos)
            break;  // an unclosed later tag stays as written
        clean.erase(open, close - open + 1);
        open = clean.find("[link=");
    }
    // 7 is the length of "[/link]". After an erase the rest of the text moves up to this position,
    // so the search goes on from the same index.
    for (std::size_t at = clean.find("[/link]"); at != std::string::npos; at = clean.find("[/link]", at))
        clean.erase(at, 7);
    return clean;
}

// Splits a text at spaces and tags, each word marked with the link it lies in. "Ask
// [link=anna]Anna Lee[/link] now" gives Ask 0, Anna 1 anna, Lee 1 anna, now 0.
std::vector<link_word> message_link_prepare_text_arr(std::string_view text) {
    std::vector<link_word> words;
    std::string word;
    int state = 0;
    std::string target;
    // Files a word under the state in force, so it has to run before a tag flips the state or
    // replaces the target.
    auto emit = [&](const std::string& w) {
        if (state == 0) {
            words.push_back({without_spaces(w), 0, std::nullopt});
        } else {
            words.push_back({without_spaces(w), 1, target});
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Any "[" flips between outside and inside, whatever its tag says, so texts with links can
        // use brackets for link tags only. A lone space waiting before the tag is dropped instead
        // of becoming an empty word.
        if (c == '[') {
            if (word != " ")
                emit(word);
            word.clear();
            state = 1 - state;
            std::size_t j = i;
            while (j < text.size() && text[j] != ']')
                ++j;
            if (j < text.size())
                ++j;  // the "]"
            const std::string_view tag = text.substr(i, j - i);
            if (state == 1) {
                std::string_view name = tag;
                if (name.starts_with("[link="))
                    name.remove_prefix(6);
                if (name.ends_with("]"))
                    name.remove_suffix(1);
                target = std::string(name);
            }
            // The character right after the tag joins the new word untested.
            if (j < text.size())
                word += text[j++];
            i = j;
            continue;
        }
        // The space opens the next word and is stripped again when that word is stored.
        if (c == ' ') {
            emit(word);
            word.assign(1, ' ');
        } else {
            word += c;
        }
        ++i;
    }
    // The last word has no space or tag after it to store it. A text that ends with a closing tag
    // leaves nothing here.
    if (!word.empty())
        words.push_back({without_spaces(word), state, std::nullopt});
    return words;
}

std::string message_find_and_insert_variables(const std::optional<std::string>& text) {
    if (!text)
        return "~$#ERROR#$~";
    std::string result = *text;
    // Each round searches from the start again, so a value that itself holds @name@ is expanded as
    // well.
    for (int replaced = 0;; ++replaced) {
        const std::size_t open = result.find('@');
        // A text with no "@", or with a single one, has no closing mark and is returned as it
        // stands.
        const std::size_t close = open == std::string::npos ? open : result.find('@', open + 1);
        if (close == std::string::npos)
            return result;
        const std::string name = result.substr(open + 1, close - open - 1);
        const auto found = variables_map.find(name);
        if (found == variables_map.end()) {
            log("VARIABLE " + name + " IS NOT FOUND! " + result);
            return result;
        }
        // Tested after the lookup, so a text that needs exactly 1000 replacements still comes out
        // whole; the next one is refused and logged.
        if (replaced == max_variable_replacements) {
            log_error("variables keep naming each other in: " + *text);
            return result;
        }
        result.replace(open, close - open + 1, found->second);
    }
}

// Blanks after the dot go with it, but a text without a dot to drop keeps them. "Ok. " becomes
// "Ok", while "Wait..." and a lone "." stay unchanged.
std::string message_text_remove_last_dot(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && is_blank(text[end - 1]))
        --end;
    if (end >= 2 && text[end - 1] == '.' && text[end - 2] != '.')
        return std::string(text.substr(0, end - 1));
    return std::string(text);
}

chat_text_font message_text_font() {
    return language_get_language_code() == "de" ? chat_text_font::message_german : chat_text_font::message;
}

namespace {

// The chat's own message fonts when the data has them, else the interface's regular face; German,
// whose words run long, in its slightly smaller cut. Looked up once per drawing layer, so that a font
// the data lacks is reported once.
engine::FontId chat_font_with_fallback(std::string_view name, std::string_view fallback) {
    static engine::GraphicsCache<std::map<std::string, engine::FontId, std::less<>>> fonts;
    // Without a drawing layer the answer is not cached, so the fonts are still looked up once
    // there is one.
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return engine::no_asset;
    std::map<std::string, engine::FontId, std::less<>>& found = fonts.of(*gfx);
    if (auto it = found.find(name); it != found.end())
        return it->second;
    engine::FontId font = gfx->font_find(name);
    if (font == engine::no_asset)
        font = gfx->font_find(fallback);
    // The result is stored under the first name even when it came from the fallback or neither
    // font exists.
    found.emplace(std::string(name), font);
    return font;
}

}  // namespace

// The font that measures a bubble is the font that paints it: the chat painter asks here too.
engine::FontId chat_text_font_find(chat_text_font font) {
    switch (font) {
        case chat_text_font::message_german:
            return chat_font_with_fallback("f_chat_message_de", "f_sf_ui_text_regular_mid_2");
        case chat_text_font::ui_medium:
            return chat_font_with_fallback("f_sf_ui_text_medium_mid", "f_sf_ui_text_medium_mid");
        case chat_text_font::message:
            break;
    }
    return chat_font_with_fallback("f_chat_message", "f_sf_ui_text_regular_mid");
}

namespace {

// Takes the wrap width before the line separation, the reverse of engine::text_measure; swapping
// two numbers here would compile without a warning.
engine::TextSize chat_text_measure(chat_text_font font, const std::string& text, double wrap_width,
                                   double line_separation) {
    return engine::text_measure(chat_text_font_find(font), text, line_separation, wrap_width);
}

}  // namespace

// Builds a record in order of precedence: pause, file, photo or video, group notice, then plain
// text. The first two return early; the others share the answer sizing at the end. Alpha and
// offset become the bubble's starting opacity and y.
std::optional<chat_message_record> message_convert_to_chat_message(const chat_message_source& source,
                                                                   double alpha, double offset) {
    ChatMessageWorld& world = WorldSlot<ChatMessageWorld>::get();
    const std::optional<chat_message_layout> found_layout = world.open_chat_layout();
    if (!found_layout)
        return std::nullopt;
    const chat_message_layout& layout = *found_layout;
    const std::string text = source.text.value_or("");

    chat_message_record record;
    record.id = source.id;
    record.character = source.actor_name;
    record.is_memory = source.is_memory;
    if (source.relationships_action) {
        // 0 and 1 are kept and every other action becomes -1, so 2 gives -1 too. Without an action
        // the field stays empty.
        const double action = *source.relationships_action;
        record.relationship = action == 0 ? 0 : (action == 1 ? 1 : -1);
    }
    record.relationship_alpha = 0;
    record.sprite = world.character_avatar(record.character);
    record.is_file = text.find("FILE:") != std::string::npos;
    record.is_player = record.character == story_player;

    // Every return below goes through here, so pauses and files keep their part number as well.
    auto finish = [&]() {
        if (source.sub_index)
            record.sub_index = source.sub_index;
        return record;
    };
    // Pauses skip this step and keep an empty text with alpha and y at 0.
    auto set_shown = [&](std::string shown) {
        record.text = std::move(shown);
        record.alpha = alpha;
        record.y = offset;
        record.is_complete_draw = false;
        record.delivery_status = 0;
    };

    if (const std::optional<std::string> pause = message_text_get_empty(text)) {
        char* end = nullptr;
        // strtod reads the leading number and ignores what follows, so "EMPTY:2.5 later" waits 2.5
        // seconds. Text without a number, a negative or an infinite value counts as 0, yet the
        // record is still a pause because empty_typing_time is set.
        double seconds = std::strtod(pause->c_str(), &end);
        if (end == pause->c_str() || !std::isfinite(seconds) || seconds < 0) {
            log_error("EMPTY: without a number of seconds in node " + plot_number_text(source.id) + ": " +
                      text);
            seconds = 0;
        }
        record.empty_typing_time = seconds * engine::frames_per_second;
        record.height = 0;
        return finish();
    }

    const chat_text_font message_font = message_text_font();

    if (const std::optional<std::string> file = message_text_get_file(text)) {
        // The name counts at 0.8 of its measured width. With the default layout a name measured at
        // 100 gives a width of 75 + 3 × 25 + 80 = 230 and a height of 75 + 2 × 20 = 115; the
        // answer card is 4 wider.
        const double name_width = chat_text_measure(chat_text_font::ui_medium, *file, -1, -1).width * 0.8;
        record.width = layout.file_icon_size + 3 * layout.file_margin_h + name_width;
        record.height = layout.file_icon_size + 2 * layout.file_margin_v;
        record.answer_width = record.width + 4;
        record.answer_height = record.height;
        record.file_size = file_get_random_size(*file);
        set_shown(*file);
        return finish();
    }

    // The flags are set independently of each other, but the branches below choose one layout:
    // photo or video before group, group before plain text.
    const std::optional<std::string> photo = message_text_get_photo(text);
    const std::optional<std::string> video = message_text_get_video(text);
    const std::optional<std::string> super_video = message_text_get_super_video(text);
    const std::optional<std::string> group = message_text_get_group(text);
    const std::optional<std::string> clean = message_text_get_link_clean_text(text);
    record.is_photo = photo.has_value();
    record.is_video = video.has_value();
    // Left empty for anything that is not a video, so false means an ordinary video.
    if (video)
        record.is_super_video = super_video.has_value();
    record.is_group = group.has_value();
    record.is_has_link = clean.has_value();

    std::string shown;
    if (photo || video) {
        shown = video ? *video : *photo;
        double ratio = world.photo_aspect_ratio(shown, video.has_value());
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // ratios. At 4:3 the default layout gives 286 + 10 = 296 wide and 286 × 3 / 4 + 10 = 224.5
        // high.
        if (!(ratio > 0) || !std::isfinite(ratio))
            ratio = 1;  // a missing picture must not size the bubble to infinity
        record.width = layout.photo_width + 2 * layout.photo_margin_h;
        record.height = layout.photo_width / ratio + 2 * layout.photo_margin_v;
    } else if (group) {
        shown = *group;
        // Wrapping happens before the 0.7 scale, so a line limit of 340 takes up at most 238 in
        // the bubble. A text measured at 300 by 40 gives 258 by 58 with the default margins.
        const engine::TextSize size =
            chat_text_measure(chat_text_font::ui_medium, shown, layout.group_message_width, -1);
        record.width = size.width * 0.7 + 2 * layout.margin_h;
        record.height = size.height * 0.7 + 2 * layout.margin_v;
    } else {
        // The dot goes before the variables are filled in, so a dot that a variable's value brings
        // to the end is kept.
        shown = message_find_and_insert_variables(message_text_remove_last_dot(clean ? *clean : text));
        // The word list is built from the tagged text, because the clean text has lost the link
        // targets.
        if (clean)
            record.link_arr = message_link_prepare_text_arr(
                message_find_and_insert_variables(message_text_remove_last_dot(text)));
        // A memory has its own line separation and side margin, and no margin above or below.
        if (record.is_memory) {
            const engine::TextSize size =
                chat_text_measure(message_font, shown, layout.message_max_width, layout.memory_text_separate);
            record.width = size.width + 2 * layout.memory_margin_h;
            record.height = size.height;
        } else {
            const engine::TextSize size =
                chat_text_measure(message_font, shown, layout.message_max_width, -1);
            record.width = size.width + 2 * layout.margin_h;
            record.height = size.height + 2 * layout.margin_v;
        }
    }
    // Has to come before the answer sizing, which measures record.text.
    set_shown(shown);

    if (record.is_player) {
        if (photo || video) {
            // Scales the picture card to the height of the answer panel and keeps its proportions.
            // By default the space is 245 - 15 = 230, so a 296 by 224.5 bubble becomes about 303
            // by 230. Without positive space it keeps its size.
            const double space = layout.answer_space_height - 3 * layout.photo_margin_v;
            const double r = space > 0 ? record.height / space : 1;
            record.answer_width = r > 0 ? record.width / r : record.width;
            record.answer_height = r > 0 ? record.height / r : record.height;
        } else {
            // Measured again because answers wrap at their own width, 400 by default against 360
            // in the feed, and may need fewer lines.
            const engine::TextSize size =
                chat_text_measure(message_font, record.text, layout.answer_message_max_width, -1);
            record.answer_width = size.width + 2 * layout.margin_h;
            record.answer_height = size.height + 2 * layout.margin_v;
        }
    }
    return finish();
}

// Parts of one node share its id, so the part number is worked in to tell them apart; an undivided
// message keeps the plain id.
double message_get_full_id(const chat_message_record& record) {
    return record.sub_index ? message_id_make(static_cast<std::int64_t>(record.id), *record.sub_index)
                            : record.id;
}

bool message_is_last_sub_message(const chat_message_record& record, std::string_view tab) {
    if (!record.sub_index)
        return true;
    const plot_node* node = message_get_by_id(tab, record.id);
    if (!node) {
        log_error("message_is_last_sub_message: no node " + plot_number_text(record.id) + " in tab \"" +
                  std::string(tab) + "\"");
        return true;
    }
    // Part numbers start at 1, so the last part's number equals the count: of three parts, only
    // number 3 gives true.
    return *record.sub_index == message_get_number_of_sub_messages(*node);
}

bool message_is_last_sub_message(const chat_message_record& record) {
    const std::optional<std::string> tab = WorldSlot<ChatMessageWorld>::get().open_chat_tab();
    return message_is_last_sub_message(record, tab.value_or(""));
}

void message_add_to_queue(const plot_node& node, int k, std::deque<chat_message_record>& queue) {
    // The parts are views and do not own their characters, so this string has to outlive the loop.
    const std::string text = message_get_text(node);
    const std::vector<std::string_view> parts = plot_text_split(text);
    const bool several = parts.size() > 1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // Numbers start at 1, so k of 0 or 1 queues everything and a k past the last part queues
        // nothing. Skipped parts still count: k = 2 of three parts queues numbers 2 and 3.
        if (number < k)
            continue;
        chat_message_source source;
        source.text = std::string(parts[i]);
        source.id = static_cast<double>(node.id);
        source.actor_name = node.actor_name.value_or("");
        source.is_memory = node.is_memory.value_or(false);
        if (several)
            source.sub_index = number;
        // With no chat open each conversion gives nothing and the queue stays as it was.
        if (std::optional<chat_message_record> record = message_convert_to_chat_message(source, 0, 60))
            queue.push_back(std::move(*record));
    }
}

}  // namespace tolvane
