/*
 * Drives the game through simulated touches and keys and records what the run saw. Each call of
 * frame() injects the input due from the current gesture, and once no gesture is left takes a
 * fresh view of the screen, lets the watchers update the report, and has act() pick at most one
 * new gesture; then it steps the game by one frame. The view is the bot's only picture of the
 * screen between looks, so decisions rest on view_ and are made again at each look. A run ends
 * when frame() returns false, either with the report finished or with a failure text in it.
 */
#include "tools/playbot/playbot.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "app/game_host.h"
#include "core/globals.h"
#include "core/story_names.h"
#include "core/world.h"
#include "engine/gfx/drawn_text.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"
#include "narrative/plot_graph.h"
#include "narrative/plot_keys.h"
#include "phone/calls.h"
#include "progression/level_lists.h"
#include "services/cloud_device.h"
#include "shell/shell.h"

namespace tolvane {

namespace {

// Frames a player leaves between one touch and the next, so that the screen has answered the first.
constexpr std::int64_t settle_frames = 12;
// Frames an open chat stays quiet before the bot goes back to the chats tab.
constexpr std::int64_t idle_chat_frames = 240;

// A raw interface key ("%menu_add_person%") or the error text of a missing time, shown as they are.
bool looks_like_placeholder(const std::string& text) {
    if (text.find("~$#ERROR#$~") != std::string::npos)
        return true;
    // Tries each percent sign as the opening one and accepts only lower-case letters, digits and
    // underscores up to a closing one. So "50% off %menu_add%" is caught at its second sign, while
    // "100%%" and "50% off" are not: a key needs at least one character between its signs. The
    // casts to unsigned char matter because bytes of UTF-8 text may be negative as char, which
    // islower and isdigit do not accept.
    for (std::size_t open = text.find('%'); open != std::string::npos; open = text.find('%', open + 1)) {
        std::size_t close = open + 1;
        while (close < text.size() &&
               (std::islower(static_cast<unsigned char>(text[close])) ||
                std::isdigit(static_cast<unsigned char>(text[close])) || text[close] == '_'))
            ++close;
        if (close > open + 1 && close < text.size() && text[close] == '%')
            return true;
    }
    return false;
}

// Walks the message groups from the last to the first and takes the first one that belongs neither
// to the player nor to the story's player character. An empty result means nobody else has
// written, and act_on_chat then leaves the reputation check out for that answer.
std::string latest_partner() {
    const std::vector<o_chat_message_group*> groups = nrs_groups();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const std::string character = _nrs_group_of_messages_get_character(**it);
        if (!(*it)->is_player && character != story_player && !character.empty())
            return character;
    }
    return "";
}

}  // namespace

// Input spread over frames: each step is injected before the frame of its offset.
struct PlayBot::Gesture {
    // x and y serve the pointer steps and key the two key steps; the other fields of a step are
    // ignored when it is injected.
    struct Step {
        std::int64_t offset = 0;
        enum class Kind { press, move, release, key_down, key_up } kind = Kind::press;
        double x = 0, y = 0;
        int key = 0;
    };
    // Must stay in order of offset: frame() looks at the front only, so a late step at the front
    // would hold back the earlier ones behind it.
    std::deque<Step> steps;
    std::int64_t start = 0;
    // Frames from the start before the bot looks again.
    std::int64_t settle = settle_frames;
};

// The progress mark starts at the current frame, so the stuck bound counts from the bot's
// creation. The observer runs for every painted text, so it looks for the two telltale characters
// first and copies the text only when one is there.
PlayBot::PlayBot(GameHost& host, PlayBotOptions options) : host_(host), options_(std::move(options)) {
    last_progress_frame_ = host_.runtime().frame();
    // Every text a drawn frame paints, wherever it is painted from.
    engine::drawn_text_observe([this](std::string_view text) {
        if (text.find('%') != std::string_view::npos || text.find('~') != std::string_view::npos) {
            const std::string shown(text);
            if (looks_like_placeholder(shown))
                note_placeholder("drawn: " + shown);
        }
    });
}

// The observer captured this, so it has to be taken down before the bot is gone; a text painted
// later would otherwise call into a destroyed object.
PlayBot::~PlayBot() {
    engine::drawn_text_observe({});
}

void PlayBot::trace(const std::string& what) {
    if (options_.trace)
        std::fprintf(stderr, "playbot: %s\n%s", what.c_str(), probe_describe(view_).c_str());
}

// Keeps the first failure only, with the screen as view_ describes it at that moment. Callers that
// fail after stepping the game refresh view_ first, so that the description fits. A failure text
// that is not empty also makes the next frame() return false.
void PlayBot::fail(const std::string& why) {
    if (report_.failure.empty())
        report_.failure = why + "\n" + probe_describe(view_);
}

