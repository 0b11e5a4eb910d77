/*
 * Connects the world interfaces, through which the game's modules ask for things they do not own,
 * to the screens, globals and functions that answer. The adapters keep no game state: they look an
 * instance up in the runtime when called, because screens come and go, and mostly do nothing or
 * return an empty answer when it is absent. WorldSlot holds a bare pointer to the world in force,
 * so the wiring objects own the adapters and must live as long as the slots point at them.
 * StoryWiring puts back the worlds it replaced, while GameWiring, which contains a StoryWiring,
 * sets its own slots to null.
 */
#include "app/wiring.h"

#include "core/audio/music.h"
#include "core/audio/sound_table.h"
#include "core/clock/time_controller.h"
#include "core/dates.h"
#include "core/fade/owner_switch.h"
#include "core/player/player.h"
#include "core/view/adaptive_view.h"
#include "core/world.h"
#include "engine/runtime/runtime.h"
#include "game/debug/time_debug_panel.h"
#include "game/startup/intro.h"
#include "game/startup/story_start.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "messenger/characters.h"
#include "messenger/chat_opening.h"
#include "messenger/chat_saves.h"
#include "messenger/messenger.h"
#include "messenger/photo_catalogue.h"
#include "narrative/chat_message.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"
#include "narrative/plot_graph.h"
#include "narrative/story_worlds.h"
#include "phone/calls.h"
#include "phone/story_map.h"
#include "progression/level_lists.h"
#include "progression/progression_globals.h"
#include "progression/shop_store_screen.h"
#include "progression/special_offers.h"
#include "puzzle/dots_core.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"
#include "services/ads_controller.h"
#include "services/cloud_device.h"
#include "services/deeplinks.h"
#include "services/notifications.h"
#include "services/platform_services.h"
#include "services/social_login.h"
#include "shell/notifications.h"
#include "shell/pop_up_painters.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/settings_sound.h"
#include "shell/settings_tab.h"
#include "shell/shell.h"
#include "shell/tab_bar.h"
#include "story_text/story_text_parts.h"

