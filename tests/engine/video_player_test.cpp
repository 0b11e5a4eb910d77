/*
 * Tests video playback at two levels. The decoder tests call advance_to() with times of their own
 * and count what reaches the frame sink or the sound callback. The player tests go through play()
 * and the runtime's frames, and read the outcome from the async events an instance receives. They
 * run on a fixed clock, so that pictures and answers fall on known frames, except for one test
 * that goes back to the system clock to let the worker take its own time.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/video/video_decoder.h"

namespace tolvane::engine {
namespace {

const std::string media_dir = std::string(TOLVANE_TEST_FIXTURES_DIR) + "/media";

// Keeps each async event in order of arrival, so a test can check how many answers came as well as
// what they say. Its id is what play() gets as the receiver.
struct Asker : Instance {
    std::vector<AsyncEvent> answers;
    void on_async(const AsyncEvent& event) override { answers.push_back(event); }
};

TEST(VideoDecoderTest, GivesEveryPictureOnceAtItsOwnRateThenFinishes) {
    std::string error;
    auto decoder = VideoDecoder::open(media_dir + "/video/video_tiny.mp4", nullptr, nullptr, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->width(), 32);
    EXPECT_EQ(decoder->height(), 24);
    EXPECT_DOUBLE_EQ(decoder->frame_rate(), 10);
    EXPECT_NEAR(decoder->length(), 1.0, 0.01);

    RgbaFrameBuffer sink;
    std::vector<double> times;
    std::vector<std::uint8_t> first_picture;
    int frame = 0;
    VideoDecoder::Status status = VideoDecoder::Status::playing;
    // Steps at 60 frames a second over a video of 10 pictures a second, so a new picture is due on
    // every sixth frame: 0, 6, 12 and so on to 54. The bound of 120 ends the loop after two
    // seconds if the decoder never finishes.
    for (; frame <= 120 && status == VideoDecoder::Status::playing; ++frame) {
        int before = sink.frames_received;
        status = decoder->advance_to(frame / 60.0, sink);
        // Most calls bring no new picture; only a change in the count marks one, and its time is
        // then noted.
        if (sink.frames_received != before)
            times.push_back(sink.time);
        if (frame == 0)
            first_picture = sink.pixels;
    }
    ASSERT_EQ(status, VideoDecoder::Status::finished) << decoder->error();
    // The loop increments frame once more after the call that finished, hence the - 1: frame 60 is
    // 60 / 60.0 = 1 s, the full length.
    EXPECT_EQ(frame - 1, 60) << "finishes when its length has played, not before";
    ASSERT_EQ(times.size(), 10u);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], i * 0.1, 1e-6);

    ASSERT_EQ(sink.width, 32);
    ASSERT_EQ(sink.pixels.size(), 32u * 24 * 4);
    for (std::size_t i = 3; i < sink.pixels.size(); i += 4)
        ASSERT_EQ(sink.pixels[i], 255) << "opaque RGBA";
    EXPECT_NE(first_picture, sink.pixels) << "the test picture moves";
}

TEST(VideoDecoderTest, SoundTrackIsConvertedAndKeptALittleAheadOfThePicture) {
    SampleFormat format{22050, 2};
    std::size_t samples = 0;
    std::string error;
    auto decoder = VideoDecoder::open(
        media_dir + "/video/video_tiny.mp4", &format,
        [&](const std::int16_t*, std::size_t count) { samples += count; }, error);
    ASSERT_TRUE(decoder) << error;
    RgbaFrameBuffer sink;
    decoder->advance_to(0, sink);
    double ahead = double(samples) / format.channels / format.rate;
    EXPECT_GT(ahead, 0.1) << "sound starts with the first picture";
    EXPECT_LT(ahead, 0.8) << "but the whole track is not read at once";
    for (int frame = 1; frame <= 60; ++frame)
        decoder->advance_to(frame / 60.0, sink);
    EXPECT_NEAR(double(samples) / format.channels / format.rate, 1.0, 0.15);
}

TEST(VideoDecoderTest, FileThatIsNoVideoFailsToOpenWithItsName) {
    for (std::string name : {"video_broken.mp4", "nowhere.mp4"}) {
        std::string error;
        EXPECT_FALSE(VideoDecoder::open(media_dir + "/video/" + name, nullptr, nullptr, error));
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(VideoDecoder::open(media_dir + "/sounds/snd_long.ogg", nullptr, nullptr, error));
    EXPECT_NE(error.find("no picture"), std::string::npos) << error;
}

// play() takes the length from the file's header alone; it must be the one the opened file gives.
TEST(VideoDecoderTest, HeaderGivesTheLengthTheOpenedFileGives) {
    std::vector<std::filesystem::path> files{media_dir + "/video/video_tiny.mp4"};
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TOLVANE_SOURCE_DATA_DIR) + "/video"))
        files.push_back(entry.path());
    // Without this, an almost empty data directory would let the loop pass having compared next to
    // nothing.
    ASSERT_GT(files.size(), 5u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::string error;
        double length = -1;
        ASSERT_TRUE(VideoDecoder::probe(file.string(), length, error)) << error;
        auto decoder = VideoDecoder::open(file.string(), nullptr, nullptr, error);
        ASSERT_TRUE(decoder) << error;
        EXPECT_GT(length, 0);
        // Compared exactly, not with a tolerance: the header and the opened file must lead to the
        // very same double.
        EXPECT_EQ(length, decoder->length());
    }
    std::string error;
    double length = -1;
    EXPECT_FALSE(VideoDecoder::probe(media_dir + "/video/video_broken.mp4", length, error));
    EXPECT_NE(error.find("video_broken.mp4"), std::string::npos) << error;
}

// Never the real sound card, even when the runner's environment does not say so.
struct DummyAudioDriver {
    // The last argument 0 keeps a value that is already set, so the dummy driver is only the
    // default.
    DummyAudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

// The parameter is the audio's silent flag. Members are built in the order declared, so driver has
// set the environment variable before audio is constructed. SetUp() runs after all of them, and
// TearDown() restores the system clock, which other tests in the process share.
class VideoPlayerTest : public ::testing::TestWithParam<bool> {
  protected:
    DummyAudioDriver driver;
    void SetUp() override { clock_set_fixed(45000); }
    void TearDown() override { clock_use_system(); }

    // Declared in this order so that the player and the audio go before the runtime.
    Runtime runtime;
    Audio audio{AudioOptions{media_dir, 4, /*silent=*/GetParam()}};
    VideoPlayer player{VideoOptions{media_dir}};
    Asker* asker = runtime.create<Asker>(0, 0, 0);
};

