/*
 * Drives the share sheet with simulated taps and checks the clipboard, the log and the page
 * beneath. The fixture lays a full-screen button on a canvas and counts its clicks in pageClicks,
 * so a tap that leaks through the sheet shows up as a count above zero. The tap tests open a
 * sheet, run a frame and then tap at a screen point. The store address builder is checked here
 * too.
 */
#include "platform/share_sheet.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/clipboard.h"
#include "platform/share_request.h"
#include "platform/store_page_opener.h"
#include "tests/support/test_world.h"

namespace {

// A page with a button that fills the screen, and share sheets over it.
struct ShareSheetTest : ::testing::Test {
    // Declared before the world, so it is built first and also hears what the world logs while it
    // is being created.
    Engine::LogCapture log;
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    int pageClicks = 0;

    ShareSheetTest() {
        world.GetScreen().SetSize(1080, 2400);
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>().SetSortingOrder(10);
        auto& page = world.CreateObject("PageButton", &canvas);
        Engine::RectTransform::Of(page).Stretch();
        page.AddComponent<Engine::Image>();
        auto& button = page.AddComponent<Engine::Button>();
        button.OnClick().Connect(button, [this] { ++pageClicks; });
        // The clipboard is reached through static calls and does not belong to the world, so text
        // from an earlier test could still be in it.
        Platform::Clipboard::SetText("");
    }

    // The path is relative to the sheet. Null stands for a missing object as well as for an object
    // without a button.
    Engine::Button* ButtonOf(Engine::GameObject& sheet, const std::string& path) {
        Engine::GameObject* object = sheet.Find(path);
        return object ? object->GetComponent<Engine::Button>() : nullptr;
    }
    // A tap at a screen point (origin bottom-left), press and release.
    void Tap(Engine::Vector2 point) {
        // Input is queued and takes effect in the Tick that follows, so press and release need a
        // frame each.
        world.GetInput().QueuePointerPosition(point);
        world.GetInput().QueuePointer(true);
        world.Tick();
        world.GetInput().QueuePointer(false);
        world.Tick();
    }
    Engine::Vector2 CentreOf(Engine::GameObject& object) {
        return Engine::RectTransform::Of(object).ScreenCenter();
    }
};

TEST_F(ShareSheetTest, StoreAddressIsThePrefixAndTheIdentifier) {
    EXPECT_EQ(Platform::StorePageOpener::StorePageAddress("com.addoncatalogue.app"),
              "https://play.google.com/store/apps/details?id=com.addoncatalogue.app");
    // An empty identifier is not refused; the bare prefix comes back.
    EXPECT_EQ(Platform::StorePageOpener::StorePageAddress(""), "https://play.google.com/store/apps/details?id=");
}

TEST_F(ShareSheetTest, SheetShowsTheTextWithCopyAndCloseButtons) {
    auto& sheet = Platform::ShareSheet::Open(world, "https://example.test/x");
    EXPECT_EQ(sheet.Name(), "ShareSheet");
    ASSERT_NE(sheet.Find("Panel/ShareText"), nullptr);
    EXPECT_EQ(sheet.Find("Panel/ShareText")->GetComponent<Engine::Text>()->GetText(), "https://example.test/x");
    EXPECT_NE(ButtonOf(sheet, "Panel/CopyButton"), nullptr);
    EXPECT_NE(ButtonOf(sheet, "Panel/CloseShareSheetButton"), nullptr);
    // The page canvas sorts at 10, so the sheet must be higher to cover it.
    EXPECT_GT(sheet.GetComponent<Engine::Canvas>()->SortingOrder(), 10);
}

TEST_F(ShareSheetTest, CopyPutsTheTextOnTheClipboardAndClosesTheSheet) {
    auto& sheet = Platform::ShareSheet::Open(world, "https://example.test/x");
    // The handle can be asked whether the sheet still exists; the reference would dangle after the
    // sheet is destroyed.
    Engine::Handle<Engine::GameObject> handle(sheet);
    world.Tick();
    Tap(CentreOf(*sheet.Find("Panel/CopyButton")));
    EXPECT_EQ(Platform::Clipboard::GetText(), "https://example.test/x");
    EXPECT_EQ(log.Count("Copied to clipboard: https://example.test/x"), 1);
    EXPECT_FALSE(handle);
    // The page button spans the whole screen and so lies under this tap point as well; zero means
    // the sheet took the tap.
    EXPECT_EQ(pageClicks, 0);
}

TEST_F(ShareSheetTest, CloseLeavesTheClipboardAlone) {
    auto& sheet = Platform::ShareSheet::Open(world, "https://example.test/x");
    Engine::Handle<Engine::GameObject> handle(sheet);
    world.Tick();
    Tap(CentreOf(*sheet.Find("Panel/CloseShareSheetButton")));
    EXPECT_FALSE(handle);
    EXPECT_EQ(Platform::Clipboard::GetText(), "");
    EXPECT_EQ(pageClicks, 0);
}

TEST_F(ShareSheetTest, BackdropKeepsThePageBehindFromBeingPressed) {
    Platform::ShareSheet::Open(world, "text");
    world.Tick();
    Tap({540, 2200});  // above the panel, on the backdrop
    EXPECT_EQ(pageClicks, 0);
    EXPECT_NE(world.Find("ShareSheet"), nullptr) << "a tap beside the panel does not close it";
}

TEST_F(ShareSheetTest, RequestShowsANewStandInSheetInTheCurrentWorld) {
    Platform::ShareRequest request;
    request.SetText("first").Show();
    request.SetText("second").Show();
    auto sheets = world.FindObjectsOfType<Platform::ShareSheet>();
    // One request shown twice gives two sheets, and changing its text for the second leaves the
    // text of the first as it was.
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0]->Text(), "first");
    EXPECT_EQ(sheets[1]->Text(), "second");
}

}  // namespace
