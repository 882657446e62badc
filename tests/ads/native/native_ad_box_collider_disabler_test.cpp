/*
 * Checks that a filled native block stops taking clicks while a covering panel lies over it and
 * takes them again afterwards. Every test starts with a block that already holds an ad, then adds,
 * moves or destroys panels and ticks frames so that contacts can be noticed. The outcome is read
 * in up to three places that must agree: the number of panels each disabler counts, the enabled
 * state of the element's collider, and the clicks the ad records for a real press.
 */
#include <gtest/gtest.h>

#include "ads/native/native_ad_box_collider_disabler.h"
#include "engine/physics/rigidbody.h"
#include "platform/mobile_ads_native_ad.h"
#include "tests/ads/native/native_fixture.h"

namespace {

using namespace NativeTestSupport;
using Scripts::AD::Admob::BoxColliderSizeFitterToTransformSize;
using Scripts::AD::Admob::NativeAdBoxColliderDisabler;

// A filled block in the middle of the list's canvas (sorting order 0).
class CoveringTest : public ::testing::Test {
protected:
    // The ad is loaded before the block is added, so the block is filled from the pool within the
    // three frames and no load time enters the tests. The last assertion lets TapHeadline use the
    // ad without testing it.
    void SetUp() override {
        ASSERT_TRUE(f.RunUntilInitialized());
        ASSERT_TRUE(f.RunUntil([&] { return f.Native().HasFreeLoadedNativeAd(); }, 3));
        block = &f.AddBlock();
        f.Tick(3);
        ASSERT_TRUE(block->NativeAd());
    }

    // A panel with a rectangle over the whole of a canvas: the list's own
    // (sortingOrder none) or a new root canvas of the given order.
    Engine::GameObject& AddPanel(int layer, std::optional<int> sortingOrder = std::nullopt) {
        Engine::GameObject* parent = f.canvas;
        // An order of 0 is still a value, so it makes a separate root canvas; only an absent order
        // keeps the panel on the list's canvas.
        if (sortingOrder) {
            parent = &f.world.CreateObject("OtherCanvas");
            parent->AddComponent<Engine::Canvas>().SetSortingOrder(*sortingOrder);
            Engine::RectTransform::Of(*parent);
        }
        auto& panel = f.world.CreateObject("Panel", parent);
        panel.SetLayer(layer);
        Engine::RectTransform::Of(panel).Stretch();
        panel.AddComponent<Engine::BoxCollider>();
        panel.AddComponent<BoxColliderSizeFitterToTransformSize>();
        return panel;
    }

    // Collects the pointers afresh on each call; they are good only while the block lives, which
    // no test here destroys.
    std::vector<NativeAdBoxColliderDisabler*> Disablers() {
        std::vector<NativeAdBoxColliderDisabler*> result;
        for (auto& h : block->Disablers()) result.push_back(h.Get());
        return result;
    }
    // Every element's collider is on (true), off (false); or they differ (nullopt).
    std::optional<bool> ElementsTakeClicks() {
        std::optional<bool> state;
        for (auto* d : Disablers()) {
            bool on = d->DependentCollider->Enabled();
            // Ties the two views together for each element: a count of zero must go with an
            // enabled collider, and a higher count with a disabled one.
            EXPECT_EQ(d->CountOfDisablers() == 0, on);
            if (state && *state != on) return std::nullopt;
            state = on;
        }
        // With no disablers at all this is still nullopt, which equals neither true nor false, so
        // the callers' comparisons fail instead of passing on an empty list.
        return state;
    }
    // Presses and releases at the headline's centre; the clicks it made.
    int TapHeadline() {
        // The ad's click count runs on through the test, so the result is a difference. Press and
        // release are sent in separate frames, with the position queued before the press.
        int before = block->NativeAd()->Clicks();
        auto* headline = block->GetGameObject().Find("HeadlineText");
        Engine::Vector2 centre = Engine::RectTransform::Of(*headline).ScreenCenter();
        f.world.GetInput().QueuePointerPosition(centre);
        f.world.GetInput().QueuePointer(true);
        f.Tick();
        f.world.GetInput().QueuePointer(false);
        f.Tick();
        return block->NativeAd()->Clicks() - before;
    }