void PlayBot::tap(double x, double y) {
    trace("tap " + std::to_string(x) + "," + std::to_string(y));
    gesture_ = std::make_unique<Gesture>();
    gesture_->start = host_.runtime().frame();
    using K = Gesture::Step::Kind;
    // The gesture is made after this frame's input has gone in, so its steps begin with the next
    // frame: the move and the press come at start + 1 and the release at start + 2. The finger is
    // therefore down for one stepped frame before it lifts. With the default settle of 12 the bot
    // looks again at start + 13.
    gesture_->steps = {{0, K::move, x, y, 0}, {0, K::press, x, y, 0}, {2, K::release, x, y, 0}};
    ++report_.taps;
}

void PlayBot::swipe(double from_x, double from_y, double to_x, double to_y, int frames) {
    trace("swipe");
    gesture_ = std::make_unique<Gesture>();
    gesture_->start = host_.runtime().frame();
    using K = Gesture::Step::Kind;
    gesture_->steps.push_back({0, K::move, from_x, from_y, 0});
    gesture_->steps.push_back({0, K::press, from_x, from_y, 0});
    // Spreads the path evenly, one move a frame, ending exactly on the target. For a drag of -300
    // over 20 frames, step 5 has t = 0.25 and stands 75 above the start. frames has to be positive
    // for the finger to move before its release.
    for (int i = 1; i <= frames; ++i) {
        const double t = static_cast<double>(i) / frames;
        gesture_->steps.push_back(
            {i, K::move, from_x + (to_x - from_x) * t, from_y + (to_y - from_y) * t, 0});
    }
    gesture_->steps.push_back({frames + 1, K::release, to_x, to_y, 0});
    ++report_.swipes;
}

// Draws one unbroken path through the points, in their order. The list must hold at least one
// point, since the first and the last are read without a check.
void PlayBot::drag(const std::vector<std::pair<double, double>>& points) {
    trace("drag through " + std::to_string(points.size()) + " cells");
    gesture_ = std::make_unique<Gesture>();
    gesture_->start = host_.runtime().frame();
    using K = Gesture::Step::Kind;
    const auto [x0, y0] = points.front();
    // The steps of offsets 0 and 1 come in the same frame: the press stands alone in its frame, then
    // the finger goes through the middle of each step to the next centre, a frame each.
    gesture_->steps.push_back({1, K::move, x0, y0, 0});
    gesture_->steps.push_back({1, K::press, x0, y0, 0});
    std::int64_t at = 1;
    // Two moves for each further point. Three points give the press at offset 1, moves at 2 and 3
    // to the second point and at 4 and 5 to the third, the release at 7, and a settle of 19. The
    // settle grows with the path, so the full pause is still left after the finger lifts.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto [px, py] = points[i - 1];
        const auto [x, y] = points[i];
        gesture_->steps.push_back({++at, K::move, (px + x) / 2, (py + y) / 2, 0});
        gesture_->steps.push_back({++at, K::move, x, y, 0});
    }
    const auto [xl, yl] = points.back();
    gesture_->steps.push_back({at + 2, K::release, xl, yl, 0});
    gesture_->settle = at + 2 + settle_frames;
}

void PlayBot::back() {
    trace("back");
    gesture_ = std::make_unique<Gesture>();
    gesture_->start = host_.runtime().frame();
    using K = Gesture::Step::Kind;
    gesture_->steps = {{0, K::key_down, 0, 0, SDLK_ESCAPE}, {1, K::key_up, 0, 0, SDLK_ESCAPE}};
    ++report_.back_presses;
}

// Returns the index of the card to send, 0 when there is no real choice. act_on_chat asks again at
// each look until the wanted card is the selected one, so the answer must be the same for the same
// cards; a new random draw at each call could send the bot back and forth between them.
std::size_t PlayBot::choose(const ProbeAnswers& a) {
    const std::size_t n = a.cards.size();
    if (n < 2)
        return 0;
    switch (options_.policy) {
        case PlayBotPolicy::first:
            return 0;
        case PlayBotPolicy::second:
            return 1;
        case PlayBotPolicy::seeded: {
            // One draw per choice from the seed and the choice itself, so a resumed run draws the same.
            std::seed_seq seq{static_cast<std::uint32_t>(options_.seed),
                              static_cast<std::uint32_t>(a.cards[0].node),
                              static_cast<std::uint32_t>(a.cards[1].node),
                              static_cast<std::uint32_t>(std::hash<std::string>{}(view_.chat_tab))};
            // The generator is built anew for each call and keeps no state between choices, so
            // neither the number of earlier calls nor their order changes the draw. Only the first
            // two cards take part.
            std::mt19937 draw(seq);
            return draw() % 2;
        }
        case PlayBotPolicy::ending:
            // The picks are pairs of chat tab and answer node. A choice with no pick among its
            // cards takes the first one, which is also what happens while the picks are not yet
            // worked out.
            for (std::size_t i = 0; i < n; ++i)
                if (ending_picks_.count({view_.chat_tab, a.cards[i].node}))
                    return i;
            return 0;
    }
    return 0;
}

