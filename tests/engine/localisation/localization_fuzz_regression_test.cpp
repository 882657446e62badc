// Cases of the localisation fuzz target: locale codes are folder names.

#include <gtest/gtest.h>

#include "engine/io/log.h"
#include "engine/localisation/localization.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

using Engine::LogLevel;

// A locale code that is a path (an absolute one, "..", or with separators)
// sent table reads and the start-up's folder listing outside the tables
// folder; such a list is refused like any other malformed one.
TEST(LocalizationFuzzRegressionTest, LocaleCodesThatArePathsRefuseTheList) {
    for (const char* code : {"/", "..", ".", "../en", "en/..", "a\\\\b", "/tmp"}) {
        SCOPED_TRACE(code);
        TestSupport::TempDir dir;
        const std::string tables = (dir.Path() / "assets" / "localisation").string();
        TestSupport::WriteFile(tables + "/locales.json",
                               std::string(R"([{"code": "en"}, {"code": ")") + code + R"("}])");
        TestSupport::WriteFile(tables + "/en/Strings.json", R"({"Title": "Add-ons"})");
        // A table the bad code would reach from inside the tables folder.
        TestSupport::WriteFile((dir.Path() / "assets" / "Strings.json").string(), R"({"Title": "outside"})");

        Engine::LogCapture log;
        TestSupport::TestWorld test;
        auto& service = test.world.System<Engine::Localization>();
        service.SetTablesFolder(tables);
        ASSERT_EQ(service.AvailableLocales().size(), 2u);
        EXPECT_EQ(service.AvailableLocales()[0].code, "en");
        EXPECT_EQ(service.AvailableLocales()[1].code, "ru");  // the built-in list
        EXPECT_EQ(log.Count("is not a plain folder name"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);

        test.world.Tick();
        EXPECT_TRUE(service.IsInitialized());
        EXPECT_EQ(service.GetString("Strings", "Title"), "Add-ons");
        EXPECT_FALSE(service.SetSelectedLocale(code));
    }
}

}  // namespace
