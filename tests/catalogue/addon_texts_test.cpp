/*
 * Checks where an add-on's shown name and description come from: its own fetched texts or the
 * localisation tables. Each case selects a locale, builds a record with Addon() and compares the
 * result. No tables folder is set here, so the table texts come from the localisation system's
 * default tables.
 */
#include <gtest/gtest.h>

#include "catalogue/addon_data.h"
#include "catalogue/addon_texts.h"
#include "engine/localisation/localization.h"
#include "tests/support/test_world.h"

namespace {

// With `fetched` false the record has no remote parts at all; with an empty map it has them but
// without texts. Both must fall back to the tables.
std::shared_ptr<const AddonData> Addon(std::map<std::string, std::string> names, bool fetched = true) {
    std::shared_ptr<AddonRemoteParts> remote;
    if (fetched) {
        remote = std::make_shared<AddonRemoteParts>();
        remote->names = std::move(names);
        // Copied after the move into `names`, so both maps hold the same texts and one expected
        // string serves for both.
        remote->descriptions = remote->names;
    }
    return std::make_shared<AddonData>("Castle", "", nullptr, std::vector<Engine::SpritePtr>{}, "addons/c.addonpkg",
                                       true, "", remote);
}

// A fetched entry's own texts take the tables' place, in the selected
// locale when it has it, else in the first offered one it has.
TEST(AddonTexts, AnEntrysOwnTextsTakeTheTablesPlace) {
    struct Case {
        const char* locale;
        std::map<std::string, std::string> own;
        bool fetched;
        std::string shown;
    };
    // German isn't an offered locale, so a record with nothing but "de" gets the table's text.
    const std::vector<Case> cases{
        {"ru", {{"en", "Fort"}, {"ru", "Форт"}}, true, "Форт"},
        {"en", {{"en", "Fort"}, {"ru", "Форт"}}, true, "Fort"},
        {"ru", {{"en", "Fort"}}, true, "Fort"},
        {"ru", {{"de", "Burg"}}, true, "Замок"},
        {"en", {}, true, "Castle"},
        {"ru", {}, false, "Замок"},
    };
    TestSupport::TestWorld test;
    auto& localization = test.world.System<Engine::Localization>();
    for (const Case& c : cases) {
        localization.SetSelectedLocale(c.locale);
        auto addon = Addon(c.own, c.fetched);
        EXPECT_EQ(AddonTexts::Name(test.world, *addon), c.shown) << c.locale << " " << c.shown;
        // Descriptions are compared just where the text is the record's own. In the table cases
        // `shown` is the table's name, which says nothing about its description.
        if (!c.own.empty() && c.shown != "Замок") {
            EXPECT_EQ(AddonTexts::Description(test.world, *addon), c.shown) << c.locale;
        }
    }
}

}  // namespace
