/*
 * Checks the rules for the static state that holds the user's choice: the current add-on, its
 * downloaded flag and the path to its file. The three values are independent, so changing one
 * leaves the others as they were. Writing null or an empty path doesn't erase what is stored; for
 * that there is Clear(), which the fixture calls around each test.
 */
#include <gtest/gtest.h>

#include "catalogue/addon_data.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/current_addon_path_to_file_container.h"

namespace {

std::shared_ptr<const AddonData> Record(const std::string& key) {
    return std::make_shared<AddonData>(key, "", Engine::SpritePtr{}, std::vector<Engine::SpritePtr>{},
                                       "addons/" + key + ".addonpkg");
}

class CurrentSelection : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentAddonContainer::Clear();
        CurrentAddonPathToFileContainer::Clear();
    }
    // The same clearing serves at the end, so nothing leaks into later tests in the process.
    void TearDown() override { SetUp(); }
};

TEST_F(CurrentSelection, StartsEmpty) {
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), nullptr);
    EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), "");
}

TEST_F(CurrentSelection, WritingNoneKeepsTheChosenRecord) {
    // Kept in a local variable so that the comparison below is by pointer, showing that it is the
    // same record and not an equal one.
    auto castle = Record("Castle");
    CurrentAddonContainer::SetCurrentAddon(castle);
    CurrentAddonContainer::SetCurrentAddon(nullptr);
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), castle);

    auto ship = Record("PirateShip");
    // A real record does replace the earlier one; it is just null that gets ignored.
    CurrentAddonContainer::SetCurrentAddon(ship);
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), ship);
}

TEST_F(CurrentSelection, ChoosingAnotherAddonLeavesFlagAndPathAlone) {
    CurrentAddonContainer::SetCurrentAddon(Record("Castle"));
    CurrentAddonContainer::SetIsDownloaded(true);
    CurrentAddonPathToFileContainer::SetPathToFile("/data/addons/castle.addonpkg");

    // The flag and path still describe the previous add-on after this, so code that selects
    // another one has to update them itself.
    CurrentAddonContainer::SetCurrentAddon(Record("PirateShip"));
    EXPECT_TRUE(CurrentAddonContainer::IsDownloaded());
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), "/data/addons/castle.addonpkg");

    // The other direction: resetting the flag must not drop the record.
    CurrentAddonContainer::SetIsDownloaded(false);
    EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon()->Key(), "PirateShip");
}

TEST_F(CurrentSelection, EmptyPathKeepsThePreviousPath) {
    // With nothing stored yet, an empty path leaves the value empty; the later call shows that it
    // doesn't overwrite a stored one.
    CurrentAddonPathToFileContainer::SetPathToFile("");
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), "");
    CurrentAddonPathToFileContainer::SetPathToFile("/data/a.addonpkg");
    CurrentAddonPathToFileContainer::SetPathToFile("");
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), "/data/a.addonpkg");
    CurrentAddonPathToFileContainer::SetPathToFile("/data/b.addonpkg");
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), "/data/b.addonpkg");
}

}  // namespace
