/*
 * Runs the localisation service inside a test world, from the locale list and JSON tables to
 * looked-up texts, change notices and log lines. Start-up completes on a frame, so a test calls
 * Tick before it expects a selected locale, while lookups already answer earlier. The log capture
 * is part of the evidence: the tests count lines to show that each problem is reported once. The
 * last test reads the shipped tables in place of the test data.
 */
#include "engine/localisation/localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/log.h"
#include "tests/support/test_world.h"

namespace {

using Engine::LogLevel;
using Engine::Localization;

const std::string DATA = std::string(ADDON_SOURCE_DIR) + "/tests/engine/localisation/data";

// Keeps the order of the list, so comparing the result checks the order of the locales as well.
std::vector<std::string> Codes(const std::vector<Engine::Locale>& locales) {
    std::vector<std::string> codes;
    for (auto& locale : locales) codes.push_back(locale.code);
    return codes;
}

class LocalizationTest : public ::testing::Test {
protected:
    // Points the service at the test data before the caller's first lookup or frame, so start-up
    // reads from that folder.
    Localization& Service(const std::string& folder = DATA) {
        auto& service = test.world.System<Localization>();
        service.SetTablesFolder(folder);
        return service;
    }

    Engine::LogCapture log;  // before the world: catches start-up lines too
    TestSupport::TestWorld test;
};

TEST_F(LocalizationTest, StartUpCompletesOnTheNextFrameAndLookupsWorkBeforeAndAfter) {
    auto& service = Service();
    int completions = 0;
    int waiterRuns = 0;
    auto completed = service.InitializationCompleted().Connect([&] { ++completions; });
    service.WhenInitialized([&] { ++waiterRuns; });

    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(service.SelectedLocale().code, "");
    EXPECT_EQ(service.GetString("Sample", "Greeting"), "Hello");  // synchronous, first locale

    test.world.Tick();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.SelectedLocale().code, "en");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(waiterRuns, 1);
    EXPECT_EQ(service.GetString("Sample", "Farewell"), "Goodbye");

    service.WhenInitialized([&] { ++waiterRuns; });  // already done: runs at once
    EXPECT_EQ(waiterRuns, 2);
    // Further frames must not announce completion again or run a waiter twice.
    test.world.Tick(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(waiterRuns, 2);
}

TEST_F(LocalizationTest, ServiceMadeDuringTheRunStartsUpOnTheFollowingFrame) {
    // Frames have already run when the service is made, so it cannot rely on the world's first
    // frame for its start-up.
    test.world.Tick(2);
    auto& service = Service();
    EXPECT_FALSE(service.IsInitialized());
    test.world.Tick();
    EXPECT_TRUE(service.IsInitialized());
}

TEST_F(LocalizationTest, ALocaleSelectedBeforeStartUpIsKeptAndChangesAreNotified) {
    auto& service = Service();
    std::vector<std::string> changes;
    auto changed =
        service.SelectedLocaleChanged().Connect([&](const Engine::Locale& locale) { changes.push_back(locale.code); });

    EXPECT_EQ(Codes(service.AvailableLocales()), (std::vector<std::string>{"en", "ru"}));
    // Start-up would otherwise select "en", the first in the list.
    EXPECT_TRUE(service.SetSelectedLocale("ru"));
    test.world.Tick();
    EXPECT_EQ(service.SelectedLocale().code, "ru");
    EXPECT_EQ(service.SelectedLocale().name, "Русский");
    EXPECT_EQ(service.GetString("Sample", "Greeting"), "Привет");

    EXPECT_TRUE(service.SetSelectedLocale("ru"));  // no change, no notice
    EXPECT_FALSE(service.SetSelectedLocale("de"));
    EXPECT_EQ(log.Count("the locale \"de\" is not available"), 1);
    EXPECT_TRUE(service.SetSelectedLocale(service.AvailableLocales()[0]));
    EXPECT_EQ(service.GetString("Sample", "Greeting"), "Hello");
    // Only two notices: the first choice of "ru" and the change to "en". Start-up, the repeated
    // "ru" and the refused "de" add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"ru", "en"}));
}

TEST_F(LocalizationTest, MissingEntryShowsTableAndKeyWithOneWarning) {
    auto& service = Service();
    test.world.Tick();
    // Start-up has read the broken en tables and logged their errors; without this the count of
    // zero errors below would fail.
    log.Clear();
    EXPECT_EQ(service.GetString("Sample", "Nope"), "[Sample/Nope]");
    EXPECT_EQ(service.GetString("Sample", "Nope"), "[Sample/Nope]");
    // A locale without the entry does not borrow the text from another one.
    EXPECT_EQ(service.GetString("Sample", "Farewell", "ru"), "[Sample/Farewell]");  // only in en
    // One for "Nope", although it was asked for twice, and one for "Farewell" in ru.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.Count("no entry \"Nope\" in table Sample (en)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalizationTest, MissingOrMalformedTableGivesOneErrorLineAndTheMissingEntryText) {
    struct Case {
        const char* table;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"Absent", "the file is missing or cannot be read"},
        {"Truncated", "the file is not valid JSON"},
        {"NotText", "the entry \"Greeting\" is not a string"},
    };
    auto& service = Service();
    test.world.Tick();  // start-up reads the en tables, the broken ones included
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(service.GetString(c.table, "Greeting"), std::string("[") + c.table + "/Greeting]");
        // A second lookup in the same broken table must not log its error again, as the counts
        // below show.
        EXPECT_EQ(service.GetString(c.table, "Other"), std::string("[") + c.table + "/Other]");
        EXPECT_EQ(log.Count(std::string("cannot read table ") + c.table + " (en)"), 1);
        EXPECT_EQ(log.Count(c.reason), 1);
    }
    // One for each of the three tables. The log is not cleared in this test, so errors from
    // start-up are counted too.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // no extra line per missing entry of a broken table
}

