/*
 * Drives the app end to end: a script of taps, typing, waits and back keys runs in one launch, and
 * the named JSON dumps it writes are checked afterwards. Each test requires exit code 0 before it
 * reads a dump, because a script that stopped early would not have reached its later dump
 * commands. ListOrder reads the raw child order of the list, ShownOrder narrows that to visible
 * rows, and RowRects captures geometry so two moments of a run can be compared. The dump names tie
 * the script to the checks, so rename both together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/app_run_test.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace TestSupport;

const std::string SOURCE = ADDON_SOURCE_DIR;
// Passed to every run here, since ListOrder expects each native block to be hidden. A sandbox that
// filled the blocks would make that check fail.
const std::string NO_FILL_SANDBOX = AppTestFile("no_fill_sandbox.json");
using Pages = std::vector<std::string>;

// Current and last page of the gallery, {-1, -1} when there is none.
std::pair<int, int> GalleryPage(const json& dump) {
    // The first swipe controller found wins. The const lookups need every object to carry
    // "components" and every component a "type", as nlohmann's operator[] does not handle a
    // missing key on a const value.
    for (const json& o : dump["objects"])
        for (const json& c : o["components"])
            if (c["type"] == "ScrollViewSwipeController") return {c["currentPage"], c["maxPage"]};
    // No real page matches this pair, so a dump without a gallery fails the caller's comparison
    // instead of passing by accident.
    return {-1, -1};
}

// The list's children in order: add-on keys, and "ad" for a native block.
std::vector<std::string> ListOrder(const json& dump) {
    const std::string content = PAGES + "Addons/SafeZone/AddonsScrollView/Content/";
    std::vector<std::string> order;
    for (const json& o : dump["objects"]) {
        std::string path = o["path"];
        // Keeps direct children only. "Addon:Castle" has no slash after the prefix and stays,
        // while "Addon:Castle/AddonIcon" has one and is skipped.
        if (path.rfind(content, 0) != 0 || path.find('/', content.size()) != std::string::npos) continue;
        std::string name = o["name"];
        // Dropping the six characters of "Addon:" turns "Addon:Castle" into "Castle". Any other
        // child gets a leading "?", so an unexpected object breaks the order comparison rather
        // than vanishing from it.
        order.push_back(name == "NativeAd" ? "ad" : name.rfind("Addon:", 0) == 0 ? name.substr(6) : "?" + name);
        // Runs on every call, so each dump passed through here also has its blocks checked. A
        // failure is recorded against the calling test without stopping it.
        if (name == "NativeAd") { EXPECT_FALSE(o["visible"].get<bool>()) << "blocks stay hidden until an ad fills them"; }
    }
    return order;
}

// Where every shown row and everything inside it stands, by path.
std::map<std::string, json> RowRects(const json& dump) {
    // The prefix stops after "Addon:" and, unlike in ListOrder, deeper slashes are allowed, so a
    // row's descendants are included and the native blocks are not.
    const std::string content = PAGES + "Addons/SafeZone/AddonsScrollView/Content/Addon:";
    std::map<std::string, json> rects;
    // Hidden objects are left out, so comparing two of these maps also compares which rows are
    // shown, not only where they stand.
    for (const json& o : dump["objects"])
        if (std::string path = o["path"]; path.rfind(content, 0) == 0 && o["visible"].get<bool>() && o.contains("rect"))
            rects[path] = o["rect"];
    return rects;
}

TEST(CatalogueWalkTest, ListAddonPageGalleryAndVersionsAlongTheBackTree) {
    // The steps live in catalogue_walk.txt. The checks below follow one continuous run, so a step
    // added or moved there can change what every later dump holds.
    AppRun run = RunApp({.script = ReadFile(AppTestFile("catalogue_walk.txt")),
                         .arguments = {"--ads-sandbox", NO_FILL_SANDBOX}});
    ASSERT_EQ(run.exitCode, 0) << run.LastStderrLine();
    for (const char* shot : {"catalogue_list", "catalogue_info", "catalogue_info_swiped", "catalogue_versions",
                             "catalogue_versions_all", "catalogue_list_end"})
        EXPECT_TRUE(run.HasScreenshot(shot)) << shot;

    json list = Dump(run, "list.json");
    EXPECT_EQ(PagesIn(list), Pages{"Addons"});
    // Fourteen rows and five blocks: a block follows rows 1, 4, 7, 10 and 13, so NeonLights, row
    // 14, closes the list without one.
    EXPECT_EQ(ListOrder(list),
              (std::vector<std::string>{"Castle", "ad", "SkyIslands", "FurniturePack", "DragonRiders", "ad",
                                        "ModernHouse", "ZombieSiege", "RailwayExpress", "ad", "PirateShip",
                                        "MagicWands", "DesertTemple", "ad", "UnderwaterCity", "SpaceStation",
                                        "Farmland", "ad", "NeonLights"}));
    EXPECT_EQ(TextOf(list, "Addon:DragonRiders/AddonNameText"), "Dragon Riders");
    const json* icon = ComponentOf(list, "Addon:Castle/AddonIcon", "Image");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ((*icon)["sprite"], "catalogue/icons/castle");

    json info = Dump(run, "info.json");
    EXPECT_EQ(PagesIn(info), Pages{"AddonInfo"});
    EXPECT_EQ(TextOf(info, "/NameText"), "Castle");
    EXPECT_NE(TextOf(info, "/DecriptionText").find("drawbridge"), std::string::npos);
    // Pages count from 1, and the last page, 3, agrees with the three gallery items counted below.
    EXPECT_EQ(GalleryPage(info), std::make_pair(1, 3));
    const json* shots = Find(info, "ScreenshotsView/Content");
    ASSERT_NE(shots, nullptr);
    // Each gallery item is one page wide; the picture inside it keeps its own size.
    const json* narrow = nullptr;
    // The picture counter goes up only when the path matches, because && evaluates its right side
    // last. It therefore counts every picture and also picks out the second one in dump order.
    int screenshots = 0, pictures = 0;
    for (const json& o : info["objects"]) {
        const std::string path = o["path"];
        if (path.ends_with("ScreenshotsView/Content/Screenshot")) {
            ++screenshots;
            EXPECT_NEAR(o["rect"][2].get<double>(), 812, 0.01);
        } else if (path.ends_with("ScreenshotsView/Content/Screenshot/ScreenshotImage") && ++pictures == 2) {
            narrow = &o;
        }
    }
    EXPECT_EQ(screenshots, 3);
    EXPECT_EQ(pictures, 3);
    ASSERT_NE(narrow, nullptr);
    // 300 × 1.8084632 is about 542.54, well under the item's 812, so this picture shows that an
    // item's width does not follow its content.
    EXPECT_NEAR((*narrow)["rect"][2].get<double>(), 300 * 1.8084632, 0.01);
    EXPECT_NEAR((*narrow)["rect"][3].get<double>(), 449, 0.01);

    // The page stays within 1 to 3: the short swipe leaves it at 2, and going past either end
    // leaves it at 3 or 1.
    EXPECT_EQ(GalleryPage(Dump(run, "swiped_left.json")), std::make_pair(2, 3));
    EXPECT_EQ(GalleryPage(Dump(run, "short_swipe.json")), std::make_pair(2, 3));
    EXPECT_EQ(GalleryPage(Dump(run, "at_last.json")), std::make_pair(3, 3));
    EXPECT_EQ(GalleryPage(Dump(run, "swiped_past_last.json")), std::make_pair(3, 3));
    EXPECT_EQ(GalleryPage(Dump(run, "swiped_right.json")), std::make_pair(1, 3));
    EXPECT_EQ(GalleryPage(Dump(run, "swiped_past_first.json")), std::make_pair(1, 3));
    EXPECT_EQ(GalleryPage(Dump(run, "previous_on_first.json")), std::make_pair(1, 3));

    json versions = Dump(run, "versions.json");
    EXPECT_EQ(PagesIn(versions), Pages{"AddonSupportedVersions"});
    // Exactly one of the two texts may be visible: the list of versions, one to a line, or the
    // message that the add-on fits them all.
    EXPECT_TRUE(Visible(versions, "/VersionsText"));
    EXPECT_FALSE(Visible(versions, "/ForAllVersionsText"));
    EXPECT_EQ(TextOf(versions, "/VersionsText"), "1.19\n1.20\n1.21");
    json backToInfo = Dump(run, "back_to_info.json");
    EXPECT_EQ(PagesIn(backToInfo), Pages{"AddonInfo"});
    EXPECT_EQ(TextOf(backToInfo, "/NameText"), "Castle");
    EXPECT_EQ(GalleryPage(backToInfo), std::make_pair(1, 3)) << "a new page starts at the first picture";
    EXPECT_EQ(PagesIn(Dump(run, "back_to_list.json")), Pages{"Addons"});

    json versionsAll = Dump(run, "versions_all.json");
    EXPECT_FALSE(Visible(versionsAll, "/VersionsText"));
    EXPECT_TRUE(Visible(versionsAll, "/ForAllVersionsText"));
    EXPECT_EQ(TextOf(versionsAll, "/ForAllVersionsText"), "Fits every version of the game");

    // A version text made only of line breaks still counts as a list, so it is shown as it is and
    // the "every version" message stays hidden.
    json versionsBreaks = Dump(run, "versions_breaks.json");
    EXPECT_TRUE(Visible(versionsBreaks, "/VersionsText"));
    EXPECT_FALSE(Visible(versionsBreaks, "/ForAllVersionsText"));
    EXPECT_EQ(TextOf(versionsBreaks, "/VersionsText"), "\n\n");

    json listEnd = Dump(run, "list_end.json");
    const json* last = Find(listEnd, "Addon:NeonLights");
    ASSERT_NE(last, nullptr);
    // A rect holds x, y, width and height with y growing downwards, so y plus height is the row's
    // lower edge.
    double bottom = (*last)["rect"][1].get<double>() + (*last)["rect"][3].get<double>();
    EXPECT_LT(bottom, 2400) << "the last row is on screen once the list is scrolled to its end";
    EXPECT_EQ(TextOf(Dump(run, "last_info.json"), "/NameText"), "Neon Lights");
    EXPECT_EQ(PagesIn(Dump(run, "menu.json")), Pages{"MainMenu"});

    // Covers the whole run, so a problem on any page visited fails the test even when every dump
    // looks right. Warnings are let through.
    for (const auto& line : run.log) {
        EXPECT_NE(line.level, "exception") << line.kind << ": " << line.message;
        EXPECT_NE(line.level, "error") << line.message;
    }
}

TEST(CatalogueWalkTest, RussianTextsOnTheListAndTheAddonPage) {
    // The await comes first because a tap on something not yet on screen ends the script with an
    // error. Rows are tapped by key, which stays the same in every language, while the text
    // checked below is translated.
    AppRun run = RunApp({.script = "await TapToContinueText 10\ntap TapToContinueText\nwait 0.5\n"
                                   "tap OpenAddonsButton\nwait 0.6\ndump list.json\n"
                                   "tap Addon:PirateShip\nwait 0.6\nscreenshot catalogue_info_ru\ndump info.json\n",
                         .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--locale", "ru"}});
    ASSERT_EQ(run.exitCode, 0) << run.LastStderrLine();
    EXPECT_EQ(TextOf(Dump(run, "list.json"), "Addon:Castle/AddonNameText"), "Замок");
    json info = Dump(run, "info.json");
    EXPECT_EQ(TextOf(info, "/NameText"), "Пиратский корабль");
    EXPECT_EQ(TextOf(info, "OpenAddonInstallerButton/Label"), "Установить");
    // PirateShip has four pages where Castle has three, so the page count has to come from the
    // add-on being shown.
    EXPECT_EQ(GalleryPage(info), std::make_pair(1, 4));
}

// The shown rows and every block, in list order.
std::vector<std::string> ShownOrder(const json& dump) {
    std::vector<std::string> shown;
    const std::string content = PAGES + "Addons/SafeZone/AddonsScrollView/Content/";
    // Blocks are kept without a visibility check: they are all hidden in these runs, yet their
    // places among the shown rows still have to be compared.
    for (const std::string& key : ListOrder(dump))
        if (key == "ad" || Visible(dump, content + "Addon:" + key)) shown.push_back(key);
    return shown;
}

// Typing filters the rows in Russian (case and ё ignored) and moves the
// blocks after shown rows 1, 4, 7, ...; the back key first clears the field,
// then leaves the page.
TEST(CatalogueWalkTest, SearchFiltersTheListAndTheBackKeyClearsIt) {
    AppRun run = RunApp({.script = R"(await TapToContinueText 10
tap TapToContinueText
wait 0.5
tap OpenAddonsButton
wait 0.6
dump list.json
tap SearchField
type ЖЁЛЕЗ
frames 2
dump iron.json
key back
frames 2
dump cleared.json
type ОС
frames 2
dump os.json
screenshot catalogue_search_ru
type zzz
frames 2
dump nothing.json
key back
frames 2
dump cleared_again.json
key back
wait 0.6
dump menu.json
)",
                         .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--locale", "ru"}});
    ASSERT_EQ(run.exitCode, 0) << run.LastStderrLine();
    json list = Dump(run, "list.json");
    // The unfiltered order, taken before any typing, is the baseline that both clearings must
    // restore.
    const std::vector<std::string> everything = ListOrder(list);
    EXPECT_FALSE(Visible(list, "NothingFoundText"));
    const json* field = Find(list, "Addons/SafeZone/SearchField");
    ASSERT_NE(field, nullptr);
    EXPECT_LT((*field)["rect"][1].get<double>() + (*field)["rect"][3].get<double>(),
              (*Find(list, "AddonsScrollView"))["rect"][1].get<double>())
        << "the field stands above the list";

    json iron = Dump(run, "iron.json");
    // One row matches, so the first block follows it as shown row 1 and the other four, with no
    // shown row 4, 7, 10 or 13 to follow, come after it.
    EXPECT_EQ(ShownOrder(iron), (Pages{"RailwayExpress", "ad", "ad", "ad", "ad", "ad"}));
    // The one row left takes the first row's place, and clearing the field
    // lays every row and what is inside it out as the page was first made.
    EXPECT_EQ((*Find(iron, "Addon:RailwayExpress"))["rect"], (*Find(list, "Addon:" + everything.front()))["rect"]);
    json cleared = Dump(run, "cleared.json");
    // Rects are compared exactly, with no tolerance, so a row or a child left even slightly out of
    // place by the filter fails here.
    EXPECT_EQ(RowRects(cleared), RowRects(list));
    EXPECT_EQ(PagesIn(cleared), Pages{"Addons"});
    EXPECT_EQ(TextOf(cleared, "SearchField/Text"), "");
    EXPECT_EQ(ListOrder(cleared), everything);
    EXPECT_EQ(ShownOrder(cleared), everything);
    // Three rows match: the first block follows row 1, rows 2 and 3 come next, and the remaining
    // four blocks trail because there is no row 4.
    EXPECT_EQ(ShownOrder(Dump(run, "os.json")),
              (Pages{"SkyIslands", "ad", "ZombieSiege", "SpaceStation", "ad", "ad", "ad", "ad"}));
    json nothing = Dump(run, "nothing.json");
    EXPECT_EQ(ShownOrder(nothing), (Pages{"ad", "ad", "ad", "ad", "ad"}));
    EXPECT_TRUE(Visible(nothing, "NothingFoundText"));
    EXPECT_EQ(TextOf(nothing, "NothingFoundText"), "Ничего не найдено");
    EXPECT_EQ(ListOrder(Dump(run, "cleared_again.json")), everything);
    EXPECT_EQ(PagesIn(Dump(run, "menu.json")), Pages{"MainMenu"});
}

// A catalogue file that cannot be read: one clear line, an empty list, no crash.
TEST(CatalogueWalkTest, AMalformedCatalogueShowsAnEmptyList) {
    TestSupport::TempDir assets;
    // The full copy leaves the catalogue as the only broken asset, and the source tree is not
    // written to.
    std::filesystem::copy(SOURCE + "/assets", assets.Path(), std::filesystem::copy_options::recursive);
    // The text breaks off after a key's colon, so parsing must fail.
    TestSupport::WriteFile(assets / "catalogue/addons.json", "{\"addons\": [ {\"key\": ");
    AppRun run = RunApp({.script = "await TapToContinueText 10\ntap TapToContinueText\nwait 0.5\n"
                                   "tap OpenAddonsButton\nwait 0.6\ndump list.json\nkey back\nwait 0.6\ndump menu.json\n",
                         .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--assets", assets.Path().string()}});
    ASSERT_EQ(run.exitCode, 0) << run.LastStderrLine();
    EXPECT_EQ(run.CountLog("Add-on catalogue is not valid JSON: "), 1);
    json list = Dump(run, "list.json");
    EXPECT_EQ(PagesIn(list), Pages{"Addons"});
    // ListOrder counts native blocks too, so an empty result means that no blocks were placed
    // either.
    EXPECT_TRUE(ListOrder(list).empty());
    EXPECT_EQ(PagesIn(Dump(run, "menu.json")), Pages{"MainMenu"});
}

}  // namespace
