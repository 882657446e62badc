// Change tracking that passes over the tree rely on to skip work: the
// world's structure version and the transforms' subtree-changed flags.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using Engine::GameObject;
using Engine::World;

class Marker : public Engine::Component {};

// Root / Parent / Child, plus Other beside Parent; every flag cleared.
struct Tree {
    // Declared before the references, since members are initialised in order and each object is
    // made from this world, parents ahead of their children.
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& parent = world.CreateObject("Parent", &root);
    GameObject& child = world.CreateObject("Child", &parent);
    GameObject& other = world.CreateObject("Other", &root);

    // Making the objects raises flags itself, so they are cleared only after a Tick has run; every
    // case then starts from "0000".
    Tree() {
        world.Tick();
        for (GameObject* o : {&root, &parent, &child, &other}) o->GetTransform().ClearSubtreeChanged();
    }
    // One digit per object in the order Root, Parent, Child, Other: "1100" means that Root and
    // Parent are flagged while Child and Other are not.
    std::string Flags() const {
        std::string flags;
        for (const GameObject* o : {&root, &parent, &child, &other})
            flags += o->GetTransform().SubtreeChanged() ? '1' : '0';
        return flags;
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(Tree&)> change;
    // Whether the change must alter the world's structure version; moving, rotating or scaling
    // must not.
    bool structural;
    const char* flags;  // Root, Parent, Child, Other after the change
};

// Each change runs on a fresh tree. A moved object flags its parents but not itself, so moving
// Child gives "1100" and moving Parent "1000". An object that reports a change, gains a child or
// gains a component is flagged too. Reparenting Child from Parent to Other flags both the old and
// the new parent, "1101", while reordering siblings alters the version and flags nothing.
TEST(HierarchyChangeTest, ChangesBumpTheStructureAndFlagEveryParent) {
    const std::vector<ChangeCase> cases = {
        {"child moved", [](Tree& t) { t.child.GetTransform().SetLocalPosition({5, 0, 0}); }, false, "1100"},
        {"child rotated", [](Tree& t) { t.child.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 0, 30)); },
         false, "1100"},
        {"child scaled", [](Tree& t) { t.child.GetTransform().SetLocalScale({2, 2, 2}); }, false, "1100"},
        {"parent moved", [](Tree& t) { t.parent.GetTransform().SetPosition({1, 2, 3}); }, false, "1000"},
        {"component reported", [](Tree& t) { t.child.GetTransform().MarkSubtreeChanged(); }, false, "1110"},
        {"object made", [](Tree& t) { t.world.CreateObject("New", &t.child); }, true, "1110"},
        {"component added", [](Tree& t) { t.other.AddComponent<Marker>(); }, true, "1001"},
        {"child deactivated", [](Tree& t) { t.child.SetActive(false); }, true, "1100"},
        {"child reparented", [](Tree& t) { t.child.SetParent(&t.other); }, true, "1101"},
        {"siblings reordered", [](Tree& t) { t.other.SetSiblingIndex(0); }, true, "0000"},
        {"children reordered at once", [](Tree& t) { t.root.SetChildrenOrder({&t.other, &t.parent}); }, true, "0000"},
        {"child destroyed", [](Tree& t) { t.world.Destroy(t.child); }, true, "1100"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        uint64_t before = tree.world.StructureVersion();
        c.change(tree);
        EXPECT_EQ(tree.world.StructureVersion() != before, c.structural);
        EXPECT_EQ(tree.Flags(), c.flags);
    }
}

// An order is accepted only if it names each present child exactly once. A refused one returns
// false and leaves both the children and the version as they were; repeating the present order
// returns true but is not counted as a change.
TEST(HierarchyChangeTest, AChildrenOrderThatIsNotAPermutationChangesNothing) {
    Tree tree;
    GameObject& third = tree.world.CreateObject("Third", &tree.root);
    ASSERT_TRUE(tree.root.SetChildrenOrder({&third, &tree.other, &tree.parent}));
    EXPECT_EQ(tree.root.Children(), (std::vector<GameObject*>{&third, &tree.other, &tree.parent}));
    uint64_t reordered = tree.world.StructureVersion();
    EXPECT_TRUE(tree.root.SetChildrenOrder({&third, &tree.other, &tree.parent}));
    EXPECT_EQ(tree.world.StructureVersion(), reordered) << "the same order is no change";
    // The last two have the right length, so comparing sizes alone would not refuse them.
    const std::vector<std::vector<GameObject*>> refused = {
        {&third, &tree.other},                // one left out
        {&third, &third, &tree.parent},       // one twice
        {&third, &tree.other, &tree.child},   // a grandchild
    };
    for (const auto& order : refused) {
        uint64_t before = tree.world.StructureVersion();
        EXPECT_FALSE(tree.root.SetChildrenOrder(order));
        EXPECT_EQ(tree.root.Children(), (std::vector<GameObject*>{&third, &tree.other, &tree.parent}));
        EXPECT_EQ(tree.world.StructureVersion(), before);
    }
}

