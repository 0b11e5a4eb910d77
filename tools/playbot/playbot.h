// The player bot: plays the real game headless through its screens, as a player does.
//
// Each frame it looks at what the live screens offer (probe.h), picks what a player would do next and
// injects it as real input (press, move and release at port pixels, the back key), then steps one
// frame. It never calls a story function and never writes a save: every gate, a level's board
// included, is passed through its screen.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/playbot/probe.h"

namespace tolvane {

class GameHost;
struct add_character_encounter;

// How the bot picks between two answers.
enum class PlayBotPolicy { first, second, seeded, ending };

struct PlayBotOptions {
    PlayBotPolicy policy = PlayBotPolicy::first;
    // With the ending policy: the wanted values of the three epilogue keys.
    std::array<bool, 3> ending = {true, true, true};
    std::string language = "en";
    unsigned long long seed = 1;
    std::string save_folder;
    // The run fails once this many frames have run without the game's end.
    std::int64_t frame_bound = 600000;
    // A control the bot waits for that does not come within this many frames fails the run.
    std::int64_t stuck_bound = 30000;
    // A real-time wait in the open chat is waited out, as a player would, for up to this many frames
    // (an hour of the run's clock): a run started again after a kill may find one that began later on
    // the clock than its own start.
    std::int64_t wait_bound = 216000;
    // Screenshots every this many frames (0: none) into this folder as frame_NNNNNNN.png.
    std::int64_t screenshot_period = 0;
    std::string screenshot_folder;
    // Draw every frame, not only those a screenshot is taken of.
    bool draw_every_frame = false;
    // Each action and the screen it acted on, to standard error.
    bool trace = false;
    // The advert consent accepted or declined; the run's first rewarded advert closed this many frames
    // after it came up (-1: at "Reward earned"), the later ones at their end.
    bool advert_consent = true;
    std::int64_t advert_close_after = -1;
    // "NAME.SUB": the run plays that one level, started as the level tab starts it, and ends with its
    // board's end (won or lost) instead of the credits. The watchdog then fails a board whose turn has
    // not come back to idle for `stage_bound` frames, or that sits idle offering no move for
    // `no_move_bound`; a level the game refuses to open fails the run.
    std::string level;
    std::int64_t stage_bound = 1200;
    std::int64_t no_move_bound = 600;
};

// One message that landed in the open chat's feed while the bot watched.
struct PlayBotDelivery {
    std::string tab;
    double id = 0;  // full id, part in the hundredths
    std::string text;
};

struct PlayBotReport {
    std::int64_t frames = 0;
    std::vector<PlayBotDelivery> delivered;
    int taps = 0;
    int swipes = 0;
    int back_presses = 0;
    int waits_skipped = 0;
    int owner_switches = 0;
    int contacts_added = 0;
    int answers_sent = 0;
    // Answers that carried a reputation change, and those whose change the partner's reputation shows.
    int reputation_changes = 0;
    int reputation_changes_seen = 0;
    // Pop-up buttons tapped, by their text.
    std::map<std::string, int> pop_up_taps;
    // Calls answered on the ringing screen and placed from the calls tab's dial pad.
    int calls_answered = 0;
    int calls_placed = 0;
    // Lists hacked and levels started through the level tab.
    int hacks = 0;
    int levels_started = 0;
    // The boards played: levels whose board came up, how they ended, the chains and contours dragged
    // and the boosters fired.
    int levels_played = 0;
    int levels_won = 0;
    int levels_lost = 0;
    int turns = 0;
    int boosters_used = 0;
    // Chains played along a tutorial step's highlighted path.
    int tutorial_paths = 0;
    // Each board's frames: from its coming up to its end (-1 while it runs).
    std::vector<std::pair<std::int64_t, std::int64_t>> level_frames;
    // Lives bought in the shop and the coins they cost; lives waited for with no coins to buy one.
    int coins_spent = 0;
    int lives_bought = 0;
    int lives_waited_for = 0;
    // The screens met once: the story map's panel (times it came up, frames it showed), the review
    // request (the windows shown, and those the bot answered No), the advert consent (accepted or declined), the rewarded adverts: those the
    // network was asked for, those that came up, those closed after "Reward earned" (the only end that
    // pays) and those closed before it, and the reward tab's visits, the wheel's turns and the prize it stopped on
    // (-1: none).
    int story_map_shows = 0;
    std::int64_t story_map_frames = 0;
    int review_requests = 0;
    int review_answers = 0;
    int consents_accepted = 0;
    int consents_declined = 0;
    int adverts_asked = 0;
    int adverts_shown = 0;
    int adverts_watched = 0;
    int adverts_closed_early = 0;
    int advert_rows_waiting = 0;  // the lives shop opened for its advert while the row counted down
    int wheel_visits = 0;
    int wheel_turns = 0;
    int wheel_prize = -1;
    std::array<std::string, 3> ending_keys;   // as the plot keys hold them at the end
    std::array<std::string, 3> outcome_keys;  // lost_jasmine, derek_walks and lost_bill, likewise
    std::vector<std::string> epilogue_lines;  // the interface keys, in the order shown
    std::vector<std::string> epilogue;        // the epilogue's keys as it holds them
    // The platform's cards tapped, and the cloud as the simulated phone saw it: an account held, the
    // snapshots the service confirmed and its newest version, the version a restore took (0: none)
    // and the game's restarts.
    int platform_cards = 0;
    bool cloud_signed_in = false;
    int cloud_uploads = 0;
    long long cloud_version_stored = 0;
    long long cloud_version_restored = 0;
    int restarts = 0;
    // With a level of its own: the board's moves as dragged, one line each ("x,y x,y ..."), and the
    // pop-up text of a refused level.
    std::vector<std::string> moves;
    std::string level_refused;
    bool credits_opened = false;
    bool finished = false;  // the credits opened
    std::string failure;    // empty unless the run failed
    // Texts drawn that look like a placeholder ("%key%", "~$#ERROR#$~").
    std::vector<std::string> placeholder_texts;
};

class PlayBot {
  public:
    // The host must have started the game (GameHost::start_game) and outlive the bot.
    explicit PlayBot(GameHost& host, PlayBotOptions options);
    ~PlayBot();
    PlayBot(const PlayBot&) = delete;
    PlayBot& operator=(const PlayBot&) = delete;

