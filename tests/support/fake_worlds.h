// Fakes of what the lower tier asks of the game (core/world.h). Each is in force from its construction
// to its destruction, after which the world it stood in for answers again.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/audio/music.h"
#include "core/audio/sound_table.h"
#include "core/dates.h"
#include "core/draw/ui_button.h"
#include "core/fade/owner_switch.h"
#include "core/player/player.h"
#include "core/world.h"
#include "engine/runtime/runtime.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"

namespace tolvane::testing {

template <class World>
class ScopedWorld : public World {
  public:
    ScopedWorld() : previous_(WorldSlot<World>::installed()) { WorldSlot<World>::set(this); }
    ~ScopedWorld() override { WorldSlot<World>::set(previous_); }
    ScopedWorld(const ScopedWorld&) = delete;
    ScopedWorld& operator=(const ScopedWorld&) = delete;

  private:
    World* previous_;
};

// The switch screen is a `Screen` made in the current runtime.
template <class Screen>
class FakeOwnerSwitchWorld : public ScopedWorld<OwnerSwitchWorld> {
  public:
    engine::Instance* menu_login_create(double depth) override {
        return engine::runtime().create<Screen>(0, 0, depth);
    }
};

// A push button of the fakes: its state and nothing else.
struct FakeButton : engine::Instance, UiButtonState {};

class FakeSoundTableWorld : public ScopedWorld<SoundTableWorld> {
  public:
    engine::InstanceId ui_button_create(double x, double y, const std::string& text) override {
        auto* button = engine::runtime().create<FakeButton>(x, y, 0);
        button->text = text;
        return button->id();
    }
};

class FakeMusicWorld : public ScopedWorld<MusicWorld> {
  public:
    int owner = 1;
    bool video = false;
    int chat_current_player_get() override { return owner; }
    bool photo_viewer_is_showing_video() override { return video; }
};

// Records every greeting of an unlocked booster: (type, newly unlocked).
class FakePlayerWorld : public ScopedWorld<PlayerWorld> {
  public:
    std::vector<std::pair<int, bool>> presented;
    void booster_unlock_present(int type, bool newly_unlocked) override {
        presented.emplace_back(type, newly_unlocked);
    }
};

// Plot nodes' own texts from a table; the photo languages asked for, in order.
class FakeLanguageWorld : public ScopedWorld<LanguageWorld> {
  public:
    std::map<std::pair<std::string, double>, std::string> node_texts;
    std::vector<std::string> photo_codes;
    std::optional<std::string> plot_node_text(std::string_view tab_name, double node_id) override {
        const auto found = node_texts.find({std::string(tab_name), node_id});
        if (found == node_texts.end())
            return std::nullopt;
        return found->second;
    }
    void photo_lang_init(const std::string& code) override { photo_codes.push_back(code); }
};

// The date texts look their names up in the localisation, as in the game.
class LocalisedDatesWorld : public ScopedWorld<DatesWorld> {
  public:
    std::string interface_string(std::string_view key) override { return language_interface_get_string(key); }
};

}  // namespace tolvane::testing
