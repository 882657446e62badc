/*
 * Checks how PageProvider turns its list of rows into a dictionary from Page to template, and what
 * lookups do for pages that have no row. The dictionary is built while the component is being
 * added, so the log capture has to exist before that. A duplicate is logged rather than thrown to
 * the caller, and the provider stays usable with the rows before it. The last test fixes the page
 * names and numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "shell/page_provider.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_world.h"

namespace {

using ShellTestSupport::MarkerPage;

struct DictionaryCase {
    std::string name;
    std::vector<Page> rows;
    std::vector<Page> kept;     // in the dictionary afterwards
    std::string duplicateName;  // empty: no error
};
void PrintTo(const DictionaryCase& c, std::ostream* os) { *os << c.name; }

class PageProviderDictionaryTest : public ::testing::TestWithParam<DictionaryCase> {};

TEST_P(PageProviderDictionaryTest, BuildsFromTheListAndStopsAtTheFirstDuplicate) {
    const DictionaryCase& c = GetParam();
    TestSupport::TestWorld env;
    std::vector<PagePrefabMapping> rows;
    for (Page page : c.rows) rows.push_back({MarkerPage(page), page});

    Engine::LogCapture log;
    auto& provider = env.world.CreateObject("Provider").AddComponent<PageProvider>(rows);

    auto errors = log.Entries(Engine::LogLevel::Exception);
    if (c.duplicateName.empty()) {
        EXPECT_TRUE(errors.empty());
    } else {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].kind, "argument");
        // The expected text is Russian for "Key ... already exists in the dictionary", with the
        // page's name rather than its number.
        EXPECT_EQ(errors[0].message, "Ключ " + c.duplicateName + " уже существует в словаре");
    }
    // The count catches rows kept by mistake, which the loop below would not notice.
    EXPECT_EQ(provider.PageCount(), c.kept.size());
    for (Page page : c.kept) {
        ASSERT_TRUE(provider.HasPage(page)) << PageName(page);
        // MarkerPage names each template after its page, so the name shows that the right template
        // was stored under the key.
        EXPECT_EQ(provider.GetPagePrefab(page).name, PageName(page));
    }
}

// Building stops at the duplicate instead of skipping it: in DuplicateInTheMiddle the second
// MainMenu ends the work, so Settings after it is missing too and 2 of 4 rows remain.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageProviderDictionaryTest,
    ::testing::Values(
        DictionaryCase{"AllDistinct", {Page::StartLoading, Page::MainMenu, Page::Settings},
                       {Page::StartLoading, Page::MainMenu, Page::Settings}, ""},
        DictionaryCase{"Empty", {}, {}, ""},
        DictionaryCase{"DuplicateInTheMiddle",
                       {Page::StartLoading, Page::MainMenu, Page::MainMenu, Page::Settings},
                       {Page::StartLoading, Page::MainMenu}, "MainMenu"},
        DictionaryCase{"DuplicateFirstRowLater", {Page::AddonInfo, Page::Addons, Page::AddonInfo},
                       {Page::AddonInfo, Page::Addons}, "AddonInfo"}),
    [](const auto& info) { return info.param.name; });

TEST(PageProviderTest, PageWithoutRowIsAMissingKey) {
    TestSupport::TestWorld env;
    auto& provider = env.world.CreateObject("Provider").AddComponent<PageProvider>(
        std::vector<PagePrefabMapping>{{MarkerPage(Page::MainMenu), Page::MainMenu}});
    // Looking up an absent page throws instead of returning an empty template; the opener passes
    // this same exception on to its caller.
    EXPECT_THROW(provider.GetPagePrefab(Page::CancelInstall), Engine::KeyNotFoundException);
}

TEST(PageTest, NamesAreTheEnumerationNamesAndValuesAreFixed) {
    EXPECT_EQ(PageName(Page::AddonSupportedVersions), "AddonSupportedVersions");
    EXPECT_EQ(static_cast<int32_t>(Page::CancelInstall), 9);
    // Each page's value must equal its index in ALL_PAGES, so the order of that list and of the
    // enumeration must change together.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(static_cast<int>(ALL_PAGES[i]), i);
    // A value outside the enumeration gives its decimal digits, not an error.
    EXPECT_EQ(PageName(static_cast<Page>(42)), "42");
}

}  // namespace