    // Looks, acts and steps one frame; false once the run ended (credits opened) or failed.
    bool frame();
    const PlayBotReport& report() const { return report_; }
    // The screen as the probe saw it last.
    const ProbeView& view() const { return view_; }

  private:
    struct Gesture;
    void watch_feed();
    void note_placeholder(const std::string& what);
    void watch_epilogue();
    void act();
    bool act_on_chat();
    bool act_on_chats_tab();
    bool tap_ring();
    const add_character_encounter* encounter_waiting() const;
    bool pass_gates();
    // The call screens and the dial pad (call_passes.cpp); true when it acted or waits on a call.
    bool act_on_calls();
    // The reward tab's wheel, turned once for a rewarded advert, and the consent and the advert it
    // brings (extra_passes.cpp); true when it acted or waits on them.
    bool act_on_wheel();
    void act_on_advert_consent();
    void watch_extras();
    void watch_cloud();
    // The level tab's stars, through its screens, and the board played (star_pass.cpp).
    bool pass_level_tab();
    void act_on_board();
    // The one level's end, its refusal and the watchdog (star_pass.cpp); false once the run is over.
    bool watch_level();
    // The shop panel: lives bought when the bot is out of them, else closed; a confirmation of its own.
    void act_on_shop();
    bool confirm_purchase();
    bool wants_lives() const;
    void drag(const std::vector<std::pair<double, double>>& points);
    void tap(double gui_x, double gui_y);
    void swipe(double from_x, double from_y, double to_x, double to_y, int frames);
    void back();
    void fail(const std::string& why);
    void trace(const std::string& what);
    std::size_t choose(const ProbeAnswers& answers);