// Keeps each text once, in order of first sight. A text that stays on screen is reported again at
// each look and each drawn frame, and would otherwise fill the list.
void PlayBot::note_placeholder(const std::string& what) {
    if (std::find(report_.placeholder_texts.begin(), report_.placeholder_texts.end(), what) ==
        report_.placeholder_texts.end())
        report_.placeholder_texts.push_back(what);
}

void PlayBot::watch_feed() {
    for (const ProbeControl& c : view_.controls)
        if (looks_like_placeholder(c.text))
            note_placeholder(c.kind + ": " + c.text);
    for (const ProbeAnswer& c : view_.answers.cards)
        if (looks_like_placeholder(c.text))
            note_placeholder("answer: " + c.text);
    const o_chat_message_list* list = chat_message_list();
    if (!list) {
        watched_chat_ = -4;
        return;
    }
    for (const auto& [id, text] : view_.feed) {
        // The set holds pairs of tab and message id, so a message still in the feed at the next
        // look is skipped, while the same id in another chat counts as a new one. Only a message
        // not seen before moves the progress mark; a feed that merely stays on screen does not
        // keep the run alive.
        if (!seen_messages_.emplace(view_.chat_tab, id).second)
            continue;
        if (looks_like_placeholder(text))
            note_placeholder(view_.chat_tab + " " + id + ": " + text);
        report_.delivered.push_back({view_.chat_tab, message_id_from_text(id).value_or(0), text});
        last_progress_frame_ = view_.frame;
    }
}

void PlayBot::watch_epilogue() {
    if (view_.screen != "epilogue")
        return;
    // Each look at the epilogue counts as progress, so the stuck bound cannot end the run while
    // its lines go by; the frame bound still can.
    last_progress_frame_ = view_.frame;
    report_.epilogue = view_.epilogue;
    // A line is recorded when the index changes to one inside the list, so a line that stays up
    // for many looks is added once. The index is remembered even when it is out of range, so a
    // line that comes back after such a gap is added again.
    if (view_.epilogue_index != epilogue_index_ && view_.epilogue_index >= 0 &&
        view_.epilogue_index < static_cast<int>(view_.epilogue.size()))
        report_.epilogue_lines.push_back(view_.epilogue[static_cast<std::size_t>(view_.epilogue_index)]);
    epilogue_index_ = view_.epilogue_index;
}

// Handles what holds the story up outside a chat, and returns true when it took the turn, so that
// act() does nothing more in this look. Other screens are left alone, because a gate's controls
// can be reached only from the tabs and the chat.
bool PlayBot::pass_gates() {
    if (!dialogue_controller())
        return false;
    if (view_.screen != "chats" && view_.screen != "chat" && view_.screen != "other tab")
        return false;
    if (pass_level_tab())
        return true;
    // A contact the story asks for is added as a player does: "Add", and the found row once the scan
    // has found the encounter's number.
    if (view_.screen == "chats" && encounter_waiting())
        for (const ProbeControl& c : view_.controls)
            if (c.kind == "header button" && c.text == "ui_add_contact_create") {
                tap(c.rect.centre_x(), c.rect.centre_y());
                return true;
            }
    return false;
}

