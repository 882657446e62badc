// The culled draw-order walk leaves out only what cannot show in its area:
// everything the full walk finds on screen and inside its clip is still
// visited, in the same order, and far-off rows of a long list are not.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::RectTransform;
using Engine::UiElement;
using Engine::UiTree;
using Engine::Vector2;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}

// A clipped scroll view (screen y 1000..1800) over 200 rows of 100 pixels
// stacked by a vertical layout group, each row with a label.
struct CulledVisitTest : UiTest::UiFixture {
    Engine::ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
    const Rect screen{0, 0, 1080, 2400};

    CulledVisitTest() {
        auto& view = NewImage("View", nullptr, {0, 1000, 1080, 800});
        scroll = &view.GetGameObject().AddComponent<Engine::ScrollView>();
        content = &world.CreateObject("Content", &view.GetGameObject());
        auto& rect = content->AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, 0});
        auto& group = content->AddComponent<Engine::VerticalLayoutGroup>();
        group.SetStretchChildrenAcross(true);
        group.SetFitSizeToChildren(true);
        scroll->SetContent(&rect);
        for (int i = 0; i < 200; ++i) {
            GameObject& row = world.CreateObject("Row" + std::to_string(i), content);
            row.AddComponent<RectTransform>().SetSizeDelta({0, 100});
            row.AddComponent<Engine::Image>();
            auto& label = NewRect("Label" + std::to_string(i), &row, {10, 10, 300, 80});
            label.GetGameObject().AddComponent<Engine::Image>();
        }
        world.Tick(2);
    }

    std::vector<std::string> Culled() {
        std::vector<std::string> names;
        UiTree::VisitInDrawOrder(world, screen, [&](const UiElement& e) { names.push_back(e.object->Name()); });
        return names;
    }
    // What the full walk finds that could show: on screen and inside its clip.
    std::vector<std::string> Showing() {
        std::vector<std::string> names;
        UiTree::VisitInDrawOrder(world, [&](const UiElement& e) {
            if (Overlaps(e.screenRect, screen) && (!e.clipped || Overlaps(e.screenRect, e.clipRect)))
                names.push_back(e.object->Name());
        });
        return names;
    }
    void ExpectCulledCoversShowing() {
        std::vector<std::string> culled = Culled(), showing = Showing();
        // Every showing element, in the same relative order.
        size_t at = 0;
        for (const std::string& name : culled)
            if (at < showing.size() && name == showing[at]) ++at;
        EXPECT_EQ(at, showing.size()) << "missing " << (at < showing.size() ? showing[at] : "");
        EXPECT_LT(culled.size(), 40u);  // far-off rows are left out
    }
};

TEST_F(CulledVisitTest, OnlyRowsInsideTheViewportAreVisited) {
    std::vector<std::string> culled = Culled();
    std::set<std::string> names(culled.begin(), culled.end());
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(names.count("Row" + std::to_string(i))) << i;
    EXPECT_TRUE(names.count("Row8"));  // touches the viewport's bottom edge
    EXPECT_FALSE(names.count("Row10"));
    EXPECT_FALSE(names.count("Row199"));
    ExpectCulledCoversShowing();
}

TEST_F(CulledVisitTest, ScrollingTheContentBringsOtherRowsIn) {
    // The view moves the content's Transform, as a drag or a tween does.
    content->GetTransform().SetLocalPosition(content->GetTransform().LocalPosition() + Engine::Vector3{0, 5000, 0});
    world.Tick();
    std::vector<std::string> culled = Culled();
    std::set<std::string> names(culled.begin(), culled.end());
    EXPECT_TRUE(names.count("Row52"));
    EXPECT_FALSE(names.count("Row0"));
    EXPECT_FALSE(names.count("Row40"));
    ExpectCulledCoversShowing();
}

TEST_F(CulledVisitTest, ChildrenOutsideAFarOffParentAreStillVisited) {
    struct Case {
        const char* name;
        Engine::Vector3 labelLocal;  // the label of Row150 moved into the viewport
        float rowRotation;           // degrees about z, on Row150
    };
    const Case cases[] = {
        {"moved", {0, 150 * 100 - 300, 0}, 0},
        {"through a rotated row", {150 * 100 - 300, 0, 0}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& row = *world.Find("Row150");
        GameObject& label = *world.Find("Label150");
        row.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, c.rowRotation));
        label.GetTransform().SetLocalPosition(c.labelLocal);
        world.Tick();
        std::vector<std::string> culled = Culled();
        EXPECT_NE(std::find(culled.begin(), culled.end(), "Label150"), culled.end());
        ExpectCulledCoversShowing();
    }
}

TEST_F(CulledVisitTest, ResizedAndRemovedRowsMoveTheRest) {
    RectTransform::Of(*world.Find("Row0")).SetSizeDelta({0, 700});
    world.Find("Row1")->SetActive(false);
    world.Destroy(*world.Find("Row2"));
    world.Tick(2);
    std::vector<std::string> culled = Culled();
    std::set<std::string> names(culled.begin(), culled.end());
    EXPECT_TRUE(names.count("Row3"));
    EXPECT_FALSE(names.count("Row1"));
    EXPECT_FALSE(names.count("Row6"));  // pushed out by the taller first row
    ExpectCulledCoversShowing();
}

TEST_F(CulledVisitTest, HitTestFindsAChildThatSticksOutOfItsRow) {
    int clicks = 0;
    GameObject& row = *world.Find("Row3");
    auto& button = NewButton("Badge", &row, {900, 150, 100, 100}, &clicks);  // above its row, on Row1
    (void)button;
    world.Tick();
    Engine::Rect badge = RectTransform::Of(*world.Find("Badge")).ScreenRect();
    Tap(badge.Center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UiTree::HitTest(world, badge.Center()), world.Find("Badge"));
    EXPECT_EQ(UiTree::HitTest(world, {500, 500}), nullptr);  // below the view: nothing there
}

}  // namespace
