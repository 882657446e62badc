#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "tests/support/app_run_test.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace TestSupport;

const std::string SOURCE = ADDON_SOURCE_DIR;
// Native blocks fill (the list and the confirm window show them); nothing else does.
const std::string NATIVE_SANDBOX = AppTestFile("native_ads_sandbox.json");

// Half a pixel of rounding either way.
constexpr float SLACK = 0.5f;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, origin top-left
    bool Empty() const { return x1 - x0 <= SLACK || y1 - y0 <= SLACK; }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool Inside(const Box& o) const {
        return x0 >= o.x0 - SLACK && y0 >= o.y0 - SLACK && x1 <= o.x1 + SLACK && y1 <= o.y1 + SLACK;
    }
    std::string Str() const {
        std::ostringstream text;
        text << std::fixed << "[" << x0 << ", " << y0 << " .. " << x1 << ", " << y1 << "]";
        return text.str();
    }
};

Box BoxOf(const json& object) {
    const json& r = object["rect"];
    float x = r[0], y = r[1], w = r[2], h = r[3];
    return {x, y, x + w, y + h};
}

const json* Component(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// What a person reads (a label with text) or presses, as drawn: clipped to
// the scroll views above it.
struct Element {
    std::string path;
    Box box;
    const json* text = nullptr;  // the Text component of a label; null for a button
};

bool IsWithin(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
}

// The elements of the topmost layer: a pop-up window when one is open, the pages otherwise.
std::vector<Element> Elements(const json& dump) {
    std::string layer = PAGES.substr(0, PAGES.size() - 1);
    for (const json& o : dump["objects"])
        if (o["name"] == "ConfirmWindow" && o["visible"] == true) layer = o["path"];
    std::vector<std::pair<std::string, Box>> viewports;
    std::vector<Element> elements;
    for (const json& o : dump["objects"]) {
        const std::string path = o["path"];
        if (!o.contains("rect") || o["visible"] != true || !IsWithin(path, layer)) continue;
        Box box = BoxOf(o);
        for (const auto& [view, area] : viewports)
            if (IsWithin(path, view)) box = box.Intersect(area);
        if (Component(o, "ScrollView")) viewports.emplace_back(path, box);
        if (box.Empty()) continue;  // scrolled out of its view
        const json* text = Component(o, "Text");
        if (text && (*text)["text"].get<std::string>().empty()) text = nullptr;
        // Pressed: buttons, and the pictures of a native advertisement (their colliders take the clicks).
        bool pressable = Component(o, "Button") || (Component(o, "Image") && Component(o, "BoxCollider"));
        if (text || pressable) elements.push_back({path, box, text});
    }
    return elements;
}

struct Screen {
    const char* size;
    int width, height;
};
struct Inset {
    const char* name;
    int left, right, top;  // pixels
};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.size; }
void PrintTo(const Inset& inset, std::ostream* out) { *out << inset.name; }

const Screen SCREENS[] = {{"720x1280", 720, 1280}, {"1080x1920", 1080, 1920}, {"1080x2400", 1080, 2400},
                          {"1440x3200", 1440, 3200}};
const Inset INSETS[] = {{"Whole", 0, 0, 0}, {"Notch", 0, 0, 80}, {"Sides", 40, 40, 0}};

const char* DUMPS[] = {"en_StartLoading", "en_MainMenu", "en_Instruction", "en_Settings",
                       "en_Politics", "en_Addons", "en_AddonInfo", "en_AddonSupportedVersions",
                       "en_ConfirmWindow", "en_AddonInstaller", "en_CancelInstall", "ru_Settings",
                       "ru_Politics", "ru_MainMenu", "ru_Instruction", "ru_Addons",
                       "ru_AddonInfo", "ru_AddonSupportedVersions", "ru_ConfirmWindow", "ru_AddonInstaller",
                       "ru_CancelInstall"};

// A seed whose install button always opens the confirm window.
std::string ConfirmWindowSeed() {
    for (uint64_t seed = 1;; ++seed) {
        Engine::RandomSource probe(seed);
        bool all = true;
        for (int i = 0; i < 2 && all; ++i) all = probe.Stream("ad chance").Range(0.0f, 100.0f) > 50.0f;
        if (all) return std::to_string(seed);
    }
}

// No label runs outside its box, nothing read or pressed overlaps another
// such element, and all of them lie in the safe area.
void ExpectFits(const json& dump, const Box& safe) {
    std::vector<Element> elements = Elements(dump);
    EXPECT_GT(elements.size(), 1u);
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& a = elements[i];
        EXPECT_TRUE(a.box.Inside(safe)) << a.path << " " << a.box.Str() << " lies outside the safe area";
        if (a.text) { EXPECT_FALSE((*a.text)["overflow"].get<bool>()) << a.path << " runs outside its box"; }
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element& b = elements[j];
            if (IsWithin(b.path, a.path) || IsWithin(a.path, b.path)) continue;
            EXPECT_TRUE(a.box.Intersect(b.box).Empty())
                << a.path << " " << a.box.Str() << " overlaps " << b.path << " " << b.box.Str();
        }
    }
}

