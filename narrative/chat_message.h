// The chat message record: a plot node (or one part of it) turned into a bubble, with its kind read
// from the text's tokens and its size measured for the open chat. Built here, drawn by the messenger.
//
// Tokens, each found at its first occurrence, its value running to the end of the text:
//   "EMPTY:" seconds of typing without a bubble (tested before every other token), "FILE:" an
//   attachment, "PHOTO:", "VIDEO:", "SUPERVIDEO:" (a video that opens full screen), "GROUP:" a centred
//   notice; "[link=" target "]" words "[/link]" make words that open a character's sheet; "@name@"
//   stands for a value of variables_map; one closing full stop is dropped.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/values.h"
#include "engine/gfx/text_measure.h"
#include "engine/runtime/instance.h"
#include "narrative/narrative_globals.h"
#include "narrative/plot_graph.h"

namespace tolvane {

// One word of a text with links: [word, 0] outside a link, [word, 1, target] inside one.
struct link_word {
    std::string word;
    int state = 0;
    std::optional<std::string> target;
    bool operator==(const link_word&) const = default;
};

struct chat_message_record {
    double id = 0;
    std::optional<int> sub_index;
    std::string character;
    bool is_memory = false;
    std::optional<int> relationship;  // -1, 0 or 1
    double relationship_alpha = 0;
    int sprite = noone;
    bool is_file = false;
    bool is_was_sended = false;
    bool is_hovered = false;
    std::optional<double> empty_typing_time;  // frames; set only for a pause
    double height = 0;
    double width = 0;  // 0 for a pause
    std::optional<double> answer_width;
    std::optional<double> answer_height;
    std::optional<std::string> file_size;
    bool is_photo = false;
    bool is_video = false;
    bool is_group = false;
    bool is_has_link = false;
    std::optional<bool> is_super_video;  // videos only
    std::vector<link_word> link_arr;     // texts with links only
    std::string text;
    double alpha = 0;
    double y = 0;
    // The answer panel's card: its left edge without the drag offset; nothing until first placed.
    std::optional<double> x;
    bool is_complete_draw = false;
    int delivery_status = 0;
    bool is_player = false;

    // Set by the answer panel and the message list, never here.
    const plot_node* db_message_index = nullptr;
    engine::InstanceId instance = engine::noone;

    bool is_pause() const { return empty_typing_time.has_value(); }
};

// The source of a record: a node or one of its parts.
struct chat_message_source {
    std::optional<std::string> text;
    double id = 0;
    std::string actor_name;
    bool is_memory = false;
    std::optional<int> sub_index;
    std::optional<double> relationships_action;
};
chat_message_source chat_message_source_of(const plot_node& node);
chat_message_source chat_message_source_of(const plot_sub_message& part);

// The fonts a bubble is measured in: the message font (German has its own) or the medium interface
// font of files and group notices.
enum class chat_text_font { message, message_german, ui_medium };
// The message font of the language in force.
chat_text_font message_text_font();
// The drawing layer's font of a chat font (engine::no_asset without a window).
engine::FontId chat_text_font_find(chat_text_font font);

// Layout values of the open chat's message list, in view pixels, as the record builder measures by.
struct chat_message_layout {
    double margin_h = 24;
    double margin_v = 15;
    double photo_margin_h = 5;
    double photo_margin_v = 5;
    double file_margin_h = 25;
    double file_margin_v = 20;
    double memory_margin_h = 11;
    double file_icon_size = 75;
    double message_max_width = 360;
    double answer_message_max_width = 400;
    double photo_width = 286;
    double group_message_width = 340;
    double memory_text_separate = -1;
    double answer_space_height = 245;
};


// What the record builder asks of the open chat and the screens that paint it. The inert default is a
// game without a chat screen: no chat is open, so no record is made.
class ChatMessageWorld {
  public:
    virtual ~ChatMessageWorld() = default;
    // The open chat's layout; nothing when no chat is open.
    virtual std::optional<chat_message_layout> open_chat_layout() { return std::nullopt; }
    // The open chat's tab; nothing when no chat is open.
    virtual std::optional<std::string> open_chat_tab() { return std::nullopt; }
    // The avatar sprite of a speaker.
    virtual int character_avatar(const std::string&) { return noone; }
    // Width over height of a chat photo or of a video's picture.
    virtual double photo_aspect_ratio(const std::string&, bool) { return 4.0 / 3.0; }
};

// A new record for the open chat; nothing when no chat is open. Text is measured through the engine's
// text measure, which answers by its fixed rule without a window.
std::optional<chat_message_record> message_convert_to_chat_message(const chat_message_source& source,
                                                                   double alpha, double offset);

// Token readers: nothing when the token is absent.
std::optional<std::string> message_text_get_photo(std::string_view text);
std::optional<std::string> message_text_get_video(std::string_view text);
std::optional<std::string> message_text_get_super_video(std::string_view text);
std::optional<std::string> message_text_get_group(std::string_view text);
std::optional<std::string> message_text_get_empty(std::string_view text);
std::optional<std::string> message_text_get_file(std::string_view text);
// The text without link tags; nothing when it holds no complete opening tag.
std::optional<std::string> message_text_get_link_clean_text(std::string_view text);
std::vector<link_word> message_link_prepare_text_arr(std::string_view text);
// Every @name@ pair replaced left to right; stops at the first unknown name. No text: "~$#ERROR#$~".
std::string message_find_and_insert_variables(const std::optional<std::string>& text);
std::string message_text_remove_last_dot(std::string_view text);

double message_get_full_id(const chat_message_record& record);
// True without a "sub_index", or when it is the last part of its node in the given tab.
bool message_is_last_sub_message(const chat_message_record& record, std::string_view tab);
// The same in the open chat's tab.
bool message_is_last_sub_message(const chat_message_record& record);

// Queues the parts of a bot node from part k on (every part for 0) as records, fully transparent and
// 60 pixels below their place.
void message_add_to_queue(const plot_node& node, int k, std::deque<chat_message_record>& queue);

}  // namespace tolvane
