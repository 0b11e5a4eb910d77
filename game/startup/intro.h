// Start-up: the intro controller, the first instance of the game, and the step that ends the intro.
//
// `o_intro_controller` prepares the display, the view, the language, sound and vibration, creates the
// screen-level controllers, loads the first screens' textures a few a frame from the second frame on
// (so the first frame is drawn at once; all are loaded before the disclaimer takes a tap and before
// the game starts), then compiles the shaders and puts the language's letters of every font into the
// atlas, one a frame, then has the music and then the sounds (a few a frame) decoded on worker threads, and
// runs three stages: the disclaimer (first launch only; a tap after 90 frames passes it), the intro video
// (phones only), and a 60-frame fade to black into `intro_start_game`, which creates the dialogue controller.
//
// Nothing holds the intro for good: a video that fails goes on at once, one that never reports its end
// goes on after its own length, and a fade that is refused because another runs is asked for again
// in the next frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/draw/justify.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"
#include "shell/pop_up_window.h"

namespace tolvane {

class o_intro_controller : public engine::Instance, public ModalGateScreen {
  public:
    static constexpr int alarm_tap_lock = 0;
    static constexpr int alarm_video_limit = 1;
    static constexpr int user_event_stage = 3;
    static constexpr int tap_lock_frames = 90;
    static constexpr int prefetch_per_frame = 4;
    // Sounds handed to the decoding workers a frame once the intro is warm (starting a worker costs).
    static constexpr int sounds_prepared_per_frame = 4;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_alarm(int index) override;
    void on_user_event(int number) override;
    void on_async(const engine::AsyncEvent& event) override;

    // -4 before the first decision; 0 disclaimer, 1 intro video, 2 fade to the game.
    int stage = -4;
    bool is_pass_disclaimer = false;
    engine::FontId disclaimer_font = -4;
    JustifyWords disclaimer_text;
    // image_alpha is the disclaimer's opacity, image_yscale the black cover's.

    // The fade into the game was accepted; until then stage 2 asks again every frame.
    bool is_fade_started = false;

    // Loads up to `most` more of the first screens' textures (all with -1); true when none is left.
    bool prefetch(int most);
    // One more shader and one more font warmed, once the textures are loaded.
    void warm_up();

  private:
    void prepare_music();
    void prepare_sounds(int most);
    void stage_video();
    void video_done();
    engine::TweenId disclaimer_fade_ = engine::no_tween;
    std::size_t prefetched_groups_ = 0;
    std::u32string warm_letters_;
    std::vector<std::string> sounds_to_prepare_;
    bool warmed_ = false;
    bool first_step_ = true;
};

// The letters a font is warmed with: printable ASCII and every code point of the interface texts of
// the language.
std::u32string intro_warm_letters(std::string_view language_code);

// The texture groups of the first screens, which the intro loads (logging "Texture Group Prefetch" and
// each group at its creation).
inline constexpr const char* intro_texture_groups[] = {"Default", "chat", "game", "menu_chat_rooms"};

// Ends the intro: destroys the intro controller, creates the dialogue controller, reads the special
// offer and promo shop from "special" and, on a first launch, opens owner 2's switch screen.
void intro_start_game();

// The language step of start-up. On a first launch: the device's language is set and its position is
// saved as "language" in the settings (with "is_gdpr_allowed" false for "ru"). Later: the saved
// position is applied with settings_apply_language. Returns the code in force.
std::string language_apply_at_start(bool is_first_launch);

// The intro video for a language: "video_intro_CODE" where data/video has one (its line under the
// title is in that language), else the English "video_intro".
std::string intro_video_name(std::string_view language_code);

// Registers the start-up's scripts ("intro_start_game"); the intro's creation does it too.
void intro_scripts_register();

}  // namespace tolvane
