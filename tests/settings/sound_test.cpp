/*
 * Drives the sound switch, the click player and the container binding between them inside a test
 * world. Pressing a switch flips a static flag, changes its icon and writes the preference, while
 * the player checks that same flag each time it is asked to play. The flag is static and outlives
 * each world, so the fixture sets it back before every test. A second fixture adds a page template
 * whose button gets its player through the container, which needs a scene with the installer to be
 * built first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "settings/button_sound_player.h"
#include "settings/button_sound_player_installer.h"
#include "settings/play_button_sound_on_click.h"
#include "settings/settings_dump_fields.h"
#include "settings/sound_volume_controller_button.h"
#include "engine/runner/object_dump.h"
#include "tests/support/test_world.h"

namespace {

const char* KEY = SoundVolumeControllerButton::VolumeValue;

std::vector<Engine::AudioClipPtr> Clicks() {
    return {Engine::AudioClip::Load("sounds/click_1.wav"), Engine::AudioClip::Load("sounds/click_2.wav"),
            Engine::AudioClip::Load("sounds/click_3.wav")};
}

// The process-wide flag starts every test as a fresh process has it.
struct SoundTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse: the log capture is there before
    // the world and outlasts it, and the reference below needs the world to exist already.
    Engine::LogCapture log;
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    Engine::SpritePtr onIcon = Engine::Sprite::FromPicture("icons/sound_on.png", 128, 128);
    Engine::SpritePtr offIcon = Engine::Sprite::FromPicture("icons/sound_off.png", 128, 128);

    SoundTest() { SoundVolumeControllerButton::IsSoundEnabled = false; }

    struct Switch {
        Engine::Handle<Engine::Button> button;
        Engine::Handle<Engine::Image> icon;
        // A missing sprite gives an empty string instead of a null access, so a comparison with an
        // expected name simply fails. Asset names carry no extension: the picture
        // "icons/sound_on.png" is compared as "icons/sound_on".
        std::string IconName() const { return icon->GetSprite() ? icon->GetSprite()->AssetName() : ""; }
    };
    // Builds the button with its own image and puts the icon image on a child, so the two pictures
    // stay distinct. The controller goes on last, once the button and the icon exist. It takes
    // over the stored state while being created, which is why tests check the flag and the icon
    // without running a frame.
    Switch MakeSwitch() {
        auto& object = world.CreateObject("SoundVolumeButton");
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        auto& iconObject = world.CreateObject("Icon", &object);
        iconObject.AddComponent<Engine::RectTransform>();
        auto& icon = iconObject.AddComponent<Engine::Image>();
        object.AddComponent<SoundVolumeControllerButton>(onIcon, offIcon, &icon);
        return {button, icon};
    }
    // The default list holds three clips, and the random-stream test relies on that count when it
    // repeats the draws. The audio source goes on the same object because OneShots reads it from
    // there.
    ButtonSoundPlayer& MakePlayer(std::vector<Engine::AudioClipPtr> sounds = Clicks()) {
        auto& object = world.CreateObject("ButtonSoundPlayer");
        object.AddComponent<Engine::AudioSource>();
        return object.AddComponent<ButtonSoundPlayer>(std::move(sounds));
    }
    // Counts the sounds started on the player's source. The count works without an open audio
    // device, so most tests here need none.
    int OneShots(ButtonSoundPlayer& player) {
        return player.GetGameObject().GetComponent<Engine::AudioSource>()->OneShotsPlayed();
    }
    // The value in the preferences file as written at the end of a frame.
    nlohmann::json StoredFile() {
        // Reads the file and not the values in memory, so a frame must run between a change and
        // this call.
        return nlohmann::json::parse(TestSupport::ReadFile(world.Prefs().FilePath()));
    }
};

TEST_F(SoundTest, StoredPreferenceDecidesTheSwitchAndOnePressStoresTheOpposite) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        bool enabled;
        int afterPress;
    };
    // Sound is on when nothing is stored or when the value is exactly 1. The values 2 and -1 count
    // as off, so a press from either turns sound on and stores 1, just as it does from 0.
    const Case cases[] = {
        {"first launch", false, 0, true, 0},
        {"stored on", true, 1, true, 0},
        {"stored off", true, 0, false, 1},
        {"stored 2", true, 2, false, 1},
        {"stored -1", true, -1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The press of the previous case left a value behind; without clearing it "first launch"
        // conditions could not be told from a stored choice, and each case must depend on its own
        // row alone.
        world.Prefs().DeleteAll();
        if (c.stored) world.Prefs().SetInt(KEY, c.value);
        world.Tick();

        Switch sw = MakeSwitch();
        EXPECT_EQ(SoundVolumeControllerButton::IsSoundEnabled, c.enabled);
        EXPECT_EQ(sw.IconName(), c.enabled ? "icons/sound_on" : "icons/sound_off");

        sw.button->Press();
        EXPECT_EQ(SoundVolumeControllerButton::IsSoundEnabled, !c.enabled);
        EXPECT_EQ(sw.IconName(), c.enabled ? "icons/sound_off" : "icons/sound_on");
        // The fallback 99 is neither 0 nor 1, so a key that was never written fails the check and
        // does not pass as a valid state.
        EXPECT_EQ(world.Prefs().GetInt(KEY, 99), c.afterPress);
        world.Tick();  // the frame's flush writes the file
        EXPECT_EQ(StoredFile().value(KEY, 99), c.afterPress);
        // Removes this case's switch, with a frame for the removal, so the next case starts
        // without it.
        world.Destroy(sw.button->GetGameObject());
        world.Tick();
    }
}

// From the first-launch state, on, three presses store 0, 1 and 0. The flag is then set to true
// directly, which leaves the preference at 0, and creating the second switch reads that 0 back. No
// frame runs in between, so the stored value must be readable before it reaches the file.
TEST_F(SoundTest, EverySwitchCreatedLaterReloadsTheLastToggledValue) {
    Switch first = MakeSwitch();
    first.button->Press();  // off
    first.button->Press();  // on
    first.button->Press();  // off
    SoundVolumeControllerButton::IsSoundEnabled = true;  // only a switch should change it; a new one reloads
    Switch second = MakeSwitch();
    EXPECT_FALSE(SoundVolumeControllerButton::IsSoundEnabled);
    EXPECT_EQ(second.IconName(), "icons/sound_off");
}

TEST_F(SoundTest, DumpShowsTheSwitchState) {
    RegisterSettingsDumpFields();
    Switch sw = MakeSwitch();
    // Looks the component up by object name and type. A missing object, component or field yields
    // a JSON null, which equals neither true nor false, so a failed search fails the expectation.
    auto stateInDump = [&] {
        nlohmann::json dump = nlohmann::json::parse(Engine::DumpWorld(world));
        for (auto& object : dump["objects"])
            if (object["name"] == "SoundVolumeButton")
                for (auto& component : object["components"])
                    if (component["type"] == "SoundVolumeControllerButton") return component.value("isSoundEnabled", nlohmann::json());
        return nlohmann::json();
    };
    EXPECT_EQ(stateInDump(), nlohmann::json(true));
    sw.button->Press();
    EXPECT_EQ(stateInDump(), nlohmann::json(false));
}

TEST_F(SoundTest, ClicksAreSilentUntilTheFirstSwitchIsCreated) {
    auto& player = MakePlayer();
    player.Play();
    EXPECT_EQ(OneShots(player), 0) << "no switch yet: the flag is still false";
    MakeSwitch();  // first launch: on
    player.Play();
    EXPECT_EQ(OneShots(player), 1);
}

// Proves the number of draws by comparing generator positions. Three silent clicks and one audible
// click must advance the player's stream four times, so a reference generator with the same seed
// draws four times as well, and the next value of both has to agree.
TEST_F(SoundTest, PickIsDrawnForEveryClickEvenWhenSoundIsOff) {
    world.Random().SetSeed(42);
    auto& player = MakePlayer();
    SoundVolumeControllerButton::IsSoundEnabled = false;
    for (int i = 0; i < 3; ++i) player.Play();
    SoundVolumeControllerButton::IsSoundEnabled = true;
    player.Play();
    EXPECT_EQ(OneShots(player), 1);

    Engine::RandomSource reference(42);
    auto& expected = reference.Stream(ButtonSoundPlayer::RANDOM_STREAM);
    // The range 0 to 3 matches the three default clips. The comparison below uses a much wider
    // range, because streams at different positions could easily agree on one of three values.
    for (int i = 0; i < 4; ++i) expected.Range(0, 3);
    EXPECT_EQ(world.Random().Stream(ButtonSoundPlayer::RANDOM_STREAM).Range(0, 1 << 30), expected.Range(0, 1 << 30))
        << "four draws of the click stream, one per click";
}

TEST_F(SoundTest, QuickClicksOverlapOnTheSoundDevice) {
    // The last argument 0 keeps a driver that the environment already names. The variable has to
    // be set before the device is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!Engine::AudioDevice::Open()) GTEST_SKIP() << "no sound device, not even the dummy one";
    SoundVolumeControllerButton::IsSoundEnabled = true;
    auto& player = MakePlayer();
    player.Play();
    player.Play();
    EXPECT_EQ(OneShots(player), 2);
    // Both presses came with no frame between them, so both sounds must still be playing. These
    // checks are EXPECT and not ASSERT, so a failure still reaches the Close below.
    EXPECT_EQ(Engine::AudioDevice::PlayingCount(), 2) << "the second click did not cut off the first";
    Engine::AudioDevice::Close();
}

// Two presses produce a single warning: the player reports the empty list once and then stays
// quiet, without failing.
TEST_F(SoundTest, EmptySoundListGoesSilentWithOneWarning) {
    SoundVolumeControllerButton::IsSoundEnabled = true;
    auto& player = MakePlayer({});
    player.Play();
    player.Play();
    EXPECT_EQ(OneShots(player), 0);
    EXPECT_EQ(log.Count("ButtonSoundPlayer has no sounds to play"), 1);
}

// A scene with the installer and the player, and a template whose button
// carries PlayButtonSoundOnClick, made through the container.
struct ButtonSoundInjectionTest : SoundTest {
    // The builder runs for each instance. The button is added before the click component that
    // works with it.
    Engine::Prefab buttonTemplate{"Page", [](Engine::GameObject& root) {
        root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::Image>();
        root.AddComponent<Engine::Button>();
        root.AddComponent<PlayButtonSoundOnClick>();
    }};
};

TEST_F(ButtonSoundInjectionTest, InstallerBindsTheScenePlayerIntoEveryClickComponent) {
    auto& container = world.System<Engine::DiContainer>();
    ButtonSoundPlayer* player = nullptr;
    // The installer is added before the player exists, so the expected binding requires the player
    // to be found after this callback has created it.
    world.BuildScene([&](Engine::World& w) {
        w.CreateObject("SceneContext").AddComponent<ButtonSoundPlayerInstaller>();
        player = &MakePlayer();
    });
    SoundVolumeControllerButton::IsSoundEnabled = true;
    auto& first = container.Instantiate(buttonTemplate);
    auto& second = container.Instantiate(buttonTemplate);
    first.GetComponent<Engine::Button>()->Press();
    second.GetComponent<Engine::Button>()->Press();
    second.GetComponent<Engine::Button>()->Press();
    // One press on the first page and two on the second add up to 3 on one source, which shows
    // that both instances share the scene's player.
    EXPECT_EQ(OneShots(*player), 3);
    EXPECT_EQ(&container.Resolve<ButtonSoundPlayer>(), player);
}

TEST_F(ButtonSoundInjectionTest, InstallerFindsAPlayerOnAnInactiveObject) {
    auto& container = world.System<Engine::DiContainer>();
    ButtonSoundPlayer* player = nullptr;
    // The object is switched off before it gets the player, so the lookup has to include inactive
    // objects. No audio source is added, because only the binding is checked and nothing is
    // played.
    world.BuildScene([&](Engine::World& w) {
        auto& hidden = w.CreateObject("Hidden");
        hidden.SetActive(false);
        w.CreateObject("SceneContext").AddComponent<ButtonSoundPlayerInstaller>();
        player = &hidden.AddComponent<ButtonSoundPlayer>(Clicks());
    });
    EXPECT_EQ(container.TryResolve<ButtonSoundPlayer>(), player);
}

TEST_F(ButtonSoundInjectionTest, WithoutTheBindingTheTemplateIsNotMade) {
    auto& container = world.System<Engine::DiContainer>();
    world.BuildScene([&](Engine::World&) { MakePlayer(); });
    EXPECT_THROW(container.Instantiate(buttonTemplate), Engine::InvalidOperationException);
    // The frame lets any pending removal finish, so the check below sees whether a half-built page
    // stays in the scene.
    world.Tick();
    EXPECT_EQ(world.Find("Page"), nullptr);
}

}  // namespace
