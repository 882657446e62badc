/*
 * Presses the rate and share buttons in a test world and checks which store address each one hands
 * out. Rating goes through the replaceable URL opener and sharing through a replaceable presenter,
 * and the fixture swaps both for recorders. Two tests put the default of one of them back to check
 * what happens without a recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/io/open_url.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/share_request.h"
#include "platform/share_sheet.h"
#include "settings/app_review.h"
#include "settings/rate_us_button.h"
#include "settings/share_button.h"
#include "tests/support/test_world.h"

namespace {

const std::string STORE = "https://play.google.com/store/apps/details?id=";

// Rate and share buttons; opened addresses and share requests are recorded,
// nothing reaches the desktop.
struct StoreRatingSharingTest : ::testing::Test {
    Engine::LogCapture log;
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    std::vector<std::string> opened;
    std::vector<std::string> shared;

    // Both hooks are process-wide and the lambdas hold this fixture, so the destructor has to take
    // them out again before the recording vectors disappear. The review state is reset at both
    // ends because it also outlives a test.
    StoreRatingSharingTest() {
        AppReview::ResetForTests();
        Engine::SetOpenUrlBackend([this](const std::string& address) { opened.push_back(address); });
        Platform::ShareRequest::SetPresenter([this](const Platform::ShareRequest& r) { shared.push_back(r.Text()); });
    }
    ~StoreRatingSharingTest() override {
        Engine::SetOpenUrlBackend({});
        Platform::ShareRequest::SetPresenter({});
        AppReview::ResetForTests();
    }

    // The component under test is added last, when its button is already on the object. Tests
    // press the returned button directly, so several buttons may carry the same name.
    template <class T>
    Engine::Button& MakeButton(const std::string& name) {
        auto& object = world.CreateObject(name);
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        object.AddComponent<T>();
        return button;
    }
};

TEST_F(StoreRatingSharingTest, AddressCarriesTheIdentifierAndNothingElse) {
    for (std::string id : {"com.addoncatalogue.app", "com.example.catalogue2", "a"}) {
        SCOPED_TRACE(id);
        // The rating address is kept after its first use, so without this reset the second
        // identifier would still open the address of the first. Clearing the recorders lets each
        // pass expect exactly one entry.
        AppReview::ResetForTests();
        opened.clear();
        shared.clear();
        world.Paths().identifier = id;
        MakeButton<RateUsButton>("RateUsButton").Press();
        MakeButton<ShareButton>("ShareButton").Press();
        EXPECT_EQ(opened, std::vector<std::string>{STORE + id});
        EXPECT_EQ(shared, std::vector<std::string>{STORE + id});
    }
}

// Changing the identifier between presses separates the two behaviours. Rating opens
// "com.first.app" both times, while sharing sends "com.first.app" and then "com.second.app".
TEST_F(StoreRatingSharingTest, RatingAddressIsBuiltOnceSharingAddressOnEveryPress) {
    auto& rate = MakeButton<RateUsButton>("RateUsButton");
    auto& share = MakeButton<ShareButton>("ShareButton");
    world.Paths().identifier = "com.first.app";
    rate.Press();
    share.Press();
    world.Paths().identifier = "com.second.app";
    rate.Press();
    share.Press();
    EXPECT_EQ(opened, (std::vector<std::string>{STORE + "com.first.app", STORE + "com.first.app"}));
    EXPECT_EQ(shared, (std::vector<std::string>{STORE + "com.first.app", STORE + "com.second.app"}));
}

TEST_F(StoreRatingSharingTest, HeadlessOpenerOnlyWritesTheAddressToTheLog) {
    // An empty function selects the default opener, so the log entry is the only trace of the
    // press.
    Engine::SetOpenUrlBackend({});
    world.Paths().identifier = "com.addoncatalogue.app";
    MakeButton<RateUsButton>("RateUsButton").Press();
    auto infos = log.Entries(Engine::LogLevel::Info);
    // ASSERT stops the test here when the count is wrong, so the element access below stays within
    // the vector.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].message, "Open URL: https://play.google.com/store/apps/details?id=com.addoncatalogue.app");
}

TEST_F(StoreRatingSharingTest, EveryShareOpensANewSheetWithTheAddressAlone) {
    Platform::ShareRequest::SetPresenter({});  // the stand-in sheet
    world.Paths().identifier = "com.addoncatalogue.app";
    auto& share = MakeButton<ShareButton>("ShareButton");
    share.Press();
    share.Press();
    // Two presses must leave two different sheets in the scene, not one that is reused. Each is
    // checked twice: the text it holds, and the text its label displays.
    auto sheets = world.FindObjectsOfType<Platform::ShareSheet>();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_NE(sheets[0], sheets[1]);
    for (auto* sheet : sheets) {
        EXPECT_EQ(sheet->Text(), STORE + "com.addoncatalogue.app");
        EXPECT_EQ(sheet->GetGameObject().Find("Panel/ShareText")->GetComponent<Engine::Text>()->GetText(),
                  STORE + "com.addoncatalogue.app");
    }
}

}  // namespace
