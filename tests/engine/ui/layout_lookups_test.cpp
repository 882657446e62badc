// Rects keep what they found about their parent and their own object (the
// parent's rect, a canvas, a layout group) between passes. Whatever changed
// since, a rect must come out as if it had looked again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "tests/support/test_world.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// Canvas > Wide (600x300), Narrow (200x100), Plain (no rect) > Item, which
// spans its parent less 20 pixels on each side and 10 above and below, and
// holds two children of 50x40.
struct LookupScene {
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    GameObject* canvas = nullptr;
    GameObject* wide = nullptr;
    GameObject* narrow = nullptr;
    GameObject* plain = nullptr;
    GameObject* item = nullptr;

    LookupScene() {
        world.GetScreen().SetSize(1080, 2400);
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        wide = &Sized("Wide", {600, 300});
        narrow = &Sized("Narrow", {200, 100});
        plain = &world.CreateObject("Plain", canvas);
        item = &world.CreateObject("Item", wide);
        auto& rect = item->AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetOffsetMin({20, 10});
        rect.SetOffsetMax({-20, -10});
        for (const char* name : {"First", "Second"})
            world.CreateObject(name, item).AddComponent<RectTransform>().SetSizeDelta({50, 40});
        world.Tick();
    }

    GameObject& Sized(const char* name, Vector2 size) {
        GameObject& object = world.CreateObject(name, canvas);
        object.AddComponent<RectTransform>().SetSizeDelta(size);
        return object;
    }

    Vector2 ItemSize() const { return RectTransform::Of(*item).Size(); }
    Engine::Rect ChildBox(int index) const { return RectTransform::Of(item->Child(index)).ScreenRect(); }
};

struct Change {
    const char* name;
    std::function<void(LookupScene&)> apply;     // on a scene laid out, read and left quiet
    std::function<void(LookupScene&)> sameEnd;   // the same end reached without quiet frames between
};

TEST(LayoutLookupsTest, ChangesAfterQuietFramesGiveTheSizesOfTheSameEndReachedAtOnce) {
    auto addRect = [](GameObject& object) { object.AddComponent<RectTransform>().SetSizeDelta({400, 200}); };
    const std::vector<Change> changes = {
        {"the parent without a rect gets one",
         [&](LookupScene& s) {
             s.item->SetParent(s.plain, false);
             s.world.Tick();
             addRect(*s.plain);
         },
         [&](LookupScene& s) {
             addRect(*s.plain);
             s.item->SetParent(s.plain, false);
         }},
        {"the parent's rect is destroyed",
         [](LookupScene& s) {
             s.world.Destroy(*s.wide->GetComponent<RectTransform>());
             s.world.Tick();
             RectTransform::Of(*s.item).SetSizeDelta({300, 200});
         },
         [](LookupScene& s) {
             s.item->SetParent(s.plain, false);
             RectTransform::Of(*s.item).SetSizeDelta({300, 200});
         }},
        {"moved to another parent with a rect", [](LookupScene& s) { s.item->SetParent(s.narrow, false); },
         [](LookupScene& s) { s.item->SetParent(s.narrow, false); }},
        {"the item's object becomes a root canvas",
         [](LookupScene& s) {
             s.item->SetParent(nullptr, false);
             s.world.Tick();
             s.item->AddComponent<Engine::Canvas>();
         },
         [](LookupScene& s) {
             s.item->AddComponent<Engine::Canvas>();
             s.item->SetParent(nullptr, false);
         }},
        {"the item's canvas is destroyed",
         [](LookupScene& s) {
             s.item->SetParent(nullptr, false);
             s.item->AddComponent<Engine::Canvas>();
             s.world.Tick();
             s.world.Destroy(*s.item->GetComponent<Engine::Canvas>());
             s.world.Tick();
             RectTransform::Of(*s.item).SetSizeDelta({300, 200});
         },
         [](LookupScene& s) {
             s.item->SetParent(nullptr, false);
             RectTransform::Of(*s.item).SetSizeDelta({300, 200});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Vector2 got;
        {
            // Read before another scene is made: making one stales every finding of none.
            LookupScene settled;
            settled.world.Tick(2);
            change.apply(settled);
            settled.world.Tick();
            got = settled.ItemSize();
        }
        LookupScene atOnce;
        change.sameEnd(atOnce);
        atOnce.world.Tick();
        EXPECT_EQ(got.x, atOnce.ItemSize().x);
        EXPECT_EQ(got.y, atOnce.ItemSize().y);
    }
}

TEST(LayoutLookupsTest, GroupAddedAfterQuietFramesPlacesTheChildren) {
    LookupScene scene;
    scene.world.Tick(2);
    scene.item->AddComponent<Engine::HorizontalLayoutGroup>().SetSpacing(12);
    scene.world.Tick();
    const Engine::Rect item = RectTransform::Of(*scene.item).ScreenRect();
    const Engine::Rect first = scene.ChildBox(0), second = scene.ChildBox(1);
    EXPECT_FLOAT_EQ(first.x, item.x);
    EXPECT_FLOAT_EQ(first.YMax(), item.YMax());
    EXPECT_FLOAT_EQ(second.x, first.XMax() + 12);
    EXPECT_FLOAT_EQ(second.YMax(), item.YMax());
}

// One pass brings every rect in line, the Transforms included: a group that
// resizes its rows also brings what lies inside them in line with their new
// size, so the next pass has nothing left to do.
TEST(LayoutLookupsTest, OnePassLeavesEveryRectInLine) {
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    world.GetScreen().SetSize(1080, 2400);
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    GameObject& list = world.CreateObject("List", &canvas);
    auto& listRect = list.AddComponent<RectTransform>();
    listRect.SetAnchorMin({0, 1});
    listRect.SetAnchorMax({1, 1});
    listRect.SetPivot({0.5f, 1});
    listRect.SetSizeDelta({0, 0});
    auto& group = list.AddComponent<Engine::VerticalLayoutGroup>();
    group.SetPadding({30, 30, 10, 10});
    group.SetStretchChildrenAcross(true);
    group.SetFitSizeToChildren(true);
    std::vector<GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        GameObject& row = world.CreateObject("Row", &list);
        row.AddComponent<RectTransform>().SetSizeDelta({0, 120});
        for (Vector2 anchor : {Vector2{0, 0.5f}, Vector2{1, 0.5f}}) {
            GameObject& part = world.CreateObject("Part", &row);
            auto& rect = part.AddComponent<RectTransform>();
            rect.SetAnchorMin(anchor);
            rect.SetAnchorMax(anchor);
            rect.SetSizeDelta({80, 80});
            parts.push_back(&part);
        }
    }

    Engine::UiTree::Rebuild(world);
    std::vector<Engine::Vector3> afterOnePass;
    for (GameObject* part : parts) afterOnePass.push_back(part->GetTransform().Position());
    const uint64_t generation = RectTransform::LayoutGeneration();
    Engine::UiTree::Rebuild(world);
    EXPECT_EQ(RectTransform::LayoutGeneration(), generation) << "the second pass changed a rect";
    for (size_t i = 0; i < parts.size(); ++i) {
        RectTransform::Of(*parts[i]).GetRect();  // brings its chain in line, if it was not
        EXPECT_EQ(parts[i]->GetTransform().Position(), afterOnePass[i]) << "part " << i;
    }
    // The parts on the right stand at the rows' right edge, 30 pixels in from the screen's.
    EXPECT_FLOAT_EQ(parts[1]->GetTransform().Position().x, 1080 - 30);
}

}  // namespace
