// The bot's eyes: a read-only look at the live screens, giving each control the bot may touch with
// its rectangle in port pixels and its text or key. Nothing here changes the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolvane {

// A rectangle in port pixels.
struct ProbeRect {
    double x = 0, y = 0, w = 0, h = 0;
    double centre_x() const { return x + w / 2; }
    double centre_y() const { return y + h / 2; }
};

// One control on the screen: what it is ("chat row", "pop-up button", ...), its text or key, where.
struct ProbeControl {
    std::string kind;
    std::string text;
    ProbeRect rect;
    bool badge = false;      // a chat row's "1" or a pending message
    std::string label = "";  // a shop row's label as it reads
};

// One answer card of the open chat's answer panel.
struct ProbeAnswer {
    std::string text;
    std::int64_t node = 0;  // the answer's plot node id
    int relationship = 0;   // its reputation change, -1, 0 or 1
    ProbeRect rect;
    bool at_rest = false;  // placed, risen and not sliding
};

struct ProbeAnswers {
    bool takes_input = false;      // the panel takes input now
    bool critical_banner = false;  // the critical-choice banner covers the cards
    std::size_t selected = 0;
    std::vector<ProbeAnswer> cards;
    ProbeRect peek;          // the peeking strip of the other answer (w 0 without one)
    ProbeRect space;         // the answer space
    bool skip_time = false;  // "Tap To Skip Time" shows and takes a press
    bool waits = false;      // a real-time wait runs
    bool sending = false;    // a sent answer is still in flight or awaits its delay
};

// A running level's board as a player sees it: whether it takes a move now, how it ended, and the
// booster buttons ("booster" controls, their text the booster's number 0..2).
struct ProbeBoard {
    bool shown = false;
    std::int64_t level = -4;  // the controller's id, new for every level played
    bool idle = false;        // the turn has settled and nothing is over the board
    bool takes_move = false;  // idle and no booster selected
    int selected_booster = -4;
    bool ended = false;
    bool won = false;
    bool lost = false;
    std::vector<ProbeControl> boosters;
    // The puzzle tutorial's running step (-4 none), its select type (0 a line, 1 a loop) and the cells
    // it highlights while it gates the chain.
    int tutorial_step = -4;
    int tutorial_select_type = 0;
    std::vector<std::pair<int, int>> tutorial_cells;
    // The step's path is still fading in over those cells.
    bool tutorial_path_appearing = false;
};

// A rewarded advert on the screen: whether it plays (after its answer) and whether it ran to its end.
struct ProbeAdvert {
    bool present = false;
    bool shown = false;
    bool finished = false;
    int frames_left = 0;
};

struct ProbeView {
    std::int64_t frame = 0;
    int adverts_asked = 0;  // videos the advert network was asked to show in this run
    // The screen on top: "platform card" (its controls "card first", "card second" and "card text"),
    // "start", "chats", "chat", "other tab", "pop-up", "owner card", "skip time",
    // "incoming call", "outgoing call", "sheet", "board", "advert", "advert consent", "epilogue", "credits", "transition".
    std::string screen;
    int owner = 0;
    int active_tab = -4;
    std::string chat_tab;    // the open chat's tab name
    bool chat_busy = false;  // the open chat types, delays or has messages queued
    std::vector<ProbeControl> controls;
    ProbeAnswers answers;
    // The open chat's feed: (full id text, text) of every message.
    std::vector<std::pair<std::string, std::string>> feed;
    // The epilogue's interface keys and the one showing (-1 before the first).
    std::vector<std::string> epilogue;
    int epilogue_index = -1;
    ProbeBoard board;
    // The screens met once in a run (probe_extras.cpp): the advert, the consent screen's stage (-1
    // without it), the reward wheel's state and drawn prize (-1 without the tab), the story map's
    // panel and the caption of the pop-up on top.
    ProbeAdvert advert;
    int consent_stage = -1;
    int wheel_state = -1;
    int wheel_reward = -1;
    bool story_map = false;
    std::string pop_up_caption;
    // Every pop-up window shown, by its id, with its caption.
    std::vector<std::pair<std::int64_t, std::string>> pop_ups;
    // The tab bar's red dot on the reward tab: the wheel may be turned.
    bool reward_dot = false;

    const ProbeControl* find(const std::string& kind) const;
};

ProbeView probe_look();
// Adds the controls of the call screens and the dial pad that show: "call accept", "call decline",
// "call button" (mute, keypad, speaker, hang-up), "call key", "call hide", "pad key", "pad call" (its
// text the typed number) and "pad delete".
void probe_look_at_calls(ProbeView& v);

// The running level's board and its booster bar (probe_board.cpp); the shop panel's rows as "shop row"
// controls, their text the product id.
void probe_look_at_board(ProbeView& v);
void probe_look_at_shop(ProbeView& v);
// The advert, the consent screen ("consent accept", "consent decline", "consent ok"), the reward
// wheel ("wheel spin" while it takes a turn) and its tab's red dot, the header's "lives button", the
// story map and the pop-up's caption.
void probe_look_at_extras(ProbeView& v);
// The buttons of the pop-up window on top ("pop-up button", by its label); false when none shows.
bool probe_look_at_pop_ups(ProbeView& v);
// The port rectangle of a board cell (its centre is the piece's place at rest).
ProbeRect probe_board_cell(int x, int y);

// Whether the next frame must be drawn for the game to go on: the screen slide works on pictures of
// the screens, captured while it draws, and ends in a drawn frame once its slide has played.
bool probe_frame_needs_drawing();

// One line per control, for messages naming what was on the screen.
std::string probe_describe(const ProbeView& view);

// GUI pixels to port pixels and back, through the running runtime's GUI size and port.
ProbeRect probe_gui_to_port(double x, double y, double w, double h);
// World pixels (the board's) to port pixels, through the runtime's view.
ProbeRect probe_world_to_port(double x, double y, double w, double h);

}  // namespace tolvane
