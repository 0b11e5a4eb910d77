#include "app/game_host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/file_store.h"
#include "engine/data/files.h"
#include "engine/gfx/gfx_demo.h"
#include "game/startup/intro.h"
#include "shell/shell_globals.h"
#ifdef TOLVANE_DEVELOPER_BUILD
#include "tools/level_editor/level_editor.h"
#endif

namespace tolvane {
namespace {

// The demo room's one object: the drawing layer's demo scene, drawn in the GUI pass.
class DemoScene : public engine::Instance {
  public:
    void on_draw_gui() override {
        demo_.draw(engine::graphics(), engine::runtime().gui_width, engine::runtime().gui_height,
                   static_cast<int>(engine::runtime().frame()));
    }
    void on_destroy() override { demo_.free(engine::graphics()); }

  private:
    engine::GfxDemo demo_;
};

}  // namespace

GameHost::GameHost(const HostOptions& options) {
    engine::WindowConfig config;
    config.vsync = !options.headless;
    window_ = engine::Window::open(config, &error_);
    if (!window_) {
        error_ = "cannot open the game window: " + error_;
        return;
    }
    error_.clear();
    graphics_ = std::make_unique<engine::Graphics>(window_.get());
    // A still picture is not drawn again 60 times a second; headless runs draw every frame.
    graphics_->set_skip_unchanged_frames(!options.headless);
    runtime_.set_renderer(graphics_.get());
    input_ = std::make_unique<engine::Input>(runtime_);
    pump_hook_ = runtime_.add_hook(engine::FrameStage::frame_begin,
                                   [this] { input_->pump_sdl_events(window_->sdl()); });
    // Minimised, the window's events are still read: they bring the game back.
    suspended_pump_hook_ = runtime_.add_hook(engine::FrameStage::while_suspended,
                                             [this] { input_->pump_sdl_events(window_->sdl()); });
    tweener_ = std::make_unique<engine::Tweener>(runtime_);
    wiring_ = std::make_unique<GameWiring>(*window_);
    audio_ = std::make_unique<engine::Audio>();
    audio_->attach(runtime_);
    video_ = std::make_unique<engine::VideoPlayer>();
    video_->set_audio(audio_.get());
    video_->attach(runtime_);
    video_screen_ = std::make_unique<engine::VideoScreen>(*video_);
    video_screen_->attach(runtime_);
    prompt_overlay_ = std::make_unique<PromptOverlay>(*input_);
    prompt_overlay_->attach(runtime_);
    http_ = std::make_unique<engine::HttpClient>(runtime_);
}

GameHost::~GameHost() {
    // Instances go first: their destroy events may still free sprites, sounds and surfaces.
    for (engine::Instance* instance : runtime_.all<engine::Instance>())
        runtime_.destroy(instance);
    if (flush_hook_) {
        runtime_.remove_hook(flush_hook_);
        runtime_.remove_hook(suspend_flush_hook_);
        file_store_coalesce_writes(false);
    }
    wiring_.reset();
    http_.reset();
    if (prompt_overlay_)
        prompt_overlay_->detach();
    prompt_overlay_.reset();
    if (video_screen_)
        video_screen_->detach();
    video_screen_.reset();
    if (video_)
        video_->detach();
    video_.reset();
    if (audio_)
        audio_->detach();
    audio_.reset();
    if (pump_hook_) {
        runtime_.remove_hook(pump_hook_);
        runtime_.remove_hook(suspended_pump_hook_);
    }
    input_.reset();
    runtime_.set_renderer(nullptr);
    graphics_.reset();
    window_.reset();
}

void GameHost::start_game() {
    // Saves written in a frame go to disk once, handed to the writer thread at its end (and waited for on
    // exit, on a suspend and at a level's end).
    file_store_coalesce_writes(true);
    flush_hook_ = runtime_.add_hook(engine::FrameStage::frame_end, [] { file_store_end_frame(); });
    // A suspended game may be ended without a word: its saves are on disk before it goes.
    suspend_flush_hook_ = runtime_.add_hook(engine::FrameStage::on_suspend, [] { file_store_flush(); });
    const engine::RoomId game =
        runtime_.room_add("game", [](engine::Runtime& rt) { rt.create<o_intro_controller>(0, 0, 0); });
    runtime_.room_add("level_editor", nullptr);  // only start_level_editor enters it
    // A restart starts from the globals of a fresh run.
    runtime_.set_restart_hook([] {
        file_store_flush();
        globals_reset_all();
    });
    runtime_.room_goto(game);
}

bool GameHost::start_level_editor() {
#ifdef TOLVANE_DEVELOPER_BUILD
    // The editor's files (its levels, the wallet a test play spends) stay apart from the game's.
    const std::filesystem::path area = engine::files_save_dir() / "level_editor";
    std::error_code ignored;
    std::filesystem::create_directories(area, ignored);
    setenv("TOLVANE_SAVE_DIR", area.string().c_str(), 1);
    file_store_start();
    // The editor's room first, so a restart comes back to it.
    const engine::RoomId editor = runtime_.room_add(
        "level_editor", [](engine::Runtime& rt) { rt.create<o_dots_level_editor>(0, 0, 0); });
    runtime_.room_add("game", [](engine::Runtime& rt) { rt.create<o_intro_controller>(0, 0, 0); });
    runtime_.set_restart_hook(globals_reset_all);
    runtime_.room_goto(editor);
    return true;
#else
    std::fprintf(stderr, "tolvane: --level-editor needs a developer build (cmake -DTOLVANE_DEVELOPER=ON)\n");
    return false;
#endif
}

void GameHost::start_demo() {
    const engine::RoomId demo =
        runtime_.room_add("demo", [](engine::Runtime& rt) { rt.create<DemoScene>(0, 0, 0); });
    runtime_.room_goto(demo);
}

}  // namespace tolvane
