/*
 * Feeds script text to ParseScript and checks what comes back: either a list of commands whose
 * fields depend on their kind, or an error with no commands at all. One long script covers the
 * accepted forms, a single line covers a hash inside a name, and a table of bad scripts covers the
 * refusals. No command is carried out here, so the tests need neither a world nor frames.
 */
#include <gtest/gtest.h>

#include "engine/runner/script.h"

namespace {

using Engine::ParseScript;
using Kind = Engine::ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommand) {
    // The text has 19 lines. The comment line and the blank line give no command, which leaves the
    // 17 counted below, so adding a line here shifts the indexes of the checks after it.
    auto result = ParseScript(
        "# a comment\n"
        "frames 12\n"
        "\n"
        "wait 1.5   # trailing comment\n"
        "await MainMenu\n"
        "await ConfirmWindow/AgreeButton 3\n"
        "tap OpenAddonsButton\n"
        "tap 100 200.5\n"
        "press 1 2\n"
        "release\n"
        "drag 10 20 30 40 0.5\n"
        "key back\n"
        "type Hello  world\n"
        "axis Horizontal -0.5\n"
        "background\n"
        "foreground\n"
        "screenshot menu/first\n"
        "dump out.json\n"
        "quit\r\n");
    ASSERT_TRUE(result.Ok()) << result.error;
    const auto& c = result.commands;
    ASSERT_EQ(c.size(), 17u);
    EXPECT_EQ(c[0].kind, Kind::Frames);
    EXPECT_EQ(c[0].count, 12);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[1].seconds, 1.5);
    EXPECT_EQ(c[2].kind, Kind::Await);
    EXPECT_EQ(c[2].name, "MainMenu");
    EXPECT_DOUBLE_EQ(c[2].seconds, Engine::AWAIT_DEFAULT_SECONDS);
    EXPECT_EQ(c[3].name, "ConfirmWindow/AgreeButton");
    EXPECT_DOUBLE_EQ(c[3].seconds, 3);
    EXPECT_EQ(c[4].kind, Kind::TapName);
    EXPECT_EQ(c[4].name, "OpenAddonsButton");
    // The same word, tap, gives two kinds: one name becomes TapName, two numbers become TapPoint.
    EXPECT_EQ(c[5].kind, Kind::TapPoint);
    EXPECT_FLOAT_EQ(c[5].x1, 100);
    EXPECT_FLOAT_EQ(c[5].y1, 200.5f);
    EXPECT_EQ(c[6].kind, Kind::Press);
    EXPECT_EQ(c[7].kind, Kind::Release);
    EXPECT_EQ(c[8].kind, Kind::Drag);
    EXPECT_FLOAT_EQ(c[8].y2, 40);
    EXPECT_DOUBLE_EQ(c[8].seconds, 0.5);
    EXPECT_EQ(c[9].kind, Kind::Key);
    EXPECT_EQ(c[9].key, Engine::KeyCode::Escape);
    EXPECT_EQ(c[10].kind, Kind::Type);
    // Both spaces between the words survive, so the text must be taken from the line as written
    // and not rejoined from split words.
    EXPECT_EQ(c[10].text, "Hello  world");
    EXPECT_EQ(c[11].kind, Kind::Axis);
    EXPECT_EQ(c[11].name, "Horizontal");
    EXPECT_FLOAT_EQ(c[11].value, -0.5f);
    EXPECT_EQ(c[12].kind, Kind::Background);
    EXPECT_EQ(c[13].kind, Kind::Foreground);
    EXPECT_EQ(c[14].kind, Kind::Screenshot);
    EXPECT_EQ(c[14].name, "menu/first");
    EXPECT_EQ(c[15].kind, Kind::Dump);
    EXPECT_EQ(c[15].name, "out.json");
    // This line ends in a carriage return and a newline; the return must not count as part of the
    // word or as an argument.
    EXPECT_EQ(c[16].kind, Kind::Quit);
}

TEST(ScriptTest, NameWithHashInsideIsNotAComment) {
    // A hash starts a comment after a space, as in the wait line above, but here it follows a
    // letter and stays in the name.
    auto result = ParseScript("tap Addon:Key#1\n");
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.commands[0].name, "Addon:Key#1");
}

TEST(ScriptTest, FirstBadLineStopsWithItsReason) {
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"frames -1\n", "line 1: frames needs a whole number"},
        {"frames 1.5\n", "line 1: frames needs a whole number"},
        {"wait soon\n", "line 1: wait needs seconds"},
        {"await\n", "line 1: await needs an object name"},
        {"await A -1\n", "line 1: await needs seconds"},
        {"tap\n", "line 1: tap needs"},
        {"press 1\n", "line 1: press needs a point"},
        {"drag 1 2 3 4\n", "line 1: drag needs"},
        {"key f1\n", "line 1: unknown key 'f1'"},
        {"axis Horizontal\n", "line 1: axis needs"},
        {"quit now\n", "line 1: quit takes no arguments"},
        {"screenshot ../outside\n", "must stay inside the screenshots folder"},
        {"screenshot /tmp/x\n", "must stay inside the screenshots folder"},
        {"dump\n", "line 1: dump needs a name"},
    };
    for (const Case& c : cases) {
        auto result = ParseScript(c.script);
        EXPECT_FALSE(result.Ok()) << c.script;
        // The first case has a valid "frames 1" before its bad line, and even that command is
        // withheld: a script is accepted whole or not at all.
        EXPECT_TRUE(result.commands.empty());
        // Matching a part of the message lets a case give just its start, or leave out the line
        // number.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.script << " -> " << result.error;
    }
}

}  // namespace
