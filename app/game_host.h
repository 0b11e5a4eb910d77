// Everything the game runs on, made and unmade in one order: the frame loop, the window and its
// drawing layer, input, tweens, sound, the video player and HTTP. The game and the headless runner both
// stand on it, so a headless run is the real game with another window.
#pragma once

#include <memory>
#include <string>

#include "app/prompt_overlay.h"
#include "app/wiring.h"
#include "engine/audio/audio.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/platform/http.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "engine/video/video_player.h"
#include "engine/video/video_screen.h"

namespace tolvane {

struct HostOptions {
    bool headless = false;  // offscreen window, no pacing (the caller sets SDL_VIDEODRIVER)
};

class GameHost {
  public:
    // Opens the window and every service. On failure `ok()` is false and `error()` says why.
    explicit GameHost(const HostOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    engine::Runtime& runtime() { return runtime_; }
    engine::Graphics* graphics() { return graphics_.get(); }
    engine::Input& input() { return *input_; }
    engine::Window& window() { return *window_; }

    // Registers the rooms ("game" first, so a restart comes back to it) and enters the game room.
    void start_game();
    // Registers the rooms and enters the level editor's, with the save area moved to its own folder
    // "level_editor/" inside the save area. False, with a line on stderr, in a build without the editor.
    bool start_level_editor();
    // Registers and enters a room that shows the drawing layer's demo scene.
    void start_demo();

  private:
    engine::Runtime runtime_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Graphics> graphics_;
    std::unique_ptr<engine::Input> input_;
    std::unique_ptr<engine::Tweener> tweener_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::VideoPlayer> video_;
    std::unique_ptr<engine::VideoScreen> video_screen_;
    std::unique_ptr<PromptOverlay> prompt_overlay_;
    std::unique_ptr<engine::HttpClient> http_;
    std::unique_ptr<GameWiring> wiring_;
    engine::Runtime::HookId pump_hook_ = 0;
    engine::Runtime::HookId suspended_pump_hook_ = 0;
    engine::Runtime::HookId flush_hook_ = 0;
    engine::Runtime::HookId suspend_flush_hook_ = 0;
    std::string error_;
};

}  // namespace tolvane