    GameHost& host_;
    PlayBotOptions options_;
    PlayBotReport report_;
    ProbeView view_;
    std::unique_ptr<Gesture> gesture_;
    std::int64_t last_progress_frame_ = 0;
    std::int64_t wait_since_ = -1;
    std::int64_t idle_since_ = -1;
    std::uint64_t draw_state_ = 0;
    // The ending policy's picks: (tab, answer node id) to take where offered.
    std::set<std::pair<std::string, std::int64_t>> ending_picks_;
    bool picks_ready_ = false;
    // The open chat's feed as last seen.
    std::int64_t watched_chat_ = -4;
    std::set<std::pair<std::string, std::string>> seen_messages_;
    std::size_t feed_seen_ = 0;
    int epilogue_index_ = -1;
    int owner_seen_ = 0;
    // A sent answer's reputation change, looked at once the send has been applied.
    struct PendingReputation {
        std::string character;
        double before = 0;
        int change = 0;
        std::int64_t frame = 0;
    };
    std::optional<PendingReputation> pending_reputation_;
    std::int64_t last_ring_tap_ = -1000;
    bool ring_tried_ = false;
    int idle_row_ = 0;
    // The level whose board is being played, whether its end was counted, and the cell a selected
    // booster is to be fired on.
    std::int64_t board_level_ = -4;
    bool board_end_counted_ = false;
    std::optional<std::pair<int, std::pair<int, int>>> booster_target_;
    // A booster tapped onto its cell and its count before; a booster the board refused this level.
    std::optional<std::pair<int, double>> booster_fired_;
    bool booster_refused_ = false;
    // With a level of its own: since when the turn has been away from idle, or idle without a move.
    std::int64_t stage_since_ = -1;
    std::int64_t no_move_since_ = -1;
    // A lives purchase tapped in the shop, waiting for its confirmation and then for the lives.
    bool buying_lives_ = false;
    std::optional<std::pair<double, double>> bought_from_;  // lives and coins before it
    bool waiting_for_life_ = false;
    // Taps on the level tab's offer button, by offer, and the frame of the last.
    std::map<int, int> offer_tries_;
    std::int64_t offer_tapped_at_ = -100000;
    // The wheel's errand: whether it is over, the frame it began and whether the wheel paid; whether
    // the map's panel and an advert were on the screen at the last look, and the advert's countdown.
    // The lives shop opened once for its advert row, and the row still to be tapped.
    bool life_advert_asked_ = false;
    bool wants_life_advert_ = false;
    bool wheel_done_ = false;
    bool wheel_seen_ = false;
    std::int64_t wheel_since_ = -1;
    bool wheel_paid_ = false;
    bool map_was_shown_ = false;
    std::set<std::int64_t> review_windows_;
    bool advert_was_shown_ = false;
    int advert_frames_left_ = 0;
    std::int64_t restarts_seen_ = 0;
    std::int64_t advert_shown_at_ = -1;
};

// The answer node ids to take, per tab, so that the story ends with the three epilogue keys at these
// values (sara_want_richard, tell_about_kiss, Tell_FBI); empty when no path reaches that end. Walks
// the loaded plot as the story plays it: plot-key tests follow the keys set on the way, reputation
// tests may go either way.
std::set<std::pair<std::string, std::int64_t>> playbot_ending_picks(const std::array<bool, 3>& ending);

// "T", "F" for each key, as in "TFT".
std::string playbot_ending_text(const std::array<bool, 3>& ending);
std::optional<std::array<bool, 3>> playbot_ending_parse(const std::string& text);

// The report as lines of text, and as a JSON object for checks.
std::string playbot_report_text(const PlayBotReport& report);
std::string playbot_report_json(const PlayBotReport& report);

}  // namespace tolvane
