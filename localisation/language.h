// The language choice and the story text lookup.
//
// The language in force decides which interface table and which story text table are used. Start-up
// takes the device's language on a first launch and the saved position afterwards; the settings tab
// cycles through the four; the level editor forces Russian.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/world.h"
#include "story_text/story_text_table.h"

namespace tolvane {

// What the language choice asks of the story and the messenger: the own text of a plot node (the plot
// database) and the language's versions of the chat photos. The inert defaults know no node and
// choose no photos.
class LanguageWorld {
  public:
    virtual ~LanguageWorld() = default;
    // The own "text" of a plot node; none when the node is unknown or has none.
    virtual std::optional<std::string> plot_node_text(std::string_view, double) { return std::nullopt; }
    virtual void photo_lang_init(const std::string&) {}
};
inline LanguageWorld& language_world() {
    return WorldSlot<LanguageWorld>::get();
}

// Sets the four codes with their captions and clears the language in force.
void language_prepare_lang_array();

// Puts the tables of "ru", "en", "de" or "fr" in force (any other code, "" included, gives "en"),
// empties the interface cache, stores the code, logs "Language set:", tells the chat photos and
// returns the code now in force. Every call rebuilds both tables, also for the language in force.
std::string language_set_by_language_code(std::string_view code);

// The code in force, "" before the first set.
const std::string& language_get_language_code();

// Puts in force the story text table that the function builds, replacing the one in force.
void language_plot_init(StoryTextTableFunction table_function);

// The node's text in the language in force: "PASS" or "CRITICAL" when that is the node's own text,
// "~$#ERROR#$~" when the table lacks the tab, "" when it holds no text for the id (the caller then
// shows the plot file's text). An id is taken whole (rounded down); one that is negative or not a
// number gives "". A translation that splits into another number of parts than the plot's own text, or
// into more than plot_node_max_parts, is refused with an error line (once a node): the plot's own text
// comes back instead, or "" when there is none.
std::string language_plot_get_string(std::string_view tab_name, double node_id);
std::string language_plot_get_string(std::string_view tab_name, std::string_view node_id);

// The marker shown for a node of a tab that the story text table lacks.
inline constexpr std::string_view language_plot_error_text = "~$#ERROR#$~";

}  // namespace tolvane
