#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/audio/music.h"
#include "core/audio/sound_table.h"
#include "core/draw/ui_button.h"
#include "core/globals.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "support/fake_worlds.h"

namespace tolvane {
namespace {

const std::string media_dir = std::string(TOLVANE_TEST_FIXTURES_DIR) + "/media";

// The game's own sounds on a silent Audio: a voice plays for its length of play time, and no time
// passes here, so a sound plays until the test stops it.
class SoundTableTest : public ::testing::Test {
  protected:
    void SetUp() override { sound_arr_init(); }
    void TearDown() override { debug_is_debug_mode = false; }
    int voices(int row) const { return audio.sound_voices_playing(sound_arr_get_index(row)); }
    int all_voices() const {
        std::set<std::string> sounds;
        for (const sound_entry& entry : sounds_arr)
            sounds.insert(entry.variants.begin(), entry.variants.end());
        int count = 0;
        for (const std::string& sound : sounds)
            count += audio.sound_voices_playing(sound);
        return count;
    }
    engine::Audio audio{engine::AudioOptions{TOLVANE_SOURCE_DATA_DIR, 16, true}};
};

TEST_F(SoundTableTest, TableRowsAndSharedSounds) {
    ASSERT_EQ(sounds_arr.size(), 30u);
    EXPECT_EQ(sounds_arr[25].label, "UI Hack");
    EXPECT_EQ(sound_arr_get_index(0), sound_arr_get_index(1));
    EXPECT_EQ(sound_arr_get_index(3), sound_arr_get_index(4));
    EXPECT_EQ(sound_arr_get_index(30), "");
    int multi = 0;
    for (const sound_entry& entry : sounds_arr)
        multi += entry.variants.size() > 1;
    EXPECT_EQ(multi, 9);
}

TEST_F(SoundTableTest, PlayingSoundBlocksUnlessForced) {
    sound_arr_play(11);
    sound_arr_play(11);
    EXPECT_EQ(voices(11), 1);
    sound_arr_play(11, 0, true);
    EXPECT_EQ(voices(11), 2);
    sound_arr_play(0);
    sound_arr_play(1);  // same sound as row 0, still playing
    EXPECT_EQ(voices(0), 1);
    audio.sound_stop(sound_arr_get_index(0));
    sound_arr_play(1);  // ended: plays again
    EXPECT_EQ(voices(1), 1);
    EXPECT_EQ(all_voices(), 3);
    sound_arr_play(-1);
    sound_arr_play(30);
    EXPECT_EQ(all_voices(), 3);
}

TEST_F(SoundTableTest, DelayedSoundPlaysOnItsFrameAndIsDroppedWhenBusy) {
    sound_arr_play(12, 0.25);  // 15 units of 16 ms
    ASSERT_EQ(sounds_delayed_list.size(), 1u);
    EXPECT_DOUBLE_EQ(sounds_delayed_list[0].time_left, 15);
    const double frame_us = 1e6 / 60;  // 1.0417 units a frame: due on the 15th frame (about 240 ms)
    for (int frame = 1; frame <= 14; ++frame)
        sound_delay_controller_advance(frame_us);
    EXPECT_EQ(voices(12), 0);
    sound_delay_controller_advance(frame_us);
    EXPECT_EQ(voices(12), 1);
    EXPECT_TRUE(sounds_delayed_list.empty());

    audio.sound_play(sound_arr_get_index(22), sound_priority, false);
    sound_arr_play(22, 0.1, true);  // forced, but the sound is still playing when it falls due
    for (int frame = 0; frame < 10; ++frame)
        sound_delay_controller_advance(frame_us);
    EXPECT_EQ(voices(22), 1);
    EXPECT_TRUE(sounds_delayed_list.empty());
}

using testing::FakeButton;

TEST_F(SoundTableTest, DebugButtonsOnlyInDebugModeCycleVariants) {
    engine::Runtime rt;
    testing::FakeSoundTableWorld buttons;
    sound_arr_create_button();
    EXPECT_EQ(rt.count<FakeButton>(), 0);
    sound_arr_step(100);  // changes nothing

    debug_is_debug_mode = true;
    sound_arr_create_button();
    EXPECT_EQ(rt.count<FakeButton>(), 9);
    auto* gate = rt.find_as<FakeButton>(sounds_arr[16].debug_button);
    ASSERT_NE(gate, nullptr);
    gate->is_clicked = true;
    sound_arr_step(100);
    EXPECT_EQ(sounds_arr[16].chosen, 1);
    EXPECT_EQ(gate->text, "gate action:snd_gate_action_1");  // the variant chosen before the click
    EXPECT_EQ(rt.find(sounds_arr[3].debug_button)->y, 100);
    EXPECT_EQ(gate->y, 100 + 5 * 50);  // sixth button: five buttons of 40 and gaps of 10 above
    sounds_arr[16].chosen = 2;
    sound_arr_step(100);
    EXPECT_EQ(sounds_arr[16].chosen, 0);  // wraps round
}

class MusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        current_music_play_index = engine::no_sound;
        current_music_is_paused = false;
    }
    engine::Audio audio{engine::AudioOptions{media_dir, 16, true}};
    testing::FakeMusicWorld world;
    int& owner = world.owner;
    bool& video = world.video;
};

TEST_F(MusicTest, FadesInOnOwnerOneAndOutForVideoOrOwnerTwo) {
    audio_music_start("music_test");
    const engine::SoundId voice = current_music_play_index;
    ASSERT_NE(voice, engine::no_sound);
    EXPECT_TRUE(current_music_is_paused);
    EXPECT_EQ(audio.sound_gain_get(voice), 0);

    audio_music_control();
    EXPECT_FALSE(current_music_is_paused);
    audio.update(0.5);
    EXPECT_NEAR(audio.sound_gain_get(voice), 0.5, 0.02);
    audio.update(0.6);
    EXPECT_DOUBLE_EQ(audio.sound_gain_get(voice), 1);

    video = true;
    audio_music_control();
    audio_music_control();  // a fade under way is not restarted
    EXPECT_TRUE(current_music_is_paused);
    audio.update(1.1);
    EXPECT_DOUBLE_EQ(audio.sound_gain_get(voice), 0);
    EXPECT_TRUE(audio.sound_is_playing(voice));  // kept running silently

    audio_music_start("snd_long");  // a music is held: the new one is refused
    EXPECT_EQ(current_music_play_index, voice);
}

TEST_F(MusicTest, OwnerTwoStaysSilentAndStopFreesTheVoice) {
    owner = 2;
    audio_music_start("music_test");
    const engine::SoundId first = current_music_play_index;
    audio_music_control();
    audio.update(0.5);
    EXPECT_EQ(audio.sound_gain_get(first), 0);

    audio_music_stop();
    EXPECT_EQ(current_music_play_index, engine::no_sound);
    audio_music_stop();               // nothing held: nothing happens
    audio_music_start("music_test");  // at once, while the old voice fades out
    EXPECT_NE(current_music_play_index, engine::no_sound);
    EXPECT_NE(current_music_play_index, first);

    audio_music_stop();
    audio_music_start("music_that_does_not_exist");
    EXPECT_EQ(current_music_play_index, engine::no_sound);
}

}  // namespace
}  // namespace tolvane
