/*
 * Checks the mixer by advancing it a counted number of sixtieths of a second and then asking what
 * still plays, at which gain and at which position. The parameterized cases run twice, once with a
 * device requested and once silent, and both runs must give the same answers. A play call returns
 * a handle, and later questions go by that handle or by the asset name, which covers all voices of
 * the asset. The driver name lives in the process environment, so it has to be set before an Audio
 * is built and put back by a test that changes it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"

namespace tolvane::engine {
namespace {

constexpr double frame = 1.0 / 60;
const std::string media_dir = std::string(TOLVANE_TEST_FIXTURES_DIR) + "/media";

// Time is counted in updates, not measured, so a slow machine gives the same result: 60 calls are
// one second of playback.
void run_frames(Audio& audio, int frames) {
    for (int i = 0; i < frames; ++i)
        audio.update(frame);
}

// Every case runs on the dummy device and silent: logic must not depend on whether a card is there.
class AudioTest : public ::testing::TestWithParam<bool> {
  protected:
    // Never the real sound card, even when the runner's environment does not say so.
    AudioTest() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    // The test parameter goes in as the silent option. Sixteen channels leave room for the few
    // voices most cases start, so priorities don't interfere there.
    Audio make(int channels = 16) { return Audio(AudioOptions{media_dir, channels, GetParam()}); }
};

TEST_P(AudioTest, OpensTheDummyDeviceUnlessAskedToBeSilent) {
    Audio audio = make();
    EXPECT_EQ(audio.is_silent(), GetParam());
    EXPECT_EQ(audio.data_dir(), media_dir);
}

TEST_P(AudioTest, VoicePlaysForItsDecodedLengthOnTheFrameClock) {
    Audio audio = make();
    EXPECT_NEAR(audio.sound_length("snd_short"), 0.25, 0.005);
    EXPECT_NEAR(audio.sound_length("snd_long"), 1.0, 0.03);  // the encoder pads its last block
    SoundId id = audio.sound_play("snd_short", 10, false);
    EXPECT_TRUE(audio.sound_is_playing(id));
    EXPECT_TRUE(audio.sound_is_playing("snd_short"));
    EXPECT_FALSE(audio.sound_is_playing("snd_long"));
    // The checks sit one frame on either side of the end. Frame 15 would land on 0.25 s itself,
    // where rounding or the exact decoded length could decide the answer.
    run_frames(audio, 14);  // 0.233 s
    EXPECT_TRUE(audio.sound_is_playing(id));
    run_frames(audio, 2);  // 0.267 s
    EXPECT_FALSE(audio.sound_is_playing(id));
    EXPECT_FALSE(audio.sound_is_playing("snd_short"));
}

TEST_P(AudioTest, AttachedAudioFollowsTheRuntimesFrames) {
    // The fixed clock is set through a free function and outlives this test's objects, so the last
    // line has to restore the system clock for the tests that follow.
    clock_set_fixed(45000);
    Runtime runtime;
    // Declared after the runtime and so destroyed before it, and detached explicitly while the
    // runtime is still alive.
    Audio audio = make();
    audio.attach(runtime);
    SoundId id = audio.sound_play("snd_long", 10, false);
    runtime.run_frames(50);
    EXPECT_TRUE(audio.sound_is_playing(id));
    // At sixty frames a second, 62 frames are 1.033 s, just beyond the 1.03 s that the length
    // tolerance for this sound allows.
    runtime.run_frames(12);
    EXPECT_FALSE(audio.sound_is_playing(id));
    audio.detach();
    clock_use_system();
}

TEST_P(AudioTest, LoopedVoicePlaysUntilStopped) {
    Audio audio = make();
    SoundId looped = audio.sound_play("snd_short", 10, true);
    SoundId other = audio.sound_play("snd_long", 10, true);
    SoundId third = audio.sound_play("snd_long", 10, true);
    // Two seconds are eight rounds of the quarter-second sound, so a voice that ignored the loop
    // flag would be long gone.
    run_frames(audio, 120);
    EXPECT_TRUE(audio.sound_is_playing(looped));

    audio.sound_stop(looped);
    EXPECT_FALSE(audio.sound_is_playing(looped));
    EXPECT_TRUE(audio.sound_is_playing(other));
    audio.sound_stop("snd_long");  // every voice of the asset
    EXPECT_FALSE(audio.sound_is_playing(other));
    EXPECT_FALSE(audio.sound_is_playing(third));

    SoundId again = audio.sound_play("snd_short", 10, true);
    // The handle is dropped, which is why the check after the stop asks by name.
    audio.sound_play("snd_long", 10, false);
    audio.sound_stop_all();
    EXPECT_FALSE(audio.sound_is_playing(again));
    EXPECT_FALSE(audio.sound_is_playing("snd_long"));
    audio.sound_stop(again);  // stopping a stopped voice is harmless
    audio.sound_stop(12345);
}

TEST_P(AudioTest, FullChannelsFollowThePriorities) {
    // With two channels, the third play already has to compete. No frames run in this test, so
    // voices leave by being stopped or displaced, not by reaching their end.
    Audio audio = make(2);
    SoundId first = audio.sound_play("snd_long", 10, true);
    SoundId second = audio.sound_play("snd_long", 10, true);

    SoundId low = audio.sound_play("snd_short", 5, false);
    EXPECT_FALSE(audio.sound_is_playing(low)) << "lower than every playing voice: refused";
    EXPECT_TRUE(audio.sound_is_playing(first));
    EXPECT_TRUE(audio.sound_is_playing(second));

    SoundId equal = audio.sound_play("snd_short", 10, true);
    EXPECT_TRUE(audio.sound_is_playing(equal)) << "a tie goes to the newcomer";
    EXPECT_FALSE(audio.sound_is_playing(first)) << "the oldest of the lowest gives way";
    EXPECT_TRUE(audio.sound_is_playing(second));

    // Both playing voices have priority 10 here, so age decides: second is older than equal and
    // goes. That leaves equal at 10 and high at 100.
    SoundId high = audio.sound_play("snd_short", 100, true);
    EXPECT_TRUE(audio.sound_is_playing(high));
    EXPECT_FALSE(audio.sound_is_playing(second));
    EXPECT_TRUE(audio.sound_is_playing(equal));

    // Priority 50 beats equal at 10 but not high at 100, so mid takes the channel of equal
    // although high has played longer.
    SoundId mid = audio.sound_play("snd_short", 50, true);
    EXPECT_TRUE(audio.sound_is_playing(mid));
    EXPECT_FALSE(audio.sound_is_playing(equal)) << "the lowest goes even when younger";
    EXPECT_TRUE(audio.sound_is_playing(high));

    // A voice that ends frees its channel for anyone.
    audio.sound_stop(mid);
    // Priority 1 is below the 100 still playing, yet it is accepted: priorities are compared when
    // no channel is free.
    SoundId later = audio.sound_play("snd_short", 1, false);
    EXPECT_TRUE(audio.sound_is_playing(later));
}

TEST_P(AudioTest, GainFadeReachesItsValueOverItsMilliseconds) {
    Audio audio = make();
    SoundId id = audio.sound_play("snd_long", 10, true);
    EXPECT_DOUBLE_EQ(audio.sound_gain_get(id), 1);
    // 500 ms are 30 frames, so after 15 of them a linear fade from 1 to 0 stands at 0.5.
    audio.sound_gain_set(id, 0, 500);
    run_frames(audio, 15);
    EXPECT_NEAR(audio.sound_gain_get(id), 0.5, 1e-9);
    run_frames(audio, 15);
    EXPECT_DOUBLE_EQ(audio.sound_gain_get(id), 0);
    EXPECT_TRUE(audio.sound_is_playing(id)) << "a silent voice still plays";

    audio.sound_gain_set(id, 2, 0);  // clamped, at once
    EXPECT_DOUBLE_EQ(audio.sound_gain_get(id), 1);
    audio.sound_gain_set(id, 0.5, 1000);
    // Half of the 1000 ms fade from 1 to 0.5 has passed, which puts the gain at 0.75. The next
    // fade must climb from there to 1 in its own 30 frames, without a jump when it is set.
    run_frames(audio, 30);
    audio.sound_gain_set(id, 1, 500);  // a new fade starts from where the old one was
    EXPECT_NEAR(audio.sound_gain_get(id), 0.75, 1e-9);
    run_frames(audio, 30);
    EXPECT_DOUBLE_EQ(audio.sound_gain_get(id), 1);
}

TEST_P(AudioTest, StopWithFadeEndsTheVoiceWhenSilent) {
    Audio audio = make();
    SoundId id = audio.sound_play("snd_long", 100, true);
    // 2000 ms are 120 frames. After 119 the gain is about 1/120, still above zero, and the last
    // frame both silences and ends the voice. It loops, so its own length can't be what ends it.
    audio.sound_stop(id, 2000);
    run_frames(audio, 119);
    EXPECT_TRUE(audio.sound_is_playing(id));
    EXPECT_GT(audio.sound_gain_get(id), 0);
    run_frames(audio, 1);
    EXPECT_FALSE(audio.sound_is_playing(id));
    // The handle of an ended voice can still be asked for its gain, and answers 0.
    EXPECT_DOUBLE_EQ(audio.sound_gain_get(id), 0);
}

TEST_P(AudioTest, MasterGainIsClampedAndKeptApartFromVoiceGains) {
    Audio audio = make();
    SoundId id = audio.sound_play("snd_long", 10, true);
    audio.master_gain_set(0);
    EXPECT_DOUBLE_EQ(audio.master_gain_get(), 0);
    EXPECT_DOUBLE_EQ(audio.sound_gain_get(id), 1);
    EXPECT_TRUE(audio.sound_is_playing(id));
    audio.master_gain_set(3);
    EXPECT_DOUBLE_EQ(audio.master_gain_get(), 1);
}

TEST_P(AudioTest, MissingOrUnsafeAssetIsAClearErrorAndANonPlayingHandle) {
    Audio audio = make();
    // The sound snd_short exists, so the two names with slashes are refused for their form and not
    // because nothing is there.
    for (std::string name : {"snd_nowhere", "../sounds/snd_short", "sounds/snd_short", ""}) {
        SCOPED_TRACE(name);
        SoundId id = audio.sound_play(name, 10, false);
        EXPECT_NE(id, no_sound);
        EXPECT_FALSE(audio.sound_is_playing(id));
        EXPECT_FALSE(audio.sound_is_playing(name));
        // Looking for the name with its quotes keeps the check meaningful for the empty name,
        // which must show up as a pair of quotes.
        EXPECT_NE(audio.last_error().find("\"" + name + "\""), std::string::npos) << audio.last_error();
        EXPECT_FALSE(audio.sound_exists(name));
        EXPECT_EQ(audio.sound_length(name), 0);
    }
    // Handles stay distinct, so a caller that keeps one never mistakes it for a later voice.
    EXPECT_NE(audio.sound_play("snd_nowhere", 10, false), audio.sound_play("snd_nowhere", 10, false));
    EXPECT_TRUE(audio.sound_exists("snd_short"));
}

// Decoding ahead on a worker thread answers as decoding at the first use does, missing and unsafe
// names included; an Audio that goes while its sounds are decoding waits for them.
TEST_P(AudioTest, APreparedSoundAnswersAsOneDecodedAtItsFirstUse) {
    Audio prepared = make(), plain = make();
    const std::vector<std::string> names = {"snd_short", "music_test", "snd_nowhere", "../sounds/snd_short"};
    for (const std::string& name : names)
        prepared.sound_prepare(name);
    prepared.sound_prepare("snd_short");  // asked twice: decoded once
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(prepared.sound_exists(name), plain.sound_exists(name));
        // The error text is compared for good names too. Both objects get the same questions in
        // the same order, so whatever an earlier name left behind must match as well.
        EXPECT_EQ(prepared.last_error(), plain.last_error());
        EXPECT_DOUBLE_EQ(prepared.sound_length(name), plain.sound_length(name));
        SoundId voice = prepared.sound_play(name, 10, false);
        EXPECT_EQ(prepared.sound_is_playing(voice), plain.sound_is_playing(plain.sound_play(name, 10, false)));
    }
    // Nothing is asked of this one: it goes out of scope right after the request, while the
    // decoding may still be running.
    Audio left = make();
    left.sound_prepare("music_test");
}

TEST_P(AudioTest, MusicAssetPlaysAsAVoiceToo) {
    Audio audio = make();
    EXPECT_TRUE(audio.sound_exists("music_test"));
    SoundId old_track = audio.sound_play("music_test", 100, true);
    audio.sound_stop(old_track, 2000);
    SoundId new_track = audio.sound_play("music_test", 100, true);
    run_frames(audio, 60);
    EXPECT_TRUE(audio.sound_is_playing(old_track)) << "the old track fades out beside the new one";
    EXPECT_TRUE(audio.sound_is_playing(new_track));
}

TEST_P(AudioTest, MusicStreamPlaysLoopsAndStops) {
    Audio audio = make();
    EXPECT_FALSE(audio.music_is_playing());
    EXPECT_EQ(audio.music_position(), 0);
    ASSERT_TRUE(audio.music_play("music_test", true));
    EXPECT_TRUE(audio.music_is_playing());
    EXPECT_NEAR(audio.music_length(), 2.0, 0.01);
    run_frames(audio, 150);  // 2.5 s: into the second round
    EXPECT_TRUE(audio.music_is_playing());
    // 2.5 s less one round of 2.0 s leaves 0.5 s. The tolerance is wider than in the unlooped case
    // below because the measured track length enters the result.
    EXPECT_NEAR(audio.music_position(), 0.5, 0.02);
    audio.music_stop();
    EXPECT_FALSE(audio.music_is_playing());

    ASSERT_TRUE(audio.music_play("music_test", false));
    run_frames(audio, 60);
    EXPECT_NEAR(audio.music_position(), 1.0, 1e-9);
    // 121 frames in all are 2.017 s, past the 2.01 s that the length check allows.
    run_frames(audio, 61);
    EXPECT_FALSE(audio.music_is_playing()) << "played once, it ends with the track";
    audio.music_stop();  // nothing to stop
}

TEST_P(AudioTest, MusicGainFadesAndCarriesOver) {
    Audio audio = make();
    ASSERT_TRUE(audio.music_play("music_test", true));
    audio.music_gain_set(0, 1000);
    run_frames(audio, 30);
    EXPECT_NEAR(audio.music_gain_get(), 0.5, 1e-9);
    run_frames(audio, 30);
    EXPECT_DOUBLE_EQ(audio.music_gain_get(), 0);
    // The gain belongs to the music as a whole and not to the track, so a new track after a
    // fade-out starts at 0 until the gain is set again.
    ASSERT_TRUE(audio.music_play("music_test", true));
    EXPECT_DOUBLE_EQ(audio.music_gain_get(), 0);
}

TEST_P(AudioTest, MissingMusicPlaysNothingAndSaysSo) {
    Audio audio = make();
    ASSERT_TRUE(audio.music_play("music_test", true));
    EXPECT_FALSE(audio.music_play("music_nowhere", true));
    EXPECT_NE(audio.last_error().find("\"music_nowhere\""), std::string::npos) << audio.last_error();
    EXPECT_TRUE(audio.music_is_playing()) << "a bad request leaves the playing track alone";
    // The lookup is one-sided: a sound play also finds music assets, but a music play does not
    // find sounds.
    EXPECT_FALSE(audio.music_play("snd_short", true)) << "music comes from the music folder only";
}

// A stream that turns from stereo to mono halfway (two files joined) decodes whole, not past its planes.
TEST(SoundDecodeTest, AChannelCountChangeMidStreamIsConverted) {
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(
        sound_decode_file(media_dir + "/sounds/snd_channels_change.mp3", SampleFormat{}, sound, error))
        << error;
    EXPECT_GT(sound.seconds(), 0.3);
}

TEST(AudioFallbackTest, WithoutAnyDeviceItRunsSilentAndStillReports) {
    // Overwrites, unlike the fixture, since the variable may already hold a working driver.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        Audio audio(AudioOptions{media_dir, 16, false});
        EXPECT_TRUE(audio.is_silent());
        SoundId id = audio.sound_play("snd_short", 10, false);
        EXPECT_TRUE(audio.sound_is_playing(id));
        EXPECT_TRUE(audio.music_play("music_test", false));
        run_frames(audio, 16);
        EXPECT_FALSE(audio.sound_is_playing(id));
    }
    // The fixture keeps a value that is already set, so without this line later tests in the
    // process would inherit the unknown driver and run silent. The inner block has destroyed the
    // Audio by now.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The false run is the one with a device. The suffixes replace the default numbering in test
// names, and gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(DeviceAndSilent, AudioTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "DummyDevice"; });

}  // namespace
}  // namespace tolvane::engine