class LayoutWalkTest : public testing::TestWithParam<std::tuple<Screen, Inset>> {};

// Every page and window, in both languages, fits the screen.
TEST_P(LayoutWalkTest, EveryPageFitsTheScreen) {
    const auto& [screen, inset] = GetParam();
    const Box safe{float(inset.left), float(inset.top), float(screen.width - inset.right), float(screen.height)};
    const std::string safeArea = std::to_string(inset.left) + ",0," +
                                 std::to_string(screen.width - inset.left - inset.right) + "," +
                                 std::to_string(screen.height - inset.top);
    AppRun run = RunApp({.script = TestSupport::ReadFile(SOURCE + "/tests/app/layout_walk.txt"),
                         .arguments = {"--ads-sandbox", NATIVE_SANDBOX, "--size", screen.size, "--safe-area",
                                       safeArea, "--locale", "en", "--seed", ConfirmWindowSeed()}});
    ASSERT_EQ(run.exitCode, 0) << run.LastStderrLine();

    for (const char* name : DUMPS) {
        SCOPED_TRACE(name);
        ExpectFits(Dump(run, std::string(name) + ".json"), safe);
    }
    // The splash is shown once a run: once more in Russian.
    AppRun russian = RunApp({.script = "await TapToContinueText 10\ndump ru_StartLoading.json\n",
                             .arguments = {"--ads-sandbox", NATIVE_SANDBOX, "--size", screen.size, "--safe-area",
                                           safeArea, "--locale", "ru"}});
    ASSERT_EQ(russian.exitCode, 0) << russian.LastStderrLine();
    SCOPED_TRACE("ru_StartLoading");
    ExpectFits(Dump(russian, "ru_StartLoading.json"), safe);
}

// The shipped assets with a catalogue of one add-on that has no screenshots,
// an icon whose picture is missing and versions that are not text.
struct GappyAssets {
    TestSupport::TempDir dir;
    GappyAssets() {
        namespace fs = std::filesystem;
        const fs::path shipped = SOURCE + "/assets";
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "catalogue")
                fs::create_directory_symlink(entry.path(), dir.Path() / entry.path().filename());
        TestSupport::WriteFile((dir.Path() / "catalogue/addons.json").string(),
                               R"({"addons": [{"key": "Castle", "versions": 3, "icon": "icons/gone.png",
                                               "screenshots": [], "fileKey": "addons/castle.addonpkg"}]})");
    }
};

// What is missing leaves no hole: the placeholder icon, the add-on page
// without its gallery view (the paging buttons stay), the versions page
// saying that the versions are unknown; all of it fits a small screen.
TEST(LayoutGapsTest, MissingPicturesAndUnreadableVersionsStillFit) {
    GappyAssets assets;
    AppRun run = RunApp({.script = R"(await TapToContinueText 10
tap TapToContinueText
wait 0.6
tap OpenAddonsButton
wait 0.6
dump list.json
tap Addon:Castle
wait 0.6
dump info.json
tap OpenAddonVersionsButton
wait 0.6
dump versions.json
)",
                         .arguments = {"--ads-sandbox", NATIVE_SANDBOX, "--size", "720x1280", "--safe-area",
                                       "0,0,720,1200", "--assets", assets.dir.Path().string()}});
    ASSERT_EQ(run.exitCode, 0) << run.LastStderrLine();
    const Box safe{0, 80, 720, 1280};
    json list = Dump(run, "list.json");
    const json* icon = ComponentOf(list, "Addon:Castle/AddonIcon", "Image");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ((*icon)["sprite"], "pictures/placeholder_icon");

    json info = Dump(run, "info.json");
    ASSERT_NE(Find(info, "ScreenshotsView"), nullptr);
    EXPECT_EQ((*Find(info, "ScreenshotsView"))["visible"], false);
    for (const char* button : {"NextButton", "PreviousButton"}) {
        ASSERT_NE(Find(info, button), nullptr) << button;
        EXPECT_EQ((*Find(info, button))["visible"], true) << button;
    }
    ExpectFits(info, safe);

    json versions = Dump(run, "versions.json");
    const json* text = ComponentOf(versions, "VersionsText", "Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ((*text)["text"], "Supported versions are unknown");
    EXPECT_EQ((*Find(versions, "VersionsText"))["visible"], true);
    EXPECT_EQ((*Find(versions, "ForAllVersionsText"))["visible"], false);
    ExpectFits(versions, safe);
}

std::string ParamName(const testing::TestParamInfo<std::tuple<Screen, Inset>>& info) {
    const auto& [screen, inset] = info.param;
    return std::string(inset.name) + std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutWalkTest, testing::Combine(testing::ValuesIn(SCREENS), testing::ValuesIn(INSETS)),
                         ParamName);

}  // namespace
