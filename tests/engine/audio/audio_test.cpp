/*
 * Plays one-shot clips through an AudioSource and compares two counts: the sounds playing on the
 * AudioDevice and the one-shots the source has counted. The second also rises when nothing can be
 * heard. The device is static state shared by the tests, so the fixture closes it after each one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "tests/support/test_world.h"

namespace {

using namespace Engine;

// The dummy audio driver (set by ctest, and here for direct runs) plays
// with real timing and no sound card.
struct AudioTest : ::testing::Test {
    AudioTest() {
        // The driver must be chosen before the device opens. The last argument overwrites an
        // existing value, so the bad driver name set by one test does not reach the next.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(0);
    }
    ~AudioTest() override {
        // The device has to close while SDL is still running, so it comes before SDL_Quit.
        AudioDevice::Close();
        SDL_Quit();
    }
    TestSupport::TestWorld test;
    AudioSource& source = test.world.CreateObject("Player").AddComponent<AudioSource>();
};

TEST_F(AudioTest, OneShotsOverlap) {
    ASSERT_TRUE(AudioDevice::Open());
    auto clip = AudioClip::Load("sounds/demo/click.wav");
    EXPECT_EQ(clip, AudioClip::Load("sounds/demo/click.wav"));  // shared by path
    source.PlayOneShot(clip);
    source.PlayOneShot(clip, 0.5f);
    EXPECT_EQ(AudioDevice::PlayingCount(), 2);
    EXPECT_EQ(source.OneShotsPlayed(), 2);
}

TEST_F(AudioTest, SilentCasesStillCountAndNeverFail) {
    LogCapture log;
    auto clip = AudioClip::Load("sounds/demo/click.wav");
    source.PlayOneShot(clip);  // no device open
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);

    // Opened only now, so that the first one-shot above ran without a device.
    ASSERT_TRUE(AudioDevice::Open());
    source.SetMute(true);
    source.PlayOneShot(clip);
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
    source.SetMute(false);

    auto missing = AudioClip::Load("sounds/none.wav");
    source.PlayOneShot(missing);
    source.PlayOneShot(missing);
    source.PlayOneShot(nullptr);
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
    EXPECT_EQ(log.Count("Sound not found: "), 1);
    // Five calls were made but four count: without a device, muted, and twice with the missing
    // sound. The null clip adds nothing.
    EXPECT_EQ(source.OneShotsPlayed(), 4);
}

TEST_F(AudioTest, NoSoundDeviceLogsOneLineAndGoesOnSilent) {
    // Replaces the dummy driver the constructor has just set, so that opening fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(AudioDevice::Open());
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("No sound device, going on silent"));
    source.PlayOneShot(AudioClip::Load("sounds/demo/click.wav"));
    EXPECT_EQ(source.OneShotsPlayed(), 1);
}

}  // namespace
