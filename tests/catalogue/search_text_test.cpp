/*
 * Runs a table of name and query pairs through SearchText::Fold on both sides and checks that
 * Matches finds the folded query anywhere inside the folded name. "ЁЛКА" meets "елк" because Ё and
 * е fold alike, while the trailing space of "islands " is kept and so prevents a match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/search_text.h"

namespace {

struct MatchCase {
    const char* name;
    const char* query;
    bool matches;
};

TEST(SearchTextTest, FoldsCaseInBothScriptsAndYoAsYe) {
    const std::vector<MatchCase> cases = {
        {"Castle", "cAS", true},
        {"Castle", "", true},
        {"Castle", "castles", false},
        {"Замок", "зАМ", true},
        {"ЁЛКА", "елк", true},
        {"Ёлка", "ЁЛ", true},
        {"Еловый лес", "ёлов", true},
        {"Зомби", "zomb", false},
        {"Небесные острова", "ОСТРОВ", true},
        {"Ѐ Ѓ Џ", "ѐ ѓ џ", true},
        {"Sky Islands", "islands ", false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.query);
        EXPECT_EQ(SearchText::Matches(SearchText::Fold(c.name), SearchText::Fold(c.query)), c.matches);
    }
}

}  // namespace
