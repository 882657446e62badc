/*
 * Checks that one sound manager stays registered across duplicates and scene loads, and that
 * sounds started on its source are counted separately.
 */
#include "engine/audio/audio_source.h"
#include "gameplay/sound_manager.h"
#include "tests/gameplay/kit_fixture.h"

namespace {

// The instance is static and outlives a test's world, so it is cleared on both sides; a leftover
// would make the next test's first manager look like a duplicate.
class SoundManagerTest : public KitTest {
protected:
    void SetUp() override { SoundManager::instance.Reset(); }
    void TearDown() override { SoundManager::instance.Reset(); }
};

TEST_F(SoundManagerTest, SecondManagerDestroysItsOwnObjectAndTheFirstSurvivesSceneLoads) {
    world.RegisterScene(0, [](Engine::World& w) { w.CreateObject("Level"); });
    Engine::GameObject& first = Object("Sound");
    auto& manager = first.AddComponent<SoundManager>();
    Object("SecondSound").AddComponent<SoundManager>();
    world.Tick();
    EXPECT_EQ(SoundManager::instance.Get(), &manager);
    EXPECT_EQ(world.Find("SecondSound"), nullptr);
    world.LoadScene(0);
    world.Tick();
    // Comparing addresses proves that the same object survived, not a new one with the same name.
    EXPECT_EQ(world.Find("Sound"), &first);
    EXPECT_NE(world.Find("Level"), nullptr);
    EXPECT_EQ(SoundManager::instance.Get(), &manager);
}

TEST_F(SoundManagerTest, OneShotsOverlapOnTheSource) {
    Engine::GameObject& o = Object("Sound");
    auto& source = o.AddComponent<Engine::AudioSource>();
    auto& manager = o.AddComponent<SoundManager>();
    manager.audioSource = &source;
    auto clip = Engine::AudioClip::Load("sounds/missing-in-tests.wav");
    manager.PlaySound(clip);
    // No frame runs between the two calls, so the second starts while nothing has advanced the
    // first.
    manager.PlaySound(clip);
    EXPECT_EQ(source.OneShotsPlayed(), 2);
}

}  // namespace
