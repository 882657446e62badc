/*
 * Checks that a localized label shows the entry for its key, follows locale changes through an
 * event and stops listening when destroyed. A separate test compares the English and Russian
 * tables on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/game_object.h"
#include "engine/localisation/localization.h"
#include "engine/ui/text.h"
#include "shell/localized_text.h"
#include "tests/support/test_world.h"

namespace {

class LocalizedTextTest : public ::testing::Test {
protected:
    // The key doubles as the object's name. The text component is added first because the label is
    // filled as soon as the localized component is there.
    Engine::Text& Label(const std::string& key) {
        auto& object = env.world.CreateObject(key);
        auto& text = object.AddComponent<Engine::Text>();
        object.AddComponent<LocalizedText>(key);
        return text;
    }
    TestSupport::TestWorld env;
};

TEST_F(LocalizedTextTest, FollowsTheSelectedLocale) {
    Engine::Text& text = Label("MenuSettings");
    EXPECT_EQ(text.GetText(), "Settings") << "filled at creation, before the start-up completes";
    env.world.Tick(2);
    auto& localization = env.world.System<Engine::Localization>();
    ASSERT_TRUE(localization.IsInitialized());
    // No frame runs before the next check, so the event has to update the label within this call.
    localization.SetSelectedLocale("ru");
    EXPECT_EQ(text.GetText(), "Настройки");
    localization.SetSelectedLocale("en");
    EXPECT_EQ(text.GetText(), "Settings");
}

TEST_F(LocalizedTextTest, DestroyedLabelLeavesTheLocaleEvent) {
    Engine::Text& text = Label("MenuAddons");
    auto& localization = env.world.System<Engine::Localization>();
    env.world.Tick(2);
    // Compared as a difference, since the label need not be the only listener.
    size_t before = localization.SelectedLocaleChanged().Count();
    env.world.Destroy(text.GetGameObject());
    env.world.Tick();
    EXPECT_EQ(localization.SelectedLocaleChanged().Count(), before - 1);
    localization.SetSelectedLocale("ru");  // must not reach the destroyed label
}

TEST_F(LocalizedTextTest, MissingEntryShowsTheGap) {
    Engine::Text& text = Label("NoSuchKey");
    EXPECT_EQ(text.GetText(), Engine::Localization::MissingEntryText("InterfaceTable", "NoSuchKey"));
}

std::map<std::string, std::string> ReadTable(const std::string& code) {
    // A file that cannot be opened makes the JSON parser throw, so a missing table fails the test
    // and does not look like an empty one.
    std::ifstream file(std::string(ADDON_SOURCE_DIR) + "/assets/localisation/" + code + "/InterfaceTable.json");
    return nlohmann::json::parse(file).get<std::map<std::string, std::string>>();
}

TEST(InterfaceTableTest, EnglishAndRussianHaveTheSameEntriesAndNoneIsEmpty) {
    auto en = ReadTable("en"), ru = ReadTable("ru");
    ASSERT_FALSE(en.empty());
    std::set<std::string> enKeys, ruKeys;
    for (auto& [key, value] : en) {
        enKeys.insert(key);
        EXPECT_FALSE(value.empty()) << "en " << key;
    }
    for (auto& [key, value] : ru) {
        ruKeys.insert(key);
        EXPECT_FALSE(value.empty()) << "ru " << key;
        // For a key found only in Russian, the index operator adds an empty English entry. That
        // does not hide the difference, because the English key set was filled before this loop.
        EXPECT_NE(value, en[key]) << "ru " << key << " is not translated";
    }
    EXPECT_EQ(enKeys, ruKeys);
}

}  // namespace
