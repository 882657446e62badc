#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/addon_data.h"
#include "catalogue/addon_data_list.h"
#include "catalogue/addon_data_view.h"
#include "catalogue/addon_list_loader.h"
#include "catalogue/installed_copies.h"
#include "catalogue/installed_copies_snapshot.h"
#include "catalogue/native_ad_spawner_on_addons_list.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "shell/page_opener.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

// Every key gets the answer that asking the file system for it alone gives.
TEST(InstalledCopiesSnapshot, AnswersAsTheDataFolderDoesKeyByKey) {
    TestSupport::TempDir root;
    const std::string data = root / "data";
    TestSupport::WriteFile(data + "/addons/a.pkg", "x");
    TestSupport::WriteFile(data + "/top.pkg", "x");
    TestSupport::WriteFile(data + "/addons/sub/deep.pkg", "x");
    fs::create_directories(data + "/addons/dir.pkg");
    TestSupport::WriteFile(root / "outside/x.pkg", "x");
    fs::create_symlink(root / "outside/x.pkg", data + "/addons/out.pkg");
    fs::create_symlink(data + "/addons/a.pkg", data + "/addons/in.pkg");
    fs::create_symlink(root / "missing.pkg", data + "/addons/dangling.pkg");
    fs::create_directory_symlink(root / "outside", data + "/linked");
    Engine::AppPaths paths;
    paths.persistentDataFolder = data;

    struct Case {
        const char* key;
        bool installed;
    };
    const Case cases[] = {
        {"addons/a.pkg", true},
        {"top.pkg", true},
        {"./top.pkg", true},
        {"addons//a.pkg", true},
        {"addons/sub/deep.pkg", true},
        {"addons/in.pkg", true},           // a link to a copy inside the folder
        {"addons/missing.pkg", false},
        {"addons/A.PKG", false},
        {"addons/dir.pkg", false},         // a folder is no copy
        {"addons/dangling.pkg", false},
        {"addons/out.pkg", false},         // a link out of the folder
        {"linked/x.pkg", false},           // under a linked folder outside
        {"addons/../top.pkg", false},      // a ".." segment
        {"top.pkg/x", false},              // a file where a folder would be
        {"nofolder/a.pkg", false},
        {"addons/", false},
        {"addons/.", false},
        {"addons/..", false},
        {"", false},
        {"/abs.pkg", false},
    };
    InstalledCopiesSnapshot snapshot(paths);
    for (int pass = 0; pass < 2; ++pass)  // the second pass reads the listings already made
        for (const auto& c : cases) {
            EXPECT_EQ(InstalledCopies::IsInstalled(paths, c.key), c.installed) << c.key;
            EXPECT_EQ(snapshot.IsInstalled(c.key), c.installed) << c.key << " (pass " << pass << ")";
        }
}

// The keys the snapshot passes on to the full check, which answers yes.
std::vector<std::string> fullChecks;
bool RecordFullCheck(const Engine::AppPaths&, const std::string& fileKey) {
    fullChecks.push_back(fileKey);
    return true;
}

// On a file system that ignores case or Unicode form, a name listed under
// another spelling may open the copy: such keys get the full answer; a name
// that no spelling of the listing matches needs none.
TEST(InstalledCopiesSnapshot, NamesListedUnderAnotherSpellingGetTheFullAnswer) {
    TestSupport::TempDir root;
    const std::string data = root / "data";
    TestSupport::WriteFile(data + "/addons/castle.pkg", "x");
    TestSupport::WriteFile(data + "/addons/Sky.PKG", "x");
    TestSupport::WriteFile(data + "/addons/caf\xc3\xa9.pkg", "x");  // "café", composed
    Engine::AppPaths paths;
    paths.persistentDataFolder = data;

    struct Case {
        const char* key;
        bool checked;
    };
    const Case cases[] = {
        {"addons/castle.pkg", true},
        {"addons/CASTLE.PKG", true},
        {"addons/Castle.pkg", true},
        {"addons/sky.pkg", true},
        {"addons/SKY.PKG", true},
        {"addons/cafe\xcc\x81.pkg", true},  // "café", decomposed
        {"addons/caf\xc3\x89.pkg", true},   // "cafÉ"
        {"addons/castles.pkg", false},
        {"addons/cast.pkg", false},
        {"addons/sky.pk", false},
        {"other/castle.pkg", false},          // no such folder
    };
    InstalledCopiesSnapshot snapshot(paths, &RecordFullCheck);
    for (const auto& c : cases) {
        fullChecks.clear();
        EXPECT_EQ(snapshot.IsInstalled(c.key), c.checked) << c.key;
        EXPECT_EQ(fullChecks, c.checked ? std::vector<std::string>{c.key} : std::vector<std::string>{}) << c.key;
    }
}