    NativeFixture f;
    NativeComponentsContainer* block = nullptr;
};

TEST_F(CoveringTest, DisablersSizeThemselvesToTheirElementsAndStartEnabled) {
    for (auto* d : Disablers()) {
        auto* box = d->GetGameObject().GetComponent<Engine::BoxCollider>();
        auto* body = d->GetGameObject().GetComponent<Engine::Rigidbody>();
        ASSERT_TRUE(box && body);
        EXPECT_FALSE(body->UseGravity());
        EXPECT_EQ(body->Constraints(), Engine::RigidbodyConstraints::FreezeAll);
        // 100 x 50 is the size the block template gives each element.
        EXPECT_FLOAT_EQ(box->Size().x, 100);
        EXPECT_FLOAT_EQ(box->Size().y, 50);
        EXPECT_FLOAT_EQ(box->Size().z, 1) << "depth kept";
        EXPECT_EQ(d->CountOfDisablers(), 0);
    }
    EXPECT_EQ(ElementsTakeClicks(), true);
    EXPECT_EQ(TapHeadline(), 1);
    EXPECT_EQ(f.log.Count("Sandbox native ad click: headline"), 1);
}

TEST_F(CoveringTest, PanelsCoverByLayerRectangleAndSortingOrder) {
    struct Case {
        const char* name;
        int layer;
        std::optional<int> sortingOrder;  // none: the list's own canvas
        bool withRect;
        bool covers;
    };
    const Case cases[] = {
        {"same canvas, covering layer", COVER_LAYER, std::nullopt, true, true},
        {"equal sorting order on another canvas", COVER_LAYER, 0, true, true},
        {"higher sorting order", COVER_LAYER, 5, true, true},
        {"lower sorting order", COVER_LAYER, -1, true, false},
        {"layer outside the mask", 3, 5, true, false},
        {"no rectangle", COVER_LAYER, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        Engine::GameObject* panel;
        if (c.withRect) {
            panel = &AddPanel(c.layer, c.sortingOrder);
        } else {
            panel = &f.world.CreateObject("Box");
            panel->SetLayer(c.layer);
            // The box is centred on a corner of the 900 x 400 block and reaches 2500 to each side,
            // so the missing rectangle, not a missed contact, is what this case tries.
            panel->GetTransform().SetPosition(Engine::RectTransform::Of(block->GetGameObject()).GetWorldCorners()[0]);
            panel->AddComponent<Engine::BoxCollider>().SetSize({5000, 5000, 10});
        }
        f.Tick(2);
        // The collider state and a real tap are both checked, as a switched-off collider matters
        // only if the click is lost with it.
        EXPECT_EQ(ElementsTakeClicks(), !c.covers) << c.name;
        EXPECT_EQ(TapHeadline(), c.covers ? 0 : 1) << c.name;
        // Destroys the extra canvas where there is one, otherwise the panel alone. The list's own
        // canvas must stay, because the block hangs below it and the next case needs it.
        Engine::GameObject* root = panel->Parent() && panel->Parent() != f.canvas ? panel->Parent() : panel;
        f.world.Destroy(*root);
        f.Tick(2);
        EXPECT_EQ(ElementsTakeClicks(), true) << c.name << ": after the panel has gone";
    }
}

TEST_F(CoveringTest, ClicksComeBackOnlyWhenTheLastPanelHasLeft) {
    auto& first = AddPanel(COVER_LAYER);
    auto& second = AddPanel(COVER_LAYER, 1);
    f.Tick(2);
    // Each disabler counts panels instead of keeping a flag: 2 here, 1 after the first leaves, 0
    // after the second. A flag would bring the clicks back at the first departure.
    for (auto* d : Disablers()) EXPECT_EQ(d->CountOfDisablers(), 2);
    f.world.Destroy(first);
    f.Tick(2);
    EXPECT_EQ(ElementsTakeClicks(), false);
    for (auto* d : Disablers()) EXPECT_EQ(d->CountOfDisablers(), 1);
    f.world.Destroy(*second.Parent());
    f.Tick(2);
    EXPECT_EQ(ElementsTakeClicks(), true);
}

TEST_F(CoveringTest, PanelSlidingAcrossSwitchesClicksOffWhileItOverlaps) {
    // A block-sized panel moves from the right of the screen to the left,
    // 40 pixels a frame; the headline is off exactly while the panel lies over it.
    auto& panel = AddPanel(COVER_LAYER);
    auto& rect = Engine::RectTransform::Of(panel);
    // AddPanel stretches the panel over its canvas. With both anchors at one point the size delta
    // becomes the panel's real size, 200 x 200.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta({200, 200});
    auto* headline = block->GetGameObject().Find("HeadlineText");
    auto* headlineBox = headline->GetComponent<Engine::BoxCollider>();
    int offFrames = 0, mismatches = 0;
    for (float x = 1200; x >= -1200; x -= 40) {
        rect.SetAnchoredPosition({x, 0});
        f.Tick();
        Engine::Rect a = Engine::RectTransform::Of(panel).ScreenRect();
        Engine::Rect b = Engine::RectTransform::Of(*headline).ScreenRect();
        bool overlaps = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        if (!headlineBox->Enabled()) ++offFrames;
        // The collider has to be the opposite of the overlap in the same frame, so equal values
        // are the mismatch.
        if (headlineBox->Enabled() == overlaps) ++mismatches;
    }
    // Guards against a sweep that never meets the headline, which would also give no mismatches.
    // The headline's centre is at -350 + 110 = -240, and the half widths are 50 and 100, so it is
    // covered for x between -390 and -90: seven steps, from -120 to -360.
    EXPECT_GT(offFrames, 3);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(ElementsTakeClicks(), true);
}

}  // namespace
