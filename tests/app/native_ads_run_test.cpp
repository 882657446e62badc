#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using TestSupport::AppRun;
using TestSupport::RunApp;

const std::string SOURCE = ADDON_SOURCE_DIR;
const std::string TESTS = SOURCE + "/tests/app/";

// The shipped assets, but with page slides under which the page left behind
// stays in place (so the page that slides in lies over it).
class CoverSlideAssets {
public:
    CoverSlideAssets() {
        for (auto& entry : fs::directory_iterator(SOURCE + "/assets"))
            if (entry.path().filename() != "ui") fs::create_directory_symlink(entry.path(), _dir.Path() / entry.path().filename());
        fs::create_directories(_dir.Path() / "ui");
        for (auto& entry : fs::directory_iterator(SOURCE + "/assets/ui"))
            if (entry.path().filename() != "page_animation.json")
                fs::copy(entry.path(), _dir.Path() / "ui" / entry.path().filename(), fs::copy_options::recursive);
        fs::copy_file(TESTS + "native_ads_cover_slides.json", _dir.Path() / "ui" / "page_animation.json");
    }
    std::string Path() const { return _dir.Path().string(); }

private:
    TestSupport::TempDir _dir;
};

json Dump(const AppRun& run, const std::string& name) {
    std::string text = run.ReadOutput(name);
    EXPECT_FALSE(text.empty()) << name;
    return text.empty() ? json::object() : json::parse(text);
}

// The list's live native ad blocks, in list order, as their dump entries.
std::vector<json> Blocks(const json& dump) {
    std::vector<json> blocks;
    for (const json& o : dump["objects"])
        if (o["name"] == "NativeAd" && o["path"].get<std::string>().find("/Addons/") != std::string::npos)
            blocks.push_back(o);
    return blocks;
}

// The children of the first block, by name (blocks share one path: the
// first one's children are those listed before the next block).
std::map<std::string, json> FirstBlockParts(const json& dump) {
    std::map<std::string, json> parts;
    std::string blockPath;
    for (const json& o : dump["objects"]) {
        std::string path = o["path"];
        if (o["name"] == "NativeAd" && path.find("/Addons/") != std::string::npos) {
            if (!blockPath.empty()) break;
            blockPath = path;
        } else if (!blockPath.empty() && path.rfind(blockPath + "/", 0) == 0 &&
                   path.find('/', blockPath.size() + 1) == std::string::npos) {
            parts[o["name"]] = o;
        }
    }
    return parts;
}

const json* Component(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// The headline's click guard of the first block: {count, clicks on}.
std::pair<int, bool> HeadlineGuard(const json& dump) {
    auto parts = FirstBlockParts(dump);
    auto it = parts.find("HeadlineText BoxColliderDisabler");
    if (it == parts.end()) return {-1, false};
    const json* d = Component(it->second, "NativeAdBoxColliderDisabler");
    return {(*d)["countOfDisablers"].get<int>(), (*d)["dependentEnabled"].get<bool>()};
}

TEST(NativeAdsRunTest, BlocksFillAndAPageOverTheListSwitchesTheirClicksOffUntilItHasGone) {
    CoverSlideAssets assets;
    TestSupport::AppRunOptions options;
    options.script = TestSupport::ReadFile(TESTS + "native_ads_walk.txt");
    options.arguments = {"--ads-sandbox", TESTS + "native_ads_sandbox.json", "--assets", assets.Path()};
    AppRun run = RunApp(options);
    ASSERT_EQ(run.exitCode, 0) << run.LastStderrLine();
    EXPECT_TRUE(run.HasScreenshot("native_list"));
    EXPECT_EQ(run.CountLog("exception"), 0);
    for (auto& line : run.log) EXPECT_NE(line.level, "exception") << line.message;

    json list = Dump(run, "list.json");
    auto blocks = Blocks(list);
    ASSERT_GE(blocks.size(), 2u);
    // The pool's two ads fill the first two blocks at once; the others fill
    // as further ads arrive. Only filled blocks show, each marked as the
    // network's native creative.
    EXPECT_TRUE(blocks[0]["visible"].get<bool>());
    EXPECT_TRUE(blocks[1]["visible"].get<bool>());
    for (const json& block : blocks) {
        bool filled = (*Component(block, "NativeComponentsContainer"))["filled"].get<bool>();
        EXPECT_EQ(block["visible"].get<bool>(), filled);
        const json* creative = Component(block, "SandboxCreative");
        EXPECT_EQ(creative != nullptr, filled);
        if (creative) {
            EXPECT_EQ((*creative)["network"], "admob");
            EXPECT_EQ((*creative)["format"], "native");
        }
    }
    auto parts = FirstBlockParts(list);
    EXPECT_EQ((*Component(parts["HeadlineText"], "Text"))["text"], "Sandbox native ad 1");
    EXPECT_EQ((*Component(parts["CallToActionText"], "Text"))["text"], "Install");
    EXPECT_EQ((*Component(parts["Icon"], "Image"))["sprite"], "pictures/native/icon");
    EXPECT_EQ(HeadlineGuard(list), std::make_pair(0, true));

    // Covered while the add-on page slides in, and while it lies beneath the
    // returning list; clicks come back once it has gone.
    auto covered = HeadlineGuard(Dump(run, "covered.json"));
    EXPECT_GE(covered.first, 1);
    EXPECT_FALSE(covered.second);
    auto returning = HeadlineGuard(Dump(run, "returning.json"));
    EXPECT_EQ(returning.first, 1);
    EXPECT_FALSE(returning.second);
    EXPECT_EQ(HeadlineGuard(Dump(run, "returned.json")), std::make_pair(0, true));
    EXPECT_EQ(run.CountLog("Sandbox native ad click: headline"), 2) << "the first and the last tap only";
}

TEST(NativeAdsRunTest, MissingIconAndImageDeactivateTheirElements) {
    TestSupport::AppRunOptions options;
    options.script = TestSupport::ReadFile(TESTS + "native_ads_missing.txt");
    options.arguments = {"--ads-sandbox", TESTS + "native_ads_missing_assets.json"};
    AppRun run = RunApp(options);
    ASSERT_EQ(run.exitCode, 0) << run.LastStderrLine();
    auto parts = FirstBlockParts(Dump(run, "list.json"));
    for (auto& [name, active] : std::vector<std::pair<std::string, bool>>{{"Icon", false},
                                                                          {"Image", false},
                                                                          {"HeadlineText", true},
                                                                          {"AdChoicesLogo", true},
                                                                          {"AdvertiserText", true},
                                                                          {"BodyText", true},
                                                                          {"CallToActionText", true}})
        EXPECT_EQ(parts[name]["active"].get<bool>(), active) << name;
    // No call to action: the template's text stays.
    EXPECT_EQ((*Component(parts["CallToActionText"], "Text"))["text"], "Learn more");
}

}  // namespace