// Returns true when it started a gesture. Answer cards come first, then a wait that can be
// skipped, then the strip that continues the story; only a chat with none of these can count as
// idle.
bool PlayBot::act_on_chat() {
    const ProbeAnswers& a = view_.answers;
    if (!a.cards.empty()) {
        idle_since_ = -1;
        if (a.critical_banner) {
            tap(a.space.centre_x(), a.space.centre_y());
            return true;
        }
        // Cards still moving or not yet taking input are left for a later look: their rectangles
        // are read now but the tap lands a frame later, and it has to land on the card it was
        // meant for.
        if (!a.takes_input ||
            !std::all_of(a.cards.begin(), a.cards.end(), [](const ProbeAnswer& c) { return c.at_rest; }))
            return false;
        const std::size_t want = choose(a);
        // Bringing the wanted card to the front is a gesture of its own; nothing is sent in this
        // look. The next look finds the selection changed and goes on to the send below, or tries
        // again. Without a peeking edge to tap, the swipe runs from 30% to 70% of the answer
        // space, so from 300 to 700 in a space 1000 wide starting at 0.
        if (want != a.selected) {
            if (a.peek.w > 0)
                tap(a.peek.w / 2, a.cards[want].rect.centre_y());
            else
                swipe(a.space.x + a.space.w * 0.3, a.space.centre_y(), a.space.x + a.space.w * 0.7,
                      a.space.centre_y(), 12);
            return true;
        }
        const ProbeAnswer& card = a.cards[a.selected];
        if (card.relationship == 1 || card.relationship == -1) {
            const std::string partner = latest_partner();
            // The reputation has to be read before the tap that sends the answer, as frame() later
            // compares the new value with this one plus the card's change.
            if (!partner.empty())
                pending_reputation_ = PendingReputation{partner, reputation_get(partner), card.relationship,
                                                        host_.runtime().frame()};
        }
        ++report_.answers_sent;
        tap(card.rect.centre_x(), card.rect.centre_y());
        return true;
    }
    if (const ProbeControl* skip = view_.find("tap to skip time")) {
        ++report_.waits_skipped;
        tap(skip->rect.centre_x(), skip->rect.centre_y());
        return true;
    }
    if (const ProbeControl* strip = view_.find("continue story")) {
        tap(strip->rect.centre_x(), strip->rect.centre_y());
        return true;
    }
    // Idle time runs only while nothing is typed, waited for or sent; one busy look starts it
    // again. A chat quiet since frame 1000 is acted on at the first look from frame 1240 on.
    const bool quiet = !view_.chat_busy && !a.waits && !a.sending;
    if (!quiet) {
        idle_since_ = -1;
        return false;
    }
    if (idle_since_ < 0)
        idle_since_ = view_.frame;
    if (view_.frame - idle_since_ < idle_chat_frames)
        return false;
    idle_since_ = -1;
    // The ring first, once; a ring that changed nothing points somewhere the story does not wait.
    if (!ring_tried_ && tap_ring()) {
        ring_tried_ = true;
        return true;
    }
    ring_tried_ = false;
    back();
    return true;
}

bool PlayBot::tap_ring() {
    const ProbeControl* ring = view_.find("tutorial ring");
    if (!ring)
        return false;
    // A ring that stays where it is after a tap waits for something else: tap it once a second only.
    if (view_.frame - last_ring_tap_ < 60)
        return false;
    last_ring_tap_ = view_.frame;
    tap(ring->rect.centre_x(), ring->rect.centre_y());
    return true;
}

// Goes from the surest sign of where the story stands to the weakest: the continue strip, a
// visible row with a badge, a badged row that must be scrolled to, and only after the idle time
// the tutorial ring and then the rows in turn.
bool PlayBot::act_on_chats_tab() {
    if (const ProbeControl* strip = view_.find("continue story")) {
        tap(strip->rect.centre_x(), strip->rect.centre_y());
        return true;
    }
    for (const ProbeControl& c : view_.controls)
        if (c.kind == "chat row" && c.badge) {
            tap(c.rect.centre_x(), c.rect.centre_y());
            return true;
        }
    for (const ProbeControl& c : view_.controls)
        if (c.kind == "chat row hidden" && c.badge) {
            // Scroll the list towards the row: drag up for one below, down for one above.
            const double mid = probe_gui_to_port(0, view_h / 2.0, 0, 0).y;
            // The middle of the screen is turned from interface to port coordinates, because the
            // controls' rectangles and the injected touches are in the latter. A row below the
            // middle gets a finger moving up by 300, 15 a frame. One swipe need not reach the row:
            // the next look swipes again while it is still hidden.
            const double dy = c.rect.centre_y() > mid ? -300 : 300;
            swipe(c.rect.centre_x(), mid, c.rect.centre_x(), mid + dy, 20);
            return true;
        }
    if (idle_since_ < 0)
        idle_since_ = view_.frame;
    if (view_.frame - idle_since_ < idle_chat_frames)
        return false;
    idle_since_ = -1;
    if (tap_ring())
        return true;
    // Nothing marked new: open the chats in turn from the top, as a player looks for where the story
    // stands (a restarted game goes on in the chat that is opened).
    std::vector<const ProbeControl*> rows;
    for (const ProbeControl& c : view_.controls)
        if (c.kind == "chat row")
            rows.push_back(&c);
    if (rows.empty())
        return false;
    // The counter goes on from one visit to the next, so three rows are opened as 0, 1, 2, 0. The
    // pointers in rows lead into view_.controls and hold only until the next look replaces the
    // view.
    const ProbeControl& row = *rows[static_cast<std::size_t>(idle_row_++) % rows.size()];
    tap(row.rect.centre_x(), row.rect.centre_y());
    return true;
}

