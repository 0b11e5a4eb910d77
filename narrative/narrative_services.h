// What the narrative engine asks of other subsystems: the story text table and language (the
// localisation), the open chat's layout, avatars and photos (the messenger), text measuring, the
// interface strings, and the log. One interface, so that tests and the game's wiring set it in one
// place. The defaults ask the localisation and the core log; until the messenger answers they act
// as a game with no chat open, with estimated text sizes and placeholder avatars and photos.
#pragma once

#include <optional>
#include <string>

namespace tolvane {

// Layout values of the open chat's message list, in view pixels.
struct chat_message_layout {
    double margin_h = 24;
    double margin_v = 16;
    double photo_margin_h = 8;
    double photo_margin_v = 8;
    double file_margin_h = 16;
    double file_margin_v = 16;
    double memory_margin_h = 24;
    double file_icon_size = 64;
    double message_max_width = 460;
    double answer_message_max_width = 560;
    double photo_width = 400;
    double group_message_width = 560;
    double memory_text_separate = 36;
    double answer_space_height = 300;
};

// Which font measures a bubble: the message font (German has its own) or the medium interface font.
enum class chat_text_font { message, message_german, ui_medium };

struct text_size {
    double width = 0;
    double height = 0;
};

class NarrativeServices {
  public:
    virtual ~NarrativeServices() = default;

    // The current language's story text of a node, "" when the table has none.
    virtual std::string language_plot_get_string(const std::string& tab, double id);
    virtual std::string language_get_language_code();
    // The layout of the open chat's message list; nothing when no chat is open.
    virtual std::optional<chat_message_layout> chat_layout();
    // The tab of the open chat; nothing when no chat is open.
    virtual std::optional<std::string> open_chat_tab_name();
    // Size of a text wrapped at `wrap_width`; a negative line separation means the font's own.
    virtual text_size text_measure(chat_text_font font, const std::string& text, double wrap_width,
                                   double line_separation);
    // The avatar sprite of a character: -4 for "Player", the placeholder for unknown names.
    virtual int characters_get_avatar(const std::string& character);
    // Width over height of a chat photo or of a video's picture.
    virtual double photo_aspect_ratio(const std::string& name, bool is_video);
    virtual std::string file_get_random_size();
    // The interface text of a key written between percent signs.
    virtual std::string interface_string(const std::string& key);
    // Debug log line (written only in debug mode by the real log).
    virtual void log(const std::string& line);
    // Content errors: always shown, the game goes on with a safe default.
    virtual void error(const std::string& line);
};

// The services in force; the defaults until narrative_services_set is given others.
NarrativeServices& narrative_services();
// nullptr restores the defaults. The caller keeps ownership.
void narrative_services_set(NarrativeServices* services);

}  // namespace tolvane