TEST(HierarchyChangeTest, QuietFramesAndSameStateSettersLeaveTheStructureAlone) {
    Tree tree;
    uint64_t before = tree.world.StructureVersion();
    tree.world.Tick(3);
    tree.child.SetActive(true);  // already active
    tree.child.GetTransform().SetLocalPosition({4, 0, 0});
    EXPECT_EQ(tree.world.StructureVersion(), before);

    // The end-of-frame unlink of a destroyed object is a change of its own.
    tree.world.Destroy(tree.other);
    // Read after Destroy, which changes the version itself, so that the increase checked below can
    // come only from the Tick. Root's flag is cleared next for the same reason.
    uint64_t queued = tree.world.StructureVersion();
    tree.root.GetTransform().ClearSubtreeChanged();
    tree.world.Tick();
    EXPECT_GT(tree.world.StructureVersion(), queued);
    EXPECT_TRUE(tree.root.GetTransform().SubtreeChanged());
}

TEST(HierarchyChangeTest, AClearedParentIsFlaggedAgainThroughAStillFlaggedChild) {
    // A cache may clear a parent while leaving a child flagged; a later change
    // below the child must still reach the parent.
    Tree tree;
    tree.child.GetTransform().MarkSubtreeChanged();
    tree.root.GetTransform().ClearSubtreeChanged();
    tree.parent.GetTransform().ClearSubtreeChanged();
    // Making Leaf flags Child and everything above it, so Root and Parent have to be cleared a
    // second time while Child stays flagged.
    GameObject& leaf = tree.world.CreateObject("Leaf", &tree.child);
    tree.root.GetTransform().ClearSubtreeChanged();
    tree.parent.GetTransform().ClearSubtreeChanged();
    // Leaf's direct parent is already flagged here. A mark that stopped at the first flagged
    // object would leave "0010" instead of "1110".
    leaf.GetTransform().SetLocalPosition({1, 1, 0});
    EXPECT_EQ(tree.Flags(), "1110");
}

// Two trees, Root/Parent/Child/Leaf and Side/Shelf, beside a plain model of
// both change flags in which every mark walks up to the root.
struct MarkedTrees {
    World world;
    // In order of creation, which fixes the order of the entries in both flag strings.
    std::vector<GameObject*> objects;
    std::map<const GameObject*, std::pair<bool, bool>> model;  // subtree, layout

    // Arguments are evaluated before the call, so each nested Make creates the parent first. Make
    // models new objects as changed, hence the model is reset along with the real flags.
    MarkedTrees() {
        GameObject& root = Make("Root", nullptr);
        GameObject& child = Make("Child", &Make("Parent", &root));
        Make("Leaf", &child);
        Make("Shelf", &Make("Side", nullptr));
        world.Tick();
        for (GameObject* o : objects) {
            o->GetTransform().ClearSubtreeChanged();
            o->GetTransform().ClearLayoutChanged();
            model[o] = {false, false};
        }
    }
    // A new object starts with both flags set and sets both on every object above it. It also
    // joins the list, so objects made by a later step are compared as well.
    GameObject& Make(const char* name, GameObject* parent) {
        GameObject& made = world.CreateObject(name, parent);
        objects.push_back(&made);
        model[&made] = {true, true};
        ModelParents(made);
        return made;
    }
    // The name must belong to an object that exists, since the result of Find is dereferenced
    // directly.
    GameObject& At(const char* name) { return *world.Find(name); }
    // Starts at the parent and leaves the object's own flags alone; for a root the loop does
    // nothing.
    void ModelParents(const GameObject& o) {
        for (GameObject* p = o.Parent(); p; p = p->Parent()) model[p] = {true, true};
    }
    // Unlike ModelParents, this includes the object itself and touches only the layout flag.
    void ModelLayout(const GameObject& o) {
        for (const GameObject* p = &o; p; p = p->Parent()) model[p].second = true;
    }
    // Each entry is a name, then the subtree flag, then the layout flag: "Root:10 " has a changed
    // subtree and an unchanged layout. Modelled must use the same format, as the two strings are
    // compared whole.
    std::string Actual() const {
        std::string flags;
        for (const GameObject* o : objects)
            flags += o->Name() + (o->GetTransform().SubtreeChanged() ? ":1" : ":0") +
                     (o->GetTransform().LayoutChanged() ? "1 " : "0 ");
        return flags;
    }
    std::string Modelled() const {
        std::string flags;
        for (const GameObject* o : objects)
            flags += o->Name() + (model.at(o).first ? ":1" : ":0") + (model.at(o).second ? "1 " : "0 ");
        return flags;
    }
};