// Gives the active encounter whose contact is still to be added, or null when there is none, when
// the index is outside the array, or when the chat room for its tab already exists. That last test
// is what ends the adding: once the room is there, the add button and the contact sheet are no
// longer pursued. The pointer leads into the controller's own array and should not be kept.
const add_character_encounter* PlayBot::encounter_waiting() const {
    const o_dialogue_controller* dc = dialogue_controller();
    if (!dc || dc->add_character_active_encounter_index == noone)
        return nullptr;
    const int index = static_cast<int>(dc->add_character_active_encounter_index);
    if (index < 0 || index >= static_cast<int>(dc->add_character_encounters_array.size()))
        return nullptr;
    const add_character_encounter& e = dc->add_character_encounters_array[static_cast<std::size_t>(index)];
    return chat_room_find_by_name(e.new_tab) ? nullptr : &e;
}

// Chooses at most one gesture for the current view. The branches for pop-ups, adverts, cards,
// sheets and the board come first and return even when they found nothing to tap, so the bot waits
// there instead of reaching for the chat beneath.
void PlayBot::act() {
    const std::string& s = view_.screen;
    if (s == "pop-up") {
        if (confirm_purchase())
            return;
        if (const ProbeControl* button = view_.find("pop-up button")) {
            // The review request is answered No, as a player who plays on would.
            if (view_.pop_up_caption == language_interface_get_string("%ask_review_caption%")) {
                trace("review request answered No");
                ++report_.review_answers;
            }
            ++report_.pop_up_taps[button->text];
            tap(button->rect.centre_x(), button->rect.centre_y());
        }
        return;
    }
    if (s == "advert") {
        // Watched to its end, then closed; or, the first one, closed early when the run asks for it.
        const std::int64_t early = report_.adverts_closed_early == 0 ? options_.advert_close_after : -1;
        const bool due = view_.advert.finished ||
                         (early >= 0 && advert_shown_at_ >= 0 && view_.frame - advert_shown_at_ >= early);
        if (const ProbeControl* close = view_.find("advert close"); close && due)
            tap(close->rect.centre_x(), close->rect.centre_y());
        return;
    }
    if (s == "advert consent") {
        act_on_advert_consent();
        return;
    }
    if (s == "platform card") {
        // The cloud's sign-in: yes, as a player who keeps the game's progress.
        if (const ProbeControl* yes = view_.find("card first"))
            tap(yes->rect.centre_x(), yes->rect.centre_y());
        ++report_.platform_cards;
        return;
    }
    if (s == "disclaimer") {
        const ProbeControl& c = view_.controls.front();
        tap(c.rect.centre_x(), c.rect.centre_y());
        return;
    }
    if (s == "owner card") {
        if (const ProbeControl* card = view_.find("owner card"))
            tap(card->rect.centre_x(), card->rect.centre_y());
        return;
    }
    // Has to stand before the general sheet branch, which would answer the shop with the back key.
    if (s == "sheet" && host_.runtime().exists_kind<o_ui_menu_shop>()) {
        act_on_shop();
        return;
    }
    if (s == "board") {
        act_on_board();
        return;
    }
    if (s == "sheet") {
        // The add-contact sheet scans for the encounter's number by itself; its found row adds the chat.
        if (host_.runtime().exists_kind<o_ui_add_contact>() && encounter_waiting()) {
            if (const ProbeControl* row = view_.find("contact result")) {
                ++report_.contacts_added;
                tap(row->rect.centre_x(), row->rect.centre_y());
            }
            // With an encounter waiting the sheet stays open even when no result is listed yet;
            // going back here would break off the scan the bot is waiting for.
            return;
        }
        back();
        return;
    }
    // The three are tried in this order and the first that acts ends the turn, so a call or the
    // wheel goes before a gate, and all of them before ordinary chat handling. A second gesture in
    // the same look would replace the first before any of it was injected.
    if (act_on_calls() || act_on_wheel() || pass_gates())
        return;
    if (s == "chat") {
        act_on_chat();
    } else if (s == "chats") {
        act_on_chats_tab();
    } else if (s == "other tab" && !tap_ring()) {
        for (const ProbeControl& c : view_.controls)
            if (c.kind == "tab" && c.text == "0") {
                tap(c.rect.centre_x(), c.rect.centre_y());
                break;
            }
    }
}

