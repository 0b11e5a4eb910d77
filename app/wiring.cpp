#include "app/wiring.h"

#include "core/audio/music.h"
#include "core/audio/sound_table.h"
#include "core/clock/time_controller.h"
#include "core/dates.h"
#include "core/fade/owner_switch.h"
#include "core/player/player.h"
#include "core/view/adaptive_view.h"
#include "engine/runtime/runtime.h"
#include "game/debug/time_debug_panel.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/plot_graph.h"
#include "puzzle/sprite_settings.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

class GameDatesWorld : public DatesWorld {
  public:
    std::string interface_string(std::string_view key) override { return language_interface_get_string(key); }
};

class GameMusicWorld : public MusicWorld {
  public:
    int chat_current_player_get() override { return tolvane::chat_current_player_get(); }
    bool photo_viewer_is_showing_video() override {
        const auto* viewer = engine::runtime().first<o_ui_photo_controller>();
        return viewer && viewer->is_showed && viewer->is_video;
    }
};

class GameOwnerSwitchWorld : public OwnerSwitchWorld {
  public:
    engine::Instance* menu_login_create(double depth) override {
        return engine::runtime().create<o_menu_login>(0, 0, depth);
    }
};

class GameSoundTableWorld : public SoundTableWorld {
  public:
    engine::InstanceId ui_button_create(double x, double y, const std::string& text) override {
        return tolvane::ui_button_create(x, y, text);
    }
};

class GameAdaptiveViewWorld : public AdaptiveViewWorld {
  public:
    explicit GameAdaptiveViewWorld(engine::Window& window) : window_(window) {}
    // The view simulates a phone's screen; the window takes its shape.
    void window_resize(int width, int height) override { window_.set_size(width, height); }

  private:
    engine::Window& window_;
};

class GameLanguageWorld : public LanguageWorld {
  public:
    std::optional<std::string> plot_node_text(std::string_view tab_name, double node_id) override {
        const plot_node* node = message_get_by_id(tab_name, node_id);
        if (!node || !node->text)
            return std::nullopt;
        return *node->text;
    }
    void photo_lang_init(const std::string& code) override { tolvane::photo_lang_init(code); }
};

// A booster the player has just been given is greeted with its pop-up; the board's own greeting is
// the puzzle's.
class GamePlayerWorld : public PlayerWorld {
  public:
    void booster_unlock_present(int type, bool) override { ui_booster_unlock_pop_up(type); }
};

// The clock pauses the lives' restore while a level is played: the puzzle knows when that is.
class GamePuzzleTimeControllerWorld : public TimeControllerWorld {
  public:
    bool is_in_mini_game() override { return tolvane::is_in_mini_game(); }
};

}  // namespace

struct GameWiring::Worlds {
    explicit Worlds(engine::Window& window) : view(window) {}
    GameDatesWorld dates;
    GameMusicWorld music;
    GameOwnerSwitchWorld owner_switch;
    GameSoundTableWorld sound_table;
    GameAdaptiveViewWorld view;
    GameLanguageWorld language;
    GameTimeDebugPanelWorld time_debug_panel;
    GamePuzzleTimeControllerWorld clock;
    GamePlayerWorld player;
};

GameWiring::GameWiring(engine::Window& window) : worlds_(std::make_unique<Worlds>(window)) {
    WorldSlot<DatesWorld>::set(&worlds_->dates);
    WorldSlot<MusicWorld>::set(&worlds_->music);
    WorldSlot<OwnerSwitchWorld>::set(&worlds_->owner_switch);
    WorldSlot<SoundTableWorld>::set(&worlds_->sound_table);
    WorldSlot<AdaptiveViewWorld>::set(&worlds_->view);
    WorldSlot<LanguageWorld>::set(&worlds_->language);
    WorldSlot<TimeDebugPanelWorld>::set(&worlds_->time_debug_panel);
    WorldSlot<TimeControllerWorld>::set(&worlds_->clock);
    WorldSlot<PlayerWorld>::set(&worlds_->player);
}

GameWiring::~GameWiring() {
    WorldSlot<DatesWorld>::set(nullptr);
    WorldSlot<MusicWorld>::set(nullptr);
    WorldSlot<OwnerSwitchWorld>::set(nullptr);
    WorldSlot<SoundTableWorld>::set(nullptr);
    WorldSlot<AdaptiveViewWorld>::set(nullptr);
    WorldSlot<LanguageWorld>::set(nullptr);
    WorldSlot<TimeDebugPanelWorld>::set(nullptr);
    WorldSlot<TimeControllerWorld>::set(nullptr);
    WorldSlot<PlayerWorld>::set(nullptr);
}

}  // namespace tolvane
