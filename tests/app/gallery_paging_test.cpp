#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/dump_query.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;
using TestSupport::AppRun;
using TestSupport::Dump;
using TestSupport::Find;
using TestSupport::RunApp;

const std::string SOURCE = ADDON_SOURCE_DIR;
const std::string NO_FILL_SANDBOX = SOURCE + "/tests/app/no_fill_sandbox.json";
const std::string GALLERY = "AddonInfo/SafeZone/ScreenshotsView";

struct Addon {
    std::string key;
    std::vector<std::string> screenshots;  // asset paths without extension
};

std::vector<Addon> ShippedAddons() {
    json catalogue = json::parse(TestSupport::ReadFile(SOURCE + "/assets/catalogue/addons.json"));
    std::vector<Addon> addons;
    for (const json& entry : catalogue["addons"]) {
        Addon addon{entry["key"], {}};
        for (const json& path : entry.value("screenshots", json::array())) {
            // Relative to the catalogue's folder in the file, to the assets in the dump.
            std::string p = "catalogue/" + path.get<std::string>();
            addon.screenshots.push_back(p.substr(0, p.rfind('.')));
        }
        addons.push_back(addon);
    }
    return addons;
}

// Every gallery page of every shipped add-on, paged with the next button,
// shows its own picture whole and centred in the gallery's item: pictures
// of any width page by one constant step. The screen is tall enough for the
// whole list, so every row can be tapped without scrolling.
TEST(GalleryPagingTest, EveryPageShowsItsPictureWhole) {
    std::vector<Addon> addons = ShippedAddons();
    ASSERT_FALSE(addons.empty());
    std::string script = "await TapToContinueText 10\ntap TapToContinueText\nwait 0.6\n";
    for (const Addon& addon : addons) {
        script += "tap OpenAddonsButton\nwait 0.6\ntap Addon:" + addon.key + "\nwait 0.6\n";
        for (size_t page = 1; page <= addon.screenshots.size(); ++page) {
            if (page > 1) script += "tap NextButton\nwait 0.4\n";
            script += "dump " + addon.key + "_" + std::to_string(page) + ".json\n";
        }
        script += "key back\nwait 0.6\nkey back\nwait 0.6\n";
    }
    for (const char* size : {"1080x4000", "720x2700"}) {
        SCOPED_TRACE(size);
        AppRun run = RunApp({.script = script, .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--size", size}});
        ASSERT_EQ(run.exitCode, 0) << run.LastStderrLine();
        for (const Addon& addon : addons)
            for (size_t page = 1; page <= addon.screenshots.size(); ++page) {
                const std::string name = addon.key + "_" + std::to_string(page);
                SCOPED_TRACE(name);
                json dump = Dump(run, name + ".json");
                const json* view = Find(dump, GALLERY);
                ASSERT_NE(view, nullptr);
                const json& area = (*view)["rect"];
                // The page's picture: the image showing this screenshot.
                // The page's picture: the image showing this screenshot, and its
                // item (its parent, listed right before it).
                const json* picture = nullptr;
                const json* item = nullptr;
                const json& objects = dump["objects"];
                for (size_t i = 1; i < objects.size(); ++i)
                    for (const json& c : objects[i]["components"])
                        if (c["type"] == "Image" && c.value("sprite", "") == addon.screenshots[page - 1]) {
                            picture = &objects[i];
                            item = &objects[i - 1];
                        }
                ASSERT_NE(picture, nullptr);
                const std::string path = (*picture)["path"];
                ASSERT_EQ((*item)["path"], path.substr(0, path.rfind('/')));
                const json& box = (*picture)["rect"];
                const float x = box[0], w = box[2], left = area[0], width = area[2];
                EXPECT_GT(w, 0);
                EXPECT_GE(x, left - 0.5f) << "cut off on the left";
                EXPECT_LE(x + w, left + width + 0.5f) << "cut off on the right";
                EXPECT_NEAR(box[1].get<float>(), area[1].get<float>(), 0.5f);
                // Centred in its item, whichever width the picture has.
                const json& itemBox = (*item)["rect"];
                EXPECT_NEAR(x + w / 2, itemBox[0].get<float>() + itemBox[2].get<float>() / 2, 0.5f);
            }
    }
}

}  // namespace