// Runs one frame of bot and game, and returns false once the run is over. Input goes in before the
// step so that the game sees it in that very frame, and the view is taken only between gestures,
// so a half-made drag is never judged.
bool PlayBot::frame() {
    engine::Runtime& rt = host_.runtime();
    if (report_.finished || !report_.failure.empty())
        return false;
    if (gesture_) {
        engine::Input& in = host_.input();
        while (!gesture_->steps.empty() && gesture_->steps.front().offset <= rt.frame() - gesture_->start) {
            // Copied, not referenced, because the pop on the next line destroys the front element.
            // The loop injects every step that is due, so steps sharing an offset enter in the
            // same frame in their listed order.
            const Gesture::Step step = gesture_->steps.front();
            gesture_->steps.pop_front();
            using K = Gesture::Step::Kind;
            switch (step.kind) {
                case K::press:
                    in.press(step.x, step.y);
                    break;
                case K::move:
                    in.move(step.x, step.y);
                    break;
                case K::release:
                    in.release(step.x, step.y);
                    break;
                case K::key_down:
                    in.key_down(step.key);
                    break;
                case K::key_up:
                    in.key_up(step.key);
                    break;
            }
        }
        if (gesture_->steps.empty() && rt.frame() - gesture_->start > gesture_->settle)
            gesture_.reset();
    }
    // Not an else of the block above: a gesture that has just settled leaves the bot free to look
    // and act in this same frame.
    if (!gesture_) {
        const std::string screen_before = view_.screen;
        view_ = probe_look();
        // A new screen counts as progress and clears the idle state, so quiet time gathered on one
        // screen does not make the bot leave the next one too soon.
        if (view_.screen != screen_before) {
            last_progress_frame_ = view_.frame;
            idle_since_ = -1;
            ring_tried_ = false;
        }
        watch_feed();
        watch_epilogue();
        watch_extras();
        watch_cloud();
        if (view_.owner != owner_seen_) {
            // Zero stands for no owner seen yet, so the first owner is taken as the starting point
            // and not counted as a switch.
            if (owner_seen_ != 0)
                ++report_.owner_switches;
            owner_seen_ = view_.owner;
        }
        // This is reached only between gestures, so the check comes after the sending tap has
        // settled. The expected value is clamped like the game's own range: a change of +1 on a
        // reputation already at its maximum counts as applied when the value stays there.
        if (pending_reputation_ && rt.frame() - pending_reputation_->frame > 5) {
            ++report_.reputation_changes;
            const double after = reputation_get(pending_reputation_->character);
            const double expected = std::clamp(pending_reputation_->before + pending_reputation_->change,
                                               reputation_min, reputation_max);
            if (after == expected)
                ++report_.reputation_changes_seen;
            pending_reputation_.reset();
        }
        if (view_.screen == "credits") {
            report_.credits_opened = true;
            report_.finished = true;
            const o_dialogue_controller* dc = dialogue_controller();
            (void)dc;
            const std::array<const char*, 3> keys = {"sara_want_richard", "tell_about_kiss", "Tell_FBI"};
            for (std::size_t i = 0; i < 3; ++i)
                report_.ending_keys[i] = plot_key_is_true(plot_key_get(keys[i])) ? "true" : "false";
            const std::array<const char*, 3> outcomes = {"lost_jasmine", "derek_walks", "lost_bill"};
            for (std::size_t i = 0; i < outcomes.size(); ++i)
                report_.outcome_keys[i] = plot_key_is_true(plot_key_get(outcomes[i])) ? "true" : "false";
            report_.frames = rt.frame();
            return false;
        }
        // Worked out once, as soon as the plot is loaded, and ahead of act(), so that the choices
        // made from then on follow the way to the asked ending. An empty result means that ending
        // cannot be reached, and the run fails at once instead of playing on to another one.
        if (!picks_ready_ && options_.policy == PlayBotPolicy::ending && dialogue_controller() &&
            dialogue_controller()->plot_loaded) {
            ending_picks_ = playbot_ending_picks(options_.ending);
            picks_ready_ = true;
            if (ending_picks_.empty()) {
                fail("no way through the plot ends with " + playbot_ending_text(options_.ending));
                return false;
            }
        }
        if (!watch_level())
            return false;
        act();
    }
    // The number is taken before the step, so the decision to draw, the step and the file name all
    // speak of the same frame. With a period of 2000, pictures are taken of frames 2000, 4000 and
    // so on, the first as frame_0002000.png. Drawing has to be switched on before the step, or
    // there would be no picture to save after it.
    const std::int64_t drawn = rt.frame();
    const bool shot = options_.screenshot_period > 0 && drawn % options_.screenshot_period == 0 &&
                      !options_.screenshot_folder.empty() && host_.graphics();
    // The bot reads the screens' fields, not their pixels: only the frames it keeps a picture of draw.
    rt.set_draw_enabled(options_.draw_every_frame || shot || probe_frame_needs_drawing());
    if (!rt.step_frame()) {
        fail("the game quit");
        return false;
    }
    if (shot) {
        char name[64];
        std::snprintf(name, sizeof name, "frame_%07lld.png", static_cast<long long>(drawn));
        host_.graphics()->screenshot_save(
            (std::filesystem::path(options_.screenshot_folder) / name).string());
    }
    report_.frames = rt.frame();
    // A story wait counts as progress for up to wait_bound frames, and only then does the stuck
    // bound begin to run. With bounds of 1000 and 500, a wait first noticed at frame 200 holds the
    // mark until 1200, and the run fails at frame 1701 if nothing else happens.
    if (view_.answers.waits) {
        if (wait_since_ < 0)
            wait_since_ = rt.frame();
        if (rt.frame() - wait_since_ <= options_.wait_bound)
            last_progress_frame_ = rt.frame();
    } else {
        wait_since_ = -1;
    }
    if (rt.frame() - last_progress_frame_ > options_.stuck_bound) {
        view_ = probe_look();
        fail("nothing to do for " + std::to_string(options_.stuck_bound) + " frames");
        return false;
    }
    if (rt.frame() >= options_.frame_bound) {
        view_ = probe_look();
        fail("the story did not end within " + std::to_string(options_.frame_bound) + " frames");
        return false;
    }
    return true;
}