namespace tolvane {
namespace {

class GameDatesWorld : public DatesWorld {
  public:
    std::string interface_string(std::string_view key) override { return language_interface_get_string(key); }
};

class GameMusicWorld : public MusicWorld {
  public:
    // The tolvane:: prefix matters here and in the other forwards that share a name with their
    // target: without it the lookup finds this member first, and the call would recurse without
    // end.
    int chat_current_player_get() override { return tolvane::chat_current_player_get(); }
    bool photo_viewer_is_showing_video() override {
        const auto* viewer = engine::runtime().first<o_ui_photo_controller>();
        // No viewer counts as no video. A viewer that exists but is not showed does not count
        // either, even if is_video is still set from its content.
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

// The one adapter in this group that needs something from outside, the window, so it cannot be
// default-constructed like the rest.
class GameAdaptiveViewWorld : public AdaptiveViewWorld {
  public:
    explicit GameAdaptiveViewWorld(engine::Window& window) : window_(window) {}
    // The view simulates a phone's screen; the window takes its shape.
    void window_resize(int width, int height) override { window_.set_size(width, height); }

  private:
    // Held by reference, so the window passed to GameWiring has to outlive the wiring.
    engine::Window& window_;
};

class GameLanguageWorld : public LanguageWorld {
  public:
    std::optional<std::string> plot_node_text(std::string_view tab_name, double node_id) override {
        // An unknown node and a node without text give the same nullopt, so the caller cannot tell
        // them apart. A text that is present but empty is still returned as a text.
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

// The story engine's worlds: each forwards to the screen that owns the answer.

class GameChatMessageWorld : public ChatMessageWorld {
  public:
    std::optional<chat_message_layout> open_chat_layout() override { return chat_message_list_layout(); }
    std::optional<std::string> open_chat_tab() override { return chat_message_list_tab_name(); }
    int character_avatar(const std::string& name) override { return characters_get_avatar(name); }
    double photo_aspect_ratio(const std::string& name, bool is_video) override {
        return photo_get_aspect_ratio(name, is_video);
    }
};

class GameStoryStartWorld : public StoryStartWorld {
  public:
    std::optional<unsigned long long> random_seed() override { return puzzle_random_seed; }
    Value saved_pending_chat() override { return chat_pending_chat_read(); }
    int saved_current_player() override { return chat_current_player_read(); }
    void subsystems_init() override { game_subsystems_init(); }
    void scripts_register() override { game_scripts_register(); }
    void controllers_create() override { game_controllers_create(); }
    void subsystems_release() override { game_subsystems_release(); }
    void photos_release() override { photo_clean_memory(); }
};

class GameChatDeliveryWorld : public ChatDeliveryWorld {
  public:
    bool chat_is_shown() override {
        // Both parts of the chat, answers and message list, have to exist, and neither a showed
        // photo nor a running transition may be in the way. An open chat under a photo therefore
        // reports false.
        return chat_answers() && chat_message_list() && !is_ui_photo_showed() &&
               !is_ui_transition_in_progress();
    }
    void answers_wait_set(bool waits) override {
        // Without an answers panel the request is dropped and not remembered; a panel created
        // later starts with its own value.
        if (o_chat_answers* answers = chat_answers())
            answers->is_wait_answer = waits;
    }
    // Tells whether a message can be pushed right now, which is a narrower question than
    // chat_is_shown(): it looks at the state of the list and the answers and ignores photos and
    // transitions.
    bool chat_takes_message() override {
        const o_chat_answers* answers = chat_answers();
        const o_chat_message_list* list = chat_message_list();
        // The null checks come first because the flags are read through those pointers. One of the
        // three flags is enough to hold the message back: pushing not allowed, an answer just
        // sent, or a file still loading.
        return answers && list && list->is_allow_to_push_message && !answers->is_message_was_sended &&
               !list->is_file_loading;
    }
    void message_typing(chat_message_record record) override { chat_message_typing(record); }
};

class GameOpenChatWorld : public OpenChatWorld {
  public:
    std::optional<std::string> tab() override {
        // A missing list means no open chat, hence nullopt and not an empty name.
        if (const o_chat_message_list* list = chat_message_list())
            return list->current_tab_name;
        return std::nullopt;
    }
    void track_set(double track) override { chat_set_track(track); }
    void answers_offer(std::vector<chat_message_record> answers) override {
        chat_answers_new_answers(std::move(answers));
    }
    void save() override { chat_save(); }
    void last_message_stamp_set() override {
        o_chat_message_list* list = chat_message_list();
        const o_chat_message* last = nrs_last_message();
        // The stamp is the ID of the last message. With no list or no message yet, nothing is
        // written and the earlier stamp stands.
        if (list && last)
            list->last_message_stamp = last->ID;
    }
};

class GameChatRoomsWorld : public ChatRoomsWorld {
  public:
    void room_add(const std::string& tab, double id, bool banner) override { chat_room_add(tab, id, banner); }
    void room_track_set(const std::string& tab, double track) override { chat_room_set_track(tab, track); }
    bool room_exists(const std::string& tab) override { return chat_room_is_exist(tab); }
    int room_owner(const std::string& tab) override { return chat_room_get_player(tab); }
    void room_status_update(const std::string& tab) override {
        // The update works on a room found by its tab name, so a tab without a room is passed over
        // and no room is made for it.
        if (chat_room* room = chat_room_find_by_name(tab))
            chat_room_update_status(*room);
    }
    void pending_chat_set(const std::string& tab, double id, double delay) override {
        chat_set_pending_chat(tab, id, delay);
    }
};

class GamePhoneOwnerWorld : public PhoneOwnerWorld {
  public:
    int current() override { return chat_current_player_get(); }
    void current_set(int owner) override { chat_current_player_set(owner); }
    void change_ask(int owner) override { chat_current_player_is_need_change_set(owner); }
    void continue_story_set(const message_ref& message) override {
        // The message is kept only by the strip itself. If no strip exists at this moment, it is
        // not stored for a later one.
        if (auto* strip = engine::runtime().first<o_ui_continue_story>())
            strip->continue_message = message;
    }
};

class GameStoryMapWorld : public StoryMapWorld {
  public:
    void init() override { map_system_init(); }
    void step() override { map_entity_action_step(); }
    void clear() override { map_entity_clear(); }
    void open(const std::string& map_name) override { map_entity_init(map_name); }
    void node_reached(const plot_node& node) override { map_action_controller(node); }
};

class GameLevelListsWorld : public LevelListsWorld {
  public:
    int unlocked_lists() override { return number_of_unlocked_groups; }
    void list_unlock(int list) override { game_level_list_unlock(list); }
    bool last_list_is_complete() override { return game_level_list_is_complete(); }
    bool level_tab_is_open() override { return engine::runtime().exists_kind<o_menu_game>(); }
};

class GameStoryCallsWorld : public StoryCallsWorld {
  public:
    void incoming_call(const std::string& caption, const std::string& voice, const plot_node* next_node,
                       double delay_frames, double node_id, const std::string& node_tab) override {
        calls_new_incoming_call(caption, voice, next_node, delay_frames, node_id, node_tab);
    }
};

class GameTutorialWorld : public TutorialWorld {
  public:
    bool is_active(int tutorial) override { return tutorial_is_active(tutorial); }
    void start(int tutorial) override { tutorial_start(tutorial); }
};

class GamePopUpWorld : public PopUpWorld {
  public:
    void show(const std::string& caption, const std::string& body, const Value& choices) override {
        ui_show_pop_up(caption, body, choices);
    }
    bool is_shown() override { return is_pop_up_showed(); }
    void close_all() override { ui_close_pop_up(pop_up_every_window); }
};

class GameNavigationWorld : public NavigationWorld {
  public:
    // Returns from an open chat to the list of chats: the chat's own instances go first, then the
    // rooms are reloaded, and the menu is made visible last, when its content is up to date.
    void chat_list_show() override {
        engine::Runtime& rt = engine::runtime();
        // This loop and the two after it go through all instances of their kind, not just the
        // first, so that no part of an open chat is left behind.
        for (o_chat_message_list* list : rt.all<o_chat_message_list>())
            rt.destroy(list);
        for (o_chat_header* header : rt.all<o_chat_header>())
            rt.destroy(header);
        for (o_chat_answers* answers : rt.all<o_chat_answers>())
            rt.destroy(answers);
        ui_info_banner_show();
        chat_room_reload_chats();
        // chat_open() hides this menu and does not destroy it, so showing it again is enough.
        if (o_menu_chat_list* chats = menu_chat_list())
            chats->visible = true;
    }
    // The counterpart of chat_list_show(): opens the room and hides the chat list menu. Without
    // that menu nothing is opened.
    void chat_open(const chat_room& chat) override {
        o_menu_chat_list* chats = menu_chat_list();
        if (!chats)
            return;
        const chat_room room = chat;  // the list's rows are rebuilt while it opens
        // Opening runs with the chat list menu as the current instance, found by its id. The menu
        // is hidden after the room has been opened, in the same call.
        engine::runtime().with_instance(chats->id(), [&room](engine::Instance& self) {
            chat_room_open_chat(room);
            self.visible = false;
        });
    }
    // An empty result means that no login menu exists; otherwise the menu's login_to_user is
    // passed on as it stands, and the caller has to interpret it.
    std::optional<int> owner_switch_choice() override {
        if (const o_menu_login* login = engine::runtime().first<o_menu_login>())
            return login->login_to_user;
        return std::nullopt;
    }
    void owner_switch_close() override {
        engine::Runtime& rt = engine::runtime();
        if (o_menu_login* login = rt.first<o_menu_login>())
            rt.destroy(login);
    }
    void chats_tab_show() override {
        menu_go_to(0);
        if (o_menu_chat_list* chats = menu_chat_list()) {
            // Both the scroll and its drawn counterpart are set to the top border, so neither
            // keeps the place where the player left the list.
            chats->scroll = chats->top_border_begin;
            chats->scroll_draw = chats->top_border_begin;
        }
    }
    bool transition_is_running() override { return is_ui_transition_in_progress(); }
    void epilogue_create() override { engine::runtime().create<o_ui_game_final_result>(0, 0, -999); }
    // Moves the epilogue on by one line, and hands over to the credits after the last. With three
    // strings, the index goes from 0 to 1 and from 1 to 2 and the screen stays; the next call
    // makes it 3, which is past the end, and the credits replace the screen.
    void epilogue_next_line() override {
        engine::Runtime& rt = engine::runtime();
        o_ui_game_final_result* screen = rt.first<o_ui_game_final_result>();
        if (!screen)
            return;
        // Restarting the alarm and clearing the fade request prepare the screen for the new line.
        // They also run on the last call, where it makes no difference because the screen is
        // destroyed below.
        screen->alarm[0] = screen->next_string_time;
        screen->is_fade_asked = false;
        screen->current_string_index += 1;
        if (screen->current_string_index < static_cast<int>(screen->strings_arr.size()))
            return;
        // The order matters: the credits are given the music while the screen still knows its id,
        // then the screen lets go of the id, and only then is it destroyed. The screen thus no
        // longer refers to the sound that the credits follow.
        auto* credits = rt.create<o_ui_credits>(0, 0, -999);
        credits->follow_epilogue(screen->music_id);
        screen->music_id = engine::no_sound;
        rt.destroy(screen);
    }
    void skip_time_close() override {
        engine::Runtime& rt = engine::runtime();
        // Destroys every overlay of this kind; with none open, the loop does nothing.
        for (o_ui_skip_time* overlay : rt.all<o_ui_skip_time>())
            rt.destroy(overlay);
    }
};

class GamePlatformServicesWorld : public PlatformServicesWorld {
  public:
    bool vibration_is_enabled() override { return is_vibration_enabled; }
};

class GameAdvertWorld : public AdvertWorld {
  public:
    void consent_show() override {
        // The check keeps repeated requests from stacking a second consent screen on the first.
        if (!engine::runtime().exists_kind<o_ui_gdpr>())
            engine::runtime().create<o_ui_gdpr>(0, 0, -100);
    }
    // Gives the loading window's id as a double, which loading_close() takes back. Whole numbers
    // up to 2^53 survive the trip exactly, so an id of 100000 comes back as 100000. When there is
    // no window, the result is -4.
    double loading_show() override {
        const o_ui_pop_up_window* window = ui_pop_up_loading();
        return window ? static_cast<double>(window->id()) : -4;
    }
    void loading_close(double id) override {
        engine::Runtime& rt = engine::runtime();
        const auto window = static_cast<engine::InstanceId>(id);
        // The window may have been closed by other means in the meantime, so the id is checked
        // before it is looked up and destroyed.
        if (rt.exists(window))
            rt.destroy(rt.find(window));
    }
};

class GameNotificationWorld : public NotificationWorld {
  public:
    std::optional<std::string> character_name(const std::string& key) override {
        return characters_get_name(key);
    }
    // Builds the notification for a story message in steps: find the node, take its text, split it
    // into parts, then clean the first part and fill in its variables. A nullopt at any point
    // means there is nothing to notify about.
    std::optional<notification_message> dialog_message(const std::string& tab, double id) override {
        const plot_node* node = message_get_by_id(tab, id);
        if (!node || !node->text)
            return std::nullopt;
        // The first part in the player's language, as the chat bubble shows it: link tags taken off,
        // the story's variables put in. A part that resolves to nothing shown is no notification.
        const std::string text = message_get_text(*node);
        // The parts are views and not copies, so the text they were cut from stays in a named
        // local until the end of the method.
        const std::vector<std::string_view> parts = plot_text_split(text);
        // A text that splits into no parts gives an empty string, which the test further down
        // turns into no notification.
        const std::string first(parts.empty() ? "" : parts.front());
        const std::optional<std::string> clean = message_text_get_link_clean_text(first);
        notification_message message;
        message.actor_name = node->actor_name.value_or("");
        // The last dot is removed before the variables go in, so a dot that belongs to a
        // variable's value is kept. When the cleaning returns nothing, the part is used as it was.
        message.first_part =
            message_find_and_insert_variables(message_text_remove_last_dot(clean ? *clean : first));
        // Counts all parts although only the first is shown: a text of three parts yields its
        // first part and the number 3.
        message.parts = static_cast<int>(parts.size());
        // The marker is searched for anywhere in the text, so a single failed piece is enough to
        // suppress the whole notification.
        if (message.first_part.empty() || message.first_part.find("~$#ERROR#$~") != std::string::npos)
            return std::nullopt;
        return message;
    }
    bool plot_blocker_is_exists() override { return tolvane::plot_blocker_is_exists(); }
    bool is_in_level() override { return is_in_mini_game(); }
    int chat_current_player() override { return chat_current_player_get(); }
    void chat_set_pending_chat(const std::string& tab, double id, double delay) override {
        tolvane::chat_set_pending_chat(tab, id, delay);
    }
    // Goes to the chats tab, makes sure the room holds the message with no banner asked for, and
    // then starts the transition that opens a chat. The transition is not told the tab name, so
    // the room has to be added before it.
    void chat_open(const std::string& tab, double id) override {
        menu_go_to(0);
        chat_room_add(tab, id, false);
        ui_transition_open_chat(0);
    }
    // Shows the gift but does not itself change the balance. The reward travels with the only
    // choice, as the name game_reward_n_coins and the amount; SocialWorld's coins_reward(), by
    // contrast, adds the coins at once.
    void coin_gift_pop_up(int coins) override {
        ui_show_pop_up(
            language_interface_get_string("%push_notification_give_coins_pop_up_caption%"),
            language_interface_get_string("%push_notification_give_coins_pop_up_body%", LanguageValue(coins)),
            Value::array({ui_pop_up_choice(language_interface_get_string("%pop_up_ok%"), 4,
                                           Value::array({"game_reward_n_coins", coins}))}));
    }
    // Changes the delay for chats to come and shortens a wait already under way. Without a
    // dialogue controller there is nowhere to keep the value, and it is lost.
    void new_pending_chat_delay_set(double delay) override {
        o_dialogue_controller* dialogue = engine::runtime().first<o_dialogue_controller>();
        if (!dialogue)
            return;
        dialogue->new_pending_chat_delay = delay;
        // A chat already waiting its 4 s opens within the new delay too.
        double& alarm = dialogue->alarm[o_dialogue_controller::alarm_pending_chat];
        // The delay is in seconds and the alarm in frames, 60 to the second. A delay of 1 gives a
        // cap of 60: an alarm at 240 drops to 60, while one at 30 stays, so the wait is never made
        // longer here.
        if (alarm > delay * 60)
            alarm = delay * 60;
    }
    // The controller alone is not enough: while the intro or the login menu exists, the story does
    // not count as running.
    bool story_running() override {
        engine::Runtime& rt = engine::runtime();
        return rt.exists_kind<o_dialogue_controller>() && !rt.exists_kind<o_intro_controller>() &&
               !rt.exists_kind<o_menu_login>();
    }
};

class GameDeeplinkWorld : public DeeplinkWorld {
  public:
    // The same three conditions as in GameNotificationWorld, written out separately, so a change
    // to one does not reach the other.
    bool story_running() override {
        engine::Runtime& rt = engine::runtime();
        // The first launch's login of the phone's owner comes after the intro and leads to the chats.
        return rt.exists_kind<o_dialogue_controller>() && !rt.exists_kind<o_intro_controller>() &&
               !rt.exists_kind<o_menu_login>();
    }
    bool is_in_mini_game() override { return tolvane::is_in_mini_game(); }
    void promo_shop_open(int promo) override { game_promo_shop_enable(promo, true); }
    // Tab 1 holds the calls; the methods that lead to the chats use tab 0.
    void calls_tab_open() override { menu_go_to(1); }
};

class GameSocialWorld : public SocialWorld {
  public:
    void coins_reward(int coins) override {
        // The balance changes before the string is shown. The text takes two values, the amount
        // and the plural word chosen for that amount, so the wording fits 1 coin as well as 5.
        player_coins_change(coins);
        ui_show_reward_string(
            language_interface_get_string(
                "%coins_shop_reward_string%",
                {LanguageValue(coins), LanguageValue(language_interface_get_plural_word(1, coins, 1))}),
            0);
    }
    void settings_value_set(double value) override { settings_set_value("social_login", value); }
    void no_internet_pop_up() override { ui_show_no_internet_pop_up(); }
};

class GameAnalyticsWorld : public AnalyticsWorld {
  public:
    std::string game_version() override { return menu_version_line; }
    void reward_string_show(const std::string& text, int icon_kind) override {
        ui_show_reward_string(Value(text), icon_kind);
    }
};

class GameCloudWorld : public CloudWorld {
  public:
    bool is_in_mini_game() override { return tolvane::is_in_mini_game(); }
    bool is_intro_running() override { return engine::runtime().exists_kind<o_intro_controller>(); }
    std::string game_version() override { return menu_version_line; }
};

// A game's world in force for its lifetime; the world it stood in for answers again afterwards, so that
// a host made inside a program that already wires the story leaves that wiring as it found it.
template <class World, class Game>
class InForce {
  public:
    // The previous world is read in the initialiser list, before the body replaces it; reading it
    // afterwards would make the object restore itself.
    InForce() : previous_(WorldSlot<World>::installed()) { WorldSlot<World>::set(&game_); }
    // Restoring works like a stack: if two of these hold the same slot, the later one has to go
    // first, or the slot ends up pointing at a world that no longer exists.
    ~InForce() { WorldSlot<World>::set(previous_); }
    // The slot keeps the address of game_, so the object must stay where it was built. Deleting
    // the copy operations also rules out moves, and a copy would restore the slot a second time.
    InForce(const InForce&) = delete;
    InForce& operator=(const InForce&) = delete;

  private:
    Game game_;
    World* previous_;
};

}  // namespace

// Building this struct installs the story's worlds and destroying it puts the earlier ones back,
// in reverse order of declaration. A new story world needs one more member here and nothing else.
struct StoryWiring::Worlds {
    InForce<ChatMessageWorld, GameChatMessageWorld> chat_message;
    InForce<StoryStartWorld, GameStoryStartWorld> start;
    InForce<ChatDeliveryWorld, GameChatDeliveryWorld> delivery;
    InForce<OpenChatWorld, GameOpenChatWorld> open_chat;
    InForce<ChatRoomsWorld, GameChatRoomsWorld> rooms;
    InForce<PhoneOwnerWorld, GamePhoneOwnerWorld> owners;
    InForce<StoryMapWorld, GameStoryMapWorld> map;
    InForce<LevelListsWorld, GameLevelListsWorld> level_lists;
    InForce<StoryCallsWorld, GameStoryCallsWorld> calls;
    InForce<TutorialWorld, GameTutorialWorld> tutorial;
    InForce<PopUpWorld, GamePopUpWorld> pop_ups;
    InForce<NavigationWorld, GameNavigationWorld> navigation;
    InForce<PlatformServicesWorld, GamePlatformServicesWorld> services;
    InForce<AnalyticsWorld, GameAnalyticsWorld> analytics;
    InForce<CloudWorld, GameCloudWorld> cloud;
    InForce<NotificationWorld, GameNotificationWorld> notifications;
    InForce<DeeplinkWorld, GameDeeplinkWorld> deeplinks;
    InForce<AdvertWorld, GameAdvertWorld> adverts;
    InForce<SocialWorld, GameSocialWorld> social;
};

// Allocating the struct is the whole installation; the constructor body has nothing to add.
StoryWiring::StoryWiring() : worlds_(std::make_unique<Worlds>()) {}

// Defined here and not in the header because unique_ptr needs the complete Worlds type to delete
// it.
StoryWiring::~StoryWiring() = default;

// Owns the adapters that GameWiring installs by hand. Unlike the InForce members of StoryWiring,
// these do not touch their slots when built, apart from `story`, which installs its own worlds.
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
    ShopStoreScreen store;
    DeviceCloudPlatform cloud;
    // Declared last, so it is built after the other worlds and destroyed before them.
    StoryWiring story;
};

// The story's worlds are in force as soon as the allocation is done, before the first slot below
// is set. Each slot set here needs its matching line in the destructor, or it would keep pointing
// into freed memory.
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
    WorldSlot<StoreWorld>::set(&worlds_->store);
    WorldSlot<CloudPlatform>::set(&worlds_->cloud);
}

// Clears the slots while the worlds still exist, since worlds_ is released only after this body.
// The story's worlds are therefore still installed while these slots are already null, and they
// give way when the member goes. Null is set whatever the slot held before the constructor ran.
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
    WorldSlot<StoreWorld>::set(nullptr);
    WorldSlot<CloudPlatform>::set(nullptr);
}

}  // namespace tolvane