// The data folder may have gone: nothing is installed then.
TEST(InstalledCopiesSnapshot, AMissingDataFolderHoldsNothing) {
    TestSupport::TempDir root;
    Engine::AppPaths paths;
    paths.persistentDataFolder = root / "gone";
    InstalledCopiesSnapshot snapshot(paths);
    EXPECT_FALSE(snapshot.IsInstalled("addons/a.pkg"));
    EXPECT_FALSE(snapshot.IsInstalled("a.pkg"));
}

// Rows show what the data folder holds when the list is opened, whatever
// changed since the list was last open: installed, removed, or a file put
// there or deleted from outside while the list was shown.
TEST(InstalledCopiesSnapshot, EachOpeningOfTheListReadsTheDataFolderAgain) {
    TestSupport::TestWorld tw;
    const std::string data = tw.world.Paths().persistentDataFolder;
    std::vector<std::shared_ptr<const AddonData>> addons;
    for (const char* key : {"One", "Two", "Three"})
        addons.push_back(std::make_shared<AddonData>(key, "", nullptr, std::vector<Engine::SpritePtr>{},
                                                     std::string("addons/") + key + ".pkg"));
    auto catalogue = std::make_shared<AddonDataList>(std::move(addons));
    tw.world.System<Engine::DiContainer>().BindInstance(
        tw.world.CreateObject("Opener").AddComponent<PageOpener>([] { return false; }));

    // The installed rows, as "1" or "0" for each row in list order.
    auto open = [&] {
        auto& content = tw.world.CreateObject("Content");
        content.AddComponent<NativeAdSpawnerOnAddonsList>();
        content.AddComponent<AddonListLoader>(
            Engine::Prefab{"Row", [](Engine::GameObject& row) { row.AddComponent<AddonDataView>(); }}, catalogue);
        tw.world.System<Engine::DiContainer>().Inject(content);
        tw.world.Tick();
        std::string flags;
        for (auto* child : content.Children())
            if (auto* view = child->GetComponent<AddonDataView>()) flags += view->IsInstalled() ? '1' : '0';
        return std::pair<Engine::GameObject*, std::string>{&content, flags};
    };
    auto add = [&](const char* key) { TestSupport::WriteFile(data + "/addons/" + key + ".pkg", "x"); };
    auto remove = [&](const char* key) { fs::remove(data + "/addons/" + std::string(key) + ".pkg"); };

    struct Step {
        std::function<void()> beforeOpening;
        std::function<void()> whileOpen;
        const char* flags;
    };
    const Step steps[] = {
        {[] {}, [] {}, "000"},                                  // no folder for the copies yet
        {[&] { add("Two"); }, [] {}, "010"},
        {[&] { add("One"); }, [&] { add("Three"); }, "110"},    // made after the rows were filled
        {[] {}, [&] { remove("One"); }, "111"},                 // shown now; removed while open
        {[&] { fs::remove_all(data + "/addons"); }, [] {}, "000"},
        {[&] { add("Three"); }, [] {}, "001"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].beforeOpening();
        auto [content, flags] = open();
        EXPECT_EQ(flags, steps[i].flags) << "opening " << i;
        steps[i].whileOpen();
        tw.world.Tick();
        tw.world.Destroy(*content);
        tw.world.Tick();
    }
}

}  // namespace