TEST_P(VideoPlayerTest, PlaysPicturesThenAnswersFinishOnce) {
    RgbaFrameBuffer sink;
    player.attach(runtime);
    player.set_audio(&audio);
    player.set_frame_sink(&sink);
    ASSERT_TRUE(player.play("video_tiny", asker->id())) << player.last_error();
    EXPECT_TRUE(player.is_playing());
    EXPECT_EQ(player.name(), "video_tiny");
    EXPECT_NEAR(player.length(), 1.0, 0.01);
    // The screen asks for the first picture where it draws the video, in this same frame.
    player.show_first_picture();
    // This picture counts towards the ten expected at the end, so the frames that follow must not
    // deliver it again.
    EXPECT_EQ(sink.frames_received, 1) << "the first picture is there before the first frame";

    runtime.run_frames(30);
    EXPECT_TRUE(player.is_playing());
    EXPECT_TRUE(asker->answers.empty());
    EXPECT_NEAR(player.position(), 0.5, 1e-9);

    // Makes 70 frames in all, past the 60 that one second of video needs; the ten after that show
    // that the answer is not repeated.
    runtime.run_frames(40);
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(sink.frames_received, 10);
    ASSERT_EQ(asker->answers.size(), 1u);
    EXPECT_EQ(asker->answers[0].kind, "video");
    EXPECT_EQ(asker->answers[0].data, (nlohmann::json{{"type", "sp_video_extension"}, {"data", "finish"}}));
    runtime.run_frames(10);
    EXPECT_EQ(asker->answers.size(), 1u);
    player.detach();
}

