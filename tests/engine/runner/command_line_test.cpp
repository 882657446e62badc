/*
 * Checks how a command line put together from separate options is parsed, refused and described,
 * and how a list of words is joined into a phrase. TwoParts adds its options in its constructor,
 * and parsing writes straight into the fields of that same object. Parse returns an empty string
 * on success and otherwise the first problem. Tests and cases build a fresh TwoParts, so no value
 * carries over.
 */
#include <gtest/gtest.h>

#include "engine/runner/command_line.h"

namespace {

using Engine::CommandLine;

// Two parts add their options to one command line, as the runner and the
// application do; the reads land in each part's own fields.
struct TwoParts {
    bool quiet = false;
    std::string name;
    std::optional<std::string> file;
    int level = 0;
    std::vector<std::string> reads;  // the options read, in order
    CommandLine commandLine{"usage: tool [options]"};

    // The handlers keep this and references to name and file, so the object must stay where it was
    // built: a copy's command line would still write into the first one.
    TwoParts() {
        commandLine.AddFlag("--quiet", "say less", [this] { quiet = true; });
        // The empty help text keeps -q out of the usage, though it still parses.
        commandLine.AddFlag("-q", "", [this] { quiet = true; });
        commandLine.AddText("--name", "TEXT", "a name", name);
        commandLine.AddText("--a-rather-long-option", "PLACE", "padded by one space", file);
        commandLine.AddValue("--level", "N", "1 to 3", [this](const std::string& value) {
            // Noted before the check, so a refused value counts as read too.
            reads.push_back("--level " + value);
            // A non-empty result refuses the value and becomes Parse's error. Past this check
            // std::stoi cannot throw.
            if (value != "1" && value != "2" && value != "3") return "--level needs 1 to 3, not '" + value + "'";
            level = std::stoi(value);
            return std::string();
        });
    }
};

TEST(CommandLineTest, ReadsEveryPartsOptionsInOrder) {
    TwoParts t;
    EXPECT_EQ(t.commandLine.Parse({"-q", "--level", "2", "--name", "--quiet", "--a-rather-long-option", "x y",
                                   "--level", "3"}),
              "");
    // This comes from -q, since "--quiet" was used up as the name.
    EXPECT_TRUE(t.quiet);
    EXPECT_EQ(t.name, "--quiet");  // a value is taken as it is, even when it looks like an option
    EXPECT_EQ(t.file, "x y");
    EXPECT_EQ(t.level, 3);  // the last one given wins
    EXPECT_EQ(t.reads, (std::vector<std::string>{"--level 2", "--level 3"}));
}

TEST(CommandLineTest, TheFirstProblemEndsTheParse) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An empty value counts as a missing one. The last two cases hold the same mistakes in either
    // order, and the one further left is reported.
    const Case cases[] = {
        {{"--loud"}, "unknown option '--loud'"},
        {{"quiet"}, "unknown option 'quiet'"},
        {{"--name"}, "option --name needs a value"},
        {{"--name", ""}, "option --name needs a value"},
        {{"--level", "9", "--bogus"}, "--level needs 1 to 3, not '9'"},
        {{"--bogus", "--level", "9"}, "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        TwoParts t;
        EXPECT_EQ(t.commandLine.Parse(c.args), c.error) << c.args[0];
    }
    // A refused parse does not undo what it has already read.
    TwoParts t;
    EXPECT_NE(t.commandLine.Parse({"--name", "kept", "--level", "0", "--quiet"}), "");
    EXPECT_EQ(t.name, "kept");
    EXPECT_FALSE(t.quiet) << "nothing after the refused option is read";
}

TEST(CommandLineTest, UsageListsTheOptionsInTwoColumnsInTheOrderAdded) {
    TwoParts t;
    // Help starts after 27 characters. "  --a-rather-long-option PLACE" already takes 30, so a
    // single space parts it from its help.
    EXPECT_EQ(t.commandLine.Usage(),
              "usage: tool [options]\n"
              "  --quiet                  say less\n"
              "  --name TEXT              a name\n"
              "  --a-rather-long-option PLACE padded by one space\n"
              "  --level N                1 to 3\n");
}

TEST(CommandLineTest, JoinsAlternatives) {
    using Engine::JoinAlternatives;
    using Engine::ListStyle;
    EXPECT_EQ(JoinAlternatives({}), "");
    EXPECT_EQ(JoinAlternatives({"en"}), "en");
    // The serial comma shows from three items on; two are joined by "or" alone.
    EXPECT_EQ(JoinAlternatives({"en", "ru"}, ListStyle::SerialComma), "en or ru");
    EXPECT_EQ(JoinAlternatives({"a", "b", "c"}), "a, b or c");
    EXPECT_EQ(JoinAlternatives({"a", "b", "c", "d"}, ListStyle::SerialComma), "a, b, c, or d");
}

}  // namespace