using Step = std::function<void(MarkedTrees&)>;

// The position is the same every time, so a second Move of one object sets the value it already
// has and is still expected to mark the parents.
Step Move(const char* name) {
    return [=](MarkedTrees& t) {
        t.At(name).GetTransform().SetLocalPosition({1, 2, 0});
        t.ModelParents(t.At(name));
    };
}
// A reported change marks the object as well as its parents, and sets the layout flag along with
// the subtree flag.
Step Report(const char* name) {
    return [=](MarkedTrees& t) {
        t.At(name).GetTransform().MarkSubtreeChanged();
        t.model[&t.At(name)] = {true, true};
        t.ModelParents(t.At(name));
    };
}
Step Relayout(const char* name) {
    return [=](MarkedTrees& t) {
        t.At(name).GetTransform().MarkLayoutChanged();
        t.ModelLayout(t.At(name));
    };
}
// Clearing reaches this object alone; those above and below keep their flags, which is how a
// cleared parent comes to stand over a flagged child.
Step ClearBoth(const char* name) {
    return [=](MarkedTrees& t) {
        t.At(name).GetTransform().ClearSubtreeChanged();
        t.At(name).GetTransform().ClearLayoutChanged();
        t.model[&t.At(name)] = {false, false};
    };
}
Step ClearLayout(const char* name) {
    return [=](MarkedTrees& t) {
        t.At(name).GetTransform().ClearLayoutChanged();
        t.model[&t.At(name)].second = false;
    };
}
// Make keeps the model up to date itself, so nothing is added here.
Step MakeUnder(const char* name) {
    return [=](MarkedTrees& t) { t.Make("New", &t.At(name)); };
}
// The model is marked on both sides of SetParent because the walk follows the present parents.
// Moving Leaf under Shelf marks Child, Parent and Root first, then Shelf and Side; with one walk
// left out, one of the two trees would be missed.
Step MoveUnder(const char* name, const char* parent) {
    return [=](MarkedTrees& t) {
        t.ModelParents(t.At(name));
        t.At(name).SetParent(&t.At(parent));
        t.ModelParents(t.At(name));
    };
}

TEST(HierarchyChangeTest, RepeatedMarksFlagTheSameParentsAsAWalkToTheRootEachTime) {
    // Marks from below stop early where an earlier mark already set every
    // parent; a cleared flag or a new parent must end that.
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the first case Move sets Child, Parent and Root to 11, ClearBoth puts Root back to 00,
    // and the second Move must bring it to 11 again although Child and Parent are still set.
    // Stopping at Child would leave "Root:00".
    const std::vector<Case> cases = {
        {"root cleared between two marks", {Move("Leaf"), ClearBoth("Root"), Move("Leaf")}},
        {"middle cleared between two marks", {Report("Leaf"), ClearBoth("Parent"), Report("Leaf")}},
        {"sibling's mark after a clear", {Move("Leaf"), ClearBoth("Parent"), ClearBoth("Root"), Move("Child")}},
        {"layout alone cleared", {Move("Leaf"), ClearLayout("Root"), Relayout("Leaf"), ClearLayout("Parent"),
                                  Move("Leaf")}},
        {"layout mark then a clear", {Relayout("Leaf"), ClearLayout("Parent"), Relayout("Child")}},
        {"object made under a cleared parent", {Move("Leaf"), ClearBoth("Child"), ClearBoth("Parent"),
                                                MakeUnder("Leaf")}},
        {"moved under parents cleared before", {ClearBoth("Shelf"), ClearBoth("Side"), Move("Leaf"),
                                                MoveUnder("Leaf", "Shelf"), Move("Leaf")}},
        {"subtree moved, marked from inside", {ClearBoth("Shelf"), ClearBoth("Side"), Move("Leaf"),
                                               MoveUnder("Child", "Shelf"), Report("Leaf")}},
        {"moved back and forth", {MoveUnder("Leaf", "Shelf"), ClearBoth("Root"), ClearBoth("Parent"),
                                  MoveUnder("Leaf", "Child"), ClearBoth("Side"), Move("Leaf")}},
    };
    for (const Case& c : cases) {
        MarkedTrees trees;
        // Compared after every step, not just at the end, since a later mark could set a flag that
        // an earlier step had wrongly missed.
        for (size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i](trees);
            EXPECT_EQ(trees.Actual(), trees.Modelled()) << c.name << ", after step " << i + 1;
        }
    }
}

}  // namespace
