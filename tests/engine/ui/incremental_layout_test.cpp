// The layout pass skips work when nothing changed; whatever changed, the
// result must be the one a scene laid out from scratch gets.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "tests/support/test_world.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::World;

// Canvas > List (vertical group at the top, fit to its rows, rows stretched
// across) > Row0..Row5, each with a stretched label; Row3 and Row5 hold a
// panel with a horizontal group of two cells (Row5's group starts disabled);
// and an empty Side panel.
struct ListScene {
    // The world has to be declared before the reference that is bound to it.
    TestSupport::TestWorld test;
    World& world = test.world;
    GameObject* list = nullptr;
    GameObject* side = nullptr;
    std::vector<GameObject*> rows;

    ListScene() {
        world.GetScreen().SetSize(1080, 2400);
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        list = &world.CreateObject("List", &canvas);
        auto& rect = list->AddComponent<RectTransform>();
        // The list hangs from the canvas's top edge: with anchors and pivot at the top it grows
        // downward as rows are added. Its width is the canvas's 1080 less 40, so 1040, and its
        // height is left to the group.
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({-40, 0});
        auto& group = list->AddComponent<Engine::VerticalLayoutGroup>();
        group.SetPadding({10, 10, 20, 20});
        group.SetSpacing(8);
        group.SetStretchChildrenAcross(true);
        group.SetFitSizeToChildren(true);
        // The rows are 100, 110 and so on up to 150 units high, so two rows that trade places give
        // different boxes. Together they take 750 units, plus five gaps of 8 and the padding.
        for (int i = 0; i < 6; ++i) rows.push_back(&AddRow("Row" + std::to_string(i), 100 + 10.0f * i));
        AddCells(*rows[3]);
        AddCells(*rows[5]).SetEnabled(false);
        side = &world.CreateObject("Side", &canvas);
        side->AddComponent<RectTransform>().SetSizeDelta({300, 300});
    }

    // Appends a row to the list. The width of 200 does not last, because the group stretches its
    // children across; the height is the row's own. The row is returned but not put in rows, which
    // is left to the caller.
    GameObject& AddRow(const std::string& name, float height) {
        GameObject& row = world.CreateObject(name, list);
        row.AddComponent<RectTransform>().SetSizeDelta({200, height});
        GameObject& label = world.CreateObject(name + "Label", &row);
        label.AddComponent<RectTransform>().Stretch();
        label.AddComponent<Engine::Text>().SetText(name);
        return row;
    }

    // Puts a panel with two cells, 50 and 70 units wide, into a row and returns its group, so that
    // the caller can switch it off.
    Engine::HorizontalLayoutGroup& AddCells(GameObject& row) {
        GameObject& cells = world.CreateObject("Cells", &row);
        cells.AddComponent<RectTransform>().SetSizeDelta({300, 50});
        auto& group = cells.AddComponent<Engine::HorizontalLayoutGroup>();
        group.SetSpacing(6);
        for (int i = 0; i < 2; ++i)
            world.CreateObject("Cell" + std::to_string(i), &cells)
                .AddComponent<RectTransform>()
                .SetSizeDelta({50 + 20.0f * i, 40});
        return group;
    }
    // The index is the one a row had when it was made, since rows keeps its order when siblings
    // move. Only rows 3 and 5 have cells to look up.
    GameObject& Cells(int row) const { return *rows[row]->Find("Cells"); }
    GameObject& Cell(int row, int index) const { return *rows[row]->Find("Cells/Cell" + std::to_string(index)); }

    // The screen box of the list and of every rect in it, by path (a rect
    // taken out keeps whatever local position it had, so it is left out).
    std::map<std::string, Engine::Rect> Boxes() const {
        std::map<std::string, Engine::Rect> boxes;
        // Cells and Cell0 occur in two rows, so the full path is the key and not the name.
        for (RectTransform* rect : list->GetComponentsInChildren<RectTransform>())
            boxes[rect->GetGameObject().Path()] = rect->ScreenRect();
        return boxes;
    }
};

// A change that is applied to two separate scenes, so it must reach everything through the scene
// it is given.
struct Mutation {
    const char* name;
    std::function<void(ListScene&)> apply;
};

void ExpectSameBoxes(const ListScene& got, const ListScene& expected) {
    auto a = got.Boxes(), b = expected.Boxes();
    // With equal counts and each expected path found, neither scene has a rect that the other
    // lacks.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, box] : b) {
        ASSERT_TRUE(a.count(path)) << path;
        const Engine::Rect& r = a.at(path);
        EXPECT_NEAR(r.x, box.x, 1e-3) << path;
        EXPECT_NEAR(r.y, box.y, 1e-3) << path;
        EXPECT_NEAR(r.width, box.width, 1e-3) << path;
        EXPECT_NEAR(r.height, box.height, 1e-3) << path;
    }
}