TEST_F(LocalizationTest, BrokenLocaleListFallsBackToEnglishAndRussianWithOneError) {
    struct Case {
        const char* name;
        const char* contents;  // null: no file
    };
    const std::vector<Case> cases = {
        {"no file", nullptr},
        {"not JSON", "[{\"code\": "},
        {"empty list", "[]"},
        {"no code", "[{\"name\": \"English\"}]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        if (c.contents) TestSupport::WriteFile(dir / "locales.json", c.contents);
        // Made directly and not taken from the world, so each case starts with a service that has
        // read nothing yet.
        Localization service(test.world);
        service.SetTablesFolder(dir.Path().string());
        log.Clear();
        EXPECT_EQ(Codes(service.AvailableLocales()), (std::vector<std::string>{"en", "ru"}));
        // Asked twice on purpose of the count below: the fallback list is kept, so the error is
        // logged once.
        EXPECT_EQ(Codes(service.AvailableLocales()), (std::vector<std::string>{"en", "ru"}));
        EXPECT_EQ(log.Count("cannot read the locale list"), 1);
        // The fallback supplies locale codes only; this folder has no tables, so the lookup gives
        // the missing entry text.
        EXPECT_EQ(service.GetString("Sample", "Greeting"), "[Sample/Greeting]");
    }
}

// The shipped tables: every add-on of the catalogue has its name and
// description in every offered locale.
TEST_F(LocalizationTest, ShippedTablesCoverEveryAddonInEveryLocale) {
    // The Service helper is passed over here, since it would switch to the test data; the service
    // keeps its default folder.
    auto& service = test.world.System<Localization>();
    test.world.Tick();
    ASSERT_EQ(Codes(service.AvailableLocales()), (std::vector<std::string>{"en", "ru"}));
    std::ifstream file(test.world.Paths().assetsPath + "/catalogue/addons.json");
    auto catalogue = nlohmann::json::parse(file);
    ASSERT_FALSE(catalogue["addons"].empty());
    for (const auto& locale : service.AvailableLocales())
        for (const auto& addon : catalogue["addons"])
            for (const char* suffix : {"Name", "Description"}) {
                // The catalogue key and the suffix form the table key: "Castle" and "Name" give
                // "CastleName".
                const std::string key = addon["key"].get<std::string>() + suffix;
                const std::string text = service.GetString("AddonDataTable", key, locale.code);
                // GetString does not throw for an absent entry, so absence is recognised by the
                // text it returns instead.
                EXPECT_NE(text, Localization::MissingEntryText("AddonDataTable", key)) << locale.code;
                EXPECT_FALSE(text.empty()) << key;
            }
    EXPECT_EQ(service.GetString("AddonDataTable", "CastleName", "ru"), "Замок");
    // The capture began before the world was made, so this covers start-up as well as every lookup
    // above.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

}  // namespace