void PlayBot::watch_cloud() {
    // The cast gives null when another kind of cloud platform is installed, or none; the report
    // then shows the figures of a default CloudDeviceFigures. The figures are overwritten at each
    // look, so the report holds the latest ones, not a sum.
    const auto* device = dynamic_cast<const DeviceCloudPlatform*>(WorldSlot<CloudPlatform>::installed());
    const CloudDeviceFigures figures = device ? device->figures() : CloudDeviceFigures{};
    report_.cloud_signed_in = figures.signed_in;
    report_.cloud_uploads = figures.stores_confirmed;
    report_.cloud_version_stored = figures.version_stored;
    // A restart follows only a restore in the bot's runs: the version the synchronisation read.
    const std::int64_t restarts = host_.runtime().restarts();
    if (restarts != restarts_seen_) {
        // Adds the difference since the last look, so two restarts between looks are both counted.
        // A version of 0 or less is not taken over and leaves the last restored version in place.
        report_.restarts += static_cast<int>(restarts - restarts_seen_);
        restarts_seen_ = restarts;
        if (figures.version_read > 0)
            report_.cloud_version_restored = figures.version_read;
    }
}

// Leaves out the message texts, the placeholder texts and the pop-up taps, which only the JSON
// report carries. A new field of the report has to be added to both functions by hand.
std::string playbot_report_text(const PlayBotReport& r) {
    std::ostringstream out;
    out << "frames: " << r.frames << "\n";
    out << "messages delivered: " << r.delivered.size() << "\n";
    out << "answers sent: " << r.answers_sent << " (reputation changes " << r.reputation_changes_seen
        << " of " << r.reputation_changes << " applied)\n";
    out << "taps: " << r.taps << "\nswipes: " << r.swipes << "\nback presses: " << r.back_presses << "\n";
    out << "waits skipped: " << r.waits_skipped << "\nowner switches: " << r.owner_switches << "\n";
    out << "contacts added: " << r.contacts_added << "\n";
    out << "calls answered: " << r.calls_answered << ", calls placed: " << r.calls_placed << "\n";
    out << "levels started: " << r.levels_started << ", hacks: " << r.hacks << "\n";
    out << "levels played: " << r.levels_played << " (won " << r.levels_won << ", lost " << r.levels_lost
        << "), turns: " << r.turns << ", boosters used: " << r.boosters_used
        << ", tutorial paths: " << r.tutorial_paths << "\n";
    out << "coins spent: " << r.coins_spent << ", lives bought: " << r.lives_bought
        << ", lives waited for: " << r.lives_waited_for << "\n";
    out << "story map: shown " << r.story_map_shows << " times (" << r.story_map_frames << " frames)\n";
    out << "review requests: " << r.review_requests << " (answered No " << r.review_answers << ")\n";
    out << "advert consents: accepted " << r.consents_accepted << ", declined " << r.consents_declined << "\n";
    out << "adverts: asked " << r.adverts_asked << ", shown " << r.adverts_shown << ", paid " << r.adverts_watched
        << ", closed early " << r.adverts_closed_early
        << ", the lives row in its cooldown " << r.advert_rows_waiting << " times\n";
    out << "reward wheel: looked at " << r.wheel_visits << " times, turned " << r.wheel_turns << ", prize "
        << r.wheel_prize << "\n";
    out << "ending keys: sara_want_richard " << r.ending_keys[0] << ", tell_about_kiss " << r.ending_keys[1]
        << ", Tell_FBI " << r.ending_keys[2] << "; lost_jasmine " << r.outcome_keys[0] << ", derek_walks "
        << r.outcome_keys[1] << ", lost_bill " << r.outcome_keys[2] << "\n";
    out << "epilogue:\n";
    // Each line as the player read it, in the run's language, after its key.
    for (const std::string& line : r.epilogue_lines)
        out << "  " << line << " " << language_interface_get_string(line) << "\n";
    out << "cloud: " << (r.cloud_signed_in ? "signed in" : "not signed in") << ", " << r.cloud_uploads
        << " snapshots stored (newest version " << r.cloud_version_stored << "), version "
        << r.cloud_version_restored << " restored, restarts " << r.restarts << "\n";
    for (const std::string& move : r.moves)
        out << "move: " << move << "\n";
    if (!r.level_refused.empty())
        out << "level refused: " << r.level_refused << "\n";
    out << "credits opened: " << (r.credits_opened ? "yes" : "no") << "\n";
    if (!r.failure.empty())
        out << "FAILED: " << r.failure;
    return out.str();
}