TEST(IncrementalLayoutTest, ChangesAfterQuietFramesLayOutAsFromScratch) {
    const std::vector<Mutation> mutations = {
        {"row resized", [](ListScene& s) { RectTransform::Of(*s.rows[3]).SetSizeDelta({0, 260}); }},
        {"row hidden", [](ListScene& s) { s.rows[2]->SetActive(false); }},
        {"row moved to the end", [](ListScene& s) { s.rows[1]->SetSiblingIndex(5); }},
        {"row added", [](ListScene& s) { s.AddRow("Extra", 70); }},
        {"row destroyed", [](ListScene& s) { s.world.Destroy(*s.rows[0]); }},
        {"row taken out of the list", [](ListScene& s) { s.rows[4]->SetParent(s.side, false); }},
        {"spacing changed", [](ListScene& s) { s.list->GetComponent<Engine::VerticalLayoutGroup>()->SetSpacing(40); }},
        {"padding changed",
         [](ListScene& s) { s.list->GetComponent<Engine::VerticalLayoutGroup>()->SetPadding({0, 50, 0, 0}); }},
        {"screen resized", [](ListScene& s) { s.world.GetScreen().SetSize(800, 1600); }},
        {"list anchors changed", [](ListScene& s) { RectTransform::Of(*s.list).SetAnchorMin({0.5f, 1}); }},
        {"driven row moved directly",
         [](ListScene& s) { s.rows[2]->GetTransform().SetLocalPosition({300, -900, 0}); }},
        // Changes deep inside a row, which the pass must find although the
        // rows around it did not change.
        {"cell inside a row resized", [](ListScene& s) { RectTransform::Of(s.Cell(3, 0)).SetSizeDelta({150, 40}); }},
        {"cell inside a row hidden", [](ListScene& s) { s.Cell(3, 0).SetActive(false); }},
        {"cells inside a row reordered", [](ListScene& s) { s.Cell(3, 1).SetSiblingIndex(0); }},
        {"row's group spacing changed",
         [](ListScene& s) { s.Cells(3).GetComponent<Engine::HorizontalLayoutGroup>()->SetSpacing(30); }},
        {"row's disabled group enabled",
         [](ListScene& s) { s.Cells(5).GetComponent<Engine::HorizontalLayoutGroup>()->SetEnabled(true); }},
        {"driven cell moved directly", [](ListScene& s) { s.Cell(3, 1).GetTransform().SetLocalPosition({0, 0, 0}); }},
        {"row shown again after its cell changed while hidden",
         [](ListScene& s) {
             // The cell changes and a frame passes while the row is hidden, so the pass has to
             // find the change when the row comes back.
             s.rows[3]->SetActive(false);
             s.world.Tick();
             RectTransform::Of(s.Cell(3, 0)).SetSizeDelta({120, 40});
             s.world.Tick();
             s.rows[3]->SetActive(true);
         }},
        {"row shown again after the screen changed while it was hidden",
         [](ListScene& s) {
             s.rows[3]->SetActive(false);
             s.world.Tick();
             // The row misses the frame in which the list's width goes from 1040 to 660, and has
             // to take the new width when it is shown again.
             s.world.GetScreen().SetSize(700, 1500);
             s.world.Tick();
             s.rows[3]->SetActive(true);
         }},
    };
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(m.name);
        // This scene has been laid out and has sat still before the change, so it goes through the
        // path that skips work.
        ListScene settled;
        settled.world.Tick(3);  // laid out, then quiet frames
        m.apply(settled);
        settled.world.Tick(2);

        // The same change is made here before the test ticks the scene, so the full layout comes
        // after it. The two cases that hide a row and show it again do tick inside the change
        // itself.
        ListScene fresh;
        m.apply(fresh);
        fresh.world.Tick(2);
        ExpectSameBoxes(settled, fresh);
    }
}

TEST(IncrementalLayoutTest, DrivenRowMovedBetweenPassesIsPutBackByTheNextPass) {
    ListScene scene;
    scene.world.Tick(2);
    Engine::Vector3 placed = scene.rows[1]->GetTransform().LocalPosition();
    scene.rows[1]->GetTransform().SetLocalPosition(placed + Engine::Vector3{0, 500, 0});
    // Calls the pass directly, without a frame, so nothing else can put the row back.
    Engine::UiTree::Rebuild(scene.world);
    EXPECT_EQ(scene.rows[1]->GetTransform().LocalPosition(), placed);
}

TEST(IncrementalLayoutTest, MovingAContainerLeavesItsLayoutAlone) {
    // A page slide moves a page's Transform; the rows inside keep their places
    // relative to it and follow it on screen.
    ListScene scene;
    scene.world.Tick(2);
    Engine::Rect before = RectTransform::Of(*scene.rows[2]).ScreenRect();
    Engine::Vector3 local = scene.rows[2]->GetTransform().LocalPosition();
    // No layout group drives the list itself, so the position set here stays, unlike that of a
    // row.
    scene.list->GetTransform().SetLocalPosition(scene.list->GetTransform().LocalPosition() + Engine::Vector3{700, 0, 0});
    scene.world.Tick();
    // The local position must not change at all, while the screen position has to move by the full
    // 700.
    EXPECT_EQ(scene.rows[2]->GetTransform().LocalPosition(), local);
    EXPECT_NEAR(RectTransform::Of(*scene.rows[2]).ScreenRect().x, before.x + 700, 1e-3);
}

}  // namespace