TEST_P(VideoPlayerTest, VideoThatCannotPlayAnswersItsErrorInTheNextFrame) {
    player.attach(runtime);
    player.set_audio(&audio);
    // A file that opens but does not decode is found out by the worker: play() takes it.
    const struct {
        // The name goes to play() as it stands and must come back in quotes within the error
        // message, path included; taken is what play() should return.
        std::string name;
        bool taken;
    } cases[] = {{"video_broken", false},
                 {"video_garbled", true},
                 {"video_nowhere", false},
                 {"../sounds/snd_long", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts only its own answer, so those of the case before are dropped first.
        asker->answers.clear();
        EXPECT_EQ(player.play(c.name, asker->id()), c.taken);
        EXPECT_EQ(player.is_playing(), c.taken);
        if (!c.taken) {
            EXPECT_EQ(player.length(), 0);
        }
        // One step is enough even for the video that play() took, because with the fixed clock the
        // frame waits for the worker.
        runtime.step_frame();
        EXPECT_FALSE(player.is_playing());
        ASSERT_EQ(asker->answers.size(), 1u);
        const AsyncEvent& answer = asker->answers[0];
        EXPECT_EQ(answer.kind, "video");
        EXPECT_EQ(answer.data["type"], "sp_video_extension");
        EXPECT_EQ(answer.data["data"], "error");
        EXPECT_NE(answer.data["message"].get<std::string>().find("\"" + c.name + "\""), std::string::npos)
            << answer.data["message"];
    }
    player.detach();
}

// With the system clock no frame waits for the worker: the video starts at the first frame after its
// first picture is decoded, and plays its whole length from there.
TEST_P(VideoPlayerTest, WithTheSystemClockTheVideoStartsWhenItsFirstPictureIsThere) {
    // Replaces the fixed clock from SetUp() before anything is played.
    clock_use_system();
    RgbaFrameBuffer sink;
    player.attach(runtime);
    player.set_audio(&audio);
    player.set_frame_sink(&sink);
    ASSERT_TRUE(player.play("video_tiny", asker->id())) << player.last_error();
    EXPECT_NEAR(player.length(), 1.0, 0.01) << "the length is read with the header, at once";
    EXPECT_TRUE(player.is_playing());
    // Both loops share this limit, so a worker that never delivers makes the checks below fail
    // instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sink.frames_received == 0 && std::chrono::steady_clock::now() < deadline) {
        runtime.step_frame();
        // Also checked after the step that brings the first picture, so that frame itself still
        // counts as position 0.
        EXPECT_EQ(player.position(), 0) << "play time runs once the video shows";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(sink.frames_received, 1);
    EXPECT_EQ(sink.time, 0);
    // A picture lasts 100 ms and the steps come about 5 ms apart, so there are many steps within
    // each one and all ten get shown.
    while (player.is_playing() && std::chrono::steady_clock::now() < deadline) {
        runtime.step_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(sink.frames_received, 10);
    ASSERT_EQ(asker->answers.size(), 1u);
    EXPECT_EQ(asker->answers[0].data["data"], "finish");

    // Stopped or replaced while its worker still opens it: nothing is shown or answered.
    asker->answers.clear();
    // Two ways of giving up a video follow: the first is stopped straight after play(), the second
    // is still pending when the player is detached. The sink's count must stay at the 10 of the
    // run before.
    ASSERT_TRUE(player.play("video_tiny", asker->id()));
    player.stop();
    ASSERT_TRUE(player.play("video_tiny", asker->id()));
    player.detach();
    runtime.run_frames(5);
    EXPECT_TRUE(asker->answers.empty());
    EXPECT_EQ(sink.frames_received, 10);
}

TEST_P(VideoPlayerTest, StoppedOrReplacedVideoSendsNothing) {
    player.attach(runtime);
    ASSERT_TRUE(player.play("video_tiny", asker->id()));
    runtime.run_frames(10);
    player.stop();
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(player.name(), "");

    Asker* second = runtime.create<Asker>(0, 0, 0);
    ASSERT_TRUE(player.play("video_tiny", asker->id()));
    // Replaces the video just started for asker, with no stop() between. The 70 frames outlast the
    // video, so second gets its one answer, while asker's empty list covers both the stopped and
    // the replaced one.
    ASSERT_TRUE(player.play("video_tiny", second->id()));
    runtime.run_frames(70);
    EXPECT_TRUE(asker->answers.empty());
    EXPECT_EQ(second->answers.size(), 1u);
    player.detach();
}

// Runs every VideoPlayerTest twice, with a device and silent. The lambda turns the flag into the
// test name's suffix, which GoogleTest requires to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(DeviceAndSilent, VideoPlayerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "DummyDevice"; });

}  // namespace
}  // namespace tolvane::engine