std::string playbot_report_json(const PlayBotReport& r) {
    // Made as an array outright, and pop_ups below as an object, so that a run without entries
    // writes [] and {} where a default json value would write null.
    nlohmann::json delivered = nlohmann::json::array();
    for (const PlayBotDelivery& d : r.delivered)
        delivered.push_back({{"tab", d.tab}, {"id", d.id}, {"text", d.text}});
    nlohmann::json pop_ups = nlohmann::json::object();
    for (const auto& [name, count] : r.pop_up_taps)
        pop_ups[name] = count;
    const nlohmann::json out = {{"frames", r.frames},
                                {"delivered", delivered},
                                {"taps", r.taps},
                                {"swipes", r.swipes},
                                {"back_presses", r.back_presses},
                                {"waits_skipped", r.waits_skipped},
                                {"owner_switches", r.owner_switches},
                                {"contacts_added", r.contacts_added},
                                {"levels_started", r.levels_started},
                                {"hacks", r.hacks},
                                {"answers_sent", r.answers_sent},
                                {"reputation_changes", r.reputation_changes},
                                {"reputation_changes_seen", r.reputation_changes_seen},
                                {"pop_up_taps", pop_ups},
                                {"calls_answered", r.calls_answered},
                                {"calls_placed", r.calls_placed},
                                {"levels_played", r.levels_played},
                                {"levels_won", r.levels_won},
                                {"levels_lost", r.levels_lost},
                                {"turns", r.turns},
                                {"boosters_used", r.boosters_used},
                                {"tutorial_paths", r.tutorial_paths},
                                {"level_frames", r.level_frames},
                                {"coins_spent", r.coins_spent},
                                {"lives_bought", r.lives_bought},
                                {"lives_waited_for", r.lives_waited_for},
                                {"story_map_shows", r.story_map_shows},
                                {"story_map_frames", r.story_map_frames},
                                {"review_requests", r.review_requests},
                                {"review_answers", r.review_answers},
                                {"consents_accepted", r.consents_accepted},
                                {"consents_declined", r.consents_declined},
                                {"adverts_asked", r.adverts_asked},
                                {"adverts_shown", r.adverts_shown},
                                {"adverts_watched", r.adverts_watched},
                                {"adverts_closed_early", r.adverts_closed_early},
                                {"advert_rows_waiting", r.advert_rows_waiting},
                                {"wheel_visits", r.wheel_visits},
                                {"wheel_turns", r.wheel_turns},
                                {"wheel_prize", r.wheel_prize},
                                {"ending_keys", r.ending_keys},
                                {"outcome_keys", r.outcome_keys},
                                {"epilogue_lines", r.epilogue_lines},
                                {"epilogue", r.epilogue},
                                {"platform_cards", r.platform_cards},
                                {"cloud_signed_in", r.cloud_signed_in},
                                {"cloud_uploads", r.cloud_uploads},
                                {"cloud_version_stored", r.cloud_version_stored},
                                {"cloud_version_restored", r.cloud_version_restored},
                                {"restarts", r.restarts},
                                {"moves", r.moves},
                                {"level_refused", r.level_refused},
                                {"credits_opened", r.credits_opened},
                                {"finished", r.finished},
                                {"failure", r.failure},
                                {"placeholder_texts", r.placeholder_texts}};
    // Indents by one space. The library sorts the keys of an object by name, so the order of the
    // list above does not show in the output. The strings must be valid UTF-8, since dump throws
    // on any that are not.
    return out.dump(1);
}

}  // namespace tolvane
