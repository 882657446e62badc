/*
 * Runs AddonRemover against real files in the test world's persistent data folder and checks the
 * results Removed, Failed and Refused. A test writes copies under that folder, makes an AddonData
 * whose file key names one of them, and calls Remove. What counts afterwards is the disk, the log
 * and the static add-on holders. Those holders outlive a test, so the fixture clears them.
 */
#include "install/addon_remover.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "catalogue/addon_data.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/current_addon_path_to_file_container.h"
#include "engine/files/file_faults.h"
#include "engine/io/log.h"
#include "install/copies_in_progress.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

// Add-ons made here all carry the name Castle and differ by file key, so telling two of them apart
// rests on the key or on object identity, not on the name.
std::shared_ptr<const AddonData> Addon(const std::string& fileKey) {
    return std::make_shared<AddonData>("Castle", "", nullptr, std::vector<Engine::SpritePtr>{}, fileKey);
}

class AddonRemoverTest : public ::testing::Test {
protected:
    void SetUp() override { CurrentAddonContainer::Clear(); }
    void TearDown() override {
        CurrentAddonContainer::Clear();
        CurrentAddonPathToFileContainer::Clear();
    }
    // Joins folder and key into the place of the copy: addons/castle.pkg becomes the persistent
    // folder plus /addons/castle.pkg.
    std::string Copy(const std::string& fileKey) { return tw.world.Paths().persistentDataFolder + "/" + fileKey; }

    TestSupport::TestWorld tw;
    Engine::LogCapture log;
};

TEST_F(AddonRemoverTest, RemovesOnlyThatCopyAndClearsTheFlagOfTheCurrentAddon) {
    TestSupport::WriteFile(Copy("addons/castle.pkg"), "copy");
    TestSupport::WriteFile(Copy("addons/other.pkg"), "other");
    auto castle = Addon("addons/castle.pkg");
    CurrentAddonContainer::SetCurrentAddon(castle);
    CurrentAddonContainer::SetIsDownloaded(true);
    CurrentAddonPathToFileContainer::SetPathToFile(Copy("addons/castle.pkg"));

    EXPECT_EQ(AddonRemover::Remove(tw.world, *castle), AddonRemoveResult::Removed);
    EXPECT_FALSE(std::filesystem::exists(Copy("addons/castle.pkg")));
    EXPECT_TRUE(std::filesystem::exists(Copy("addons/other.pkg")));
    EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), Copy("addons/castle.pkg")) << "the path is kept";
    EXPECT_EQ(log.Count("Removed " + Copy("addons/castle.pkg")), 1);

    // Another add-on's copy leaves the current one's flag alone.
    CurrentAddonContainer::SetIsDownloaded(true);
    EXPECT_EQ(AddonRemover::Remove(tw.world, *Addon("addons/other.pkg")), AddonRemoveResult::Removed);
    EXPECT_TRUE(CurrentAddonContainer::IsDownloaded());
}

TEST_F(AddonRemoverTest, WhatCannotBeRemovedIsLoggedAndStays) {
    TestSupport::TempDir outside;
    TestSupport::WriteFile(outside / "victim", "keep");
    TestSupport::WriteFile(Copy("addons/target.pkg"), "inside");
    std::filesystem::create_directories(Copy("links"));
    std::filesystem::create_symlink(outside / "victim", Copy("links/out.pkg"));
    std::filesystem::create_symlink(Copy("addons/target.pkg"), Copy("links/in.pkg"));
    std::filesystem::create_directories(Copy("addons/folder.pkg"));

    struct Case {
        const char* name;
        const char* fileKey;
        bool deleteFails;
        const char* reason;
    };
    // The last row needs no file: its key climbs out of the folder, and that alone has to give the
    // reason. The two link rows differ in where the link points, and one that stays inside is
    // still turned down for not being a plain file.
    const Case cases[] = {
        {"delete refused", "addons/target.pkg", true, "Cannot remove"},
        {"a link out of the folder", "links/out.pkg", false, "leaves the data folder"},
        {"a link inside it", "links/in.pkg", false, "not a plain file"},
        {"a folder", "addons/folder.pkg", false, "not a plain file"},
        {"a parent segment", "../victim", false, "leaves the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        auto addon = Addon(c.fileKey);
        CurrentAddonContainer::SetCurrentAddon(addon);
        // Set again for each row, so that a failed removal that cleared the flag would show below.
        CurrentAddonContainer::SetIsDownloaded(true);
        AddonRemoveResult result;
        {
            // Only the first row passes EACCES; the others pass 0, so their failure has to come
            // from the path itself. The inner block ends the fault before the checks.
            Engine::ScopedFileFault fault(Engine::FileOperation::Delete, c.deleteFails ? EACCES : 0);
            result = AddonRemover::Remove(tw.world, *addon);
        }
        EXPECT_EQ(result, AddonRemoveResult::Failed);
        auto errors = log.Entries(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].message.find(c.reason), std::string::npos) << errors[0].message;
        EXPECT_TRUE(CurrentAddonContainer::IsDownloaded());
        EXPECT_EQ(log.Count("Removed "), 0);
    }
    EXPECT_EQ(TestSupport::ReadFile(outside / "victim"), "keep");
    EXPECT_EQ(TestSupport::ReadFile(Copy("addons/target.pkg")), "inside");
    // is_symlink looks at the link and not at its target, so this shows that the link itself was
    // left.
    EXPECT_TRUE(std::filesystem::is_symlink(Copy("links/in.pkg")));
}

TEST_F(AddonRemoverTest, RefusedWhileThatAddonIsBeingCopied) {
    TestSupport::WriteFile(Copy("addons/castle.pkg"), "copy");
    auto castle = Addon("addons/castle.pkg");
    {
        // The guard goes by file key and lasts for this block. The castle add-on is not made
        // current here, so the refusal does not depend on that.
        CopiesInProgress::Scope copying("addons/castle.pkg");
        EXPECT_EQ(AddonRemover::Remove(tw.world, *castle), AddonRemoveResult::Refused);
        EXPECT_TRUE(std::filesystem::exists(Copy("addons/castle.pkg")));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
        // No other.pkg was written in this test, so Failed means the guard let the call through to
        // a file that is not there; Refused would mean it was held back.
        EXPECT_EQ(AddonRemover::Remove(tw.world, *Addon("addons/other.pkg")), AddonRemoveResult::Failed)
            << "only that add-on's copy is guarded";
    }
    EXPECT_EQ(AddonRemover::Remove(tw.world, *castle), AddonRemoveResult::Removed);
}

}  // namespace
