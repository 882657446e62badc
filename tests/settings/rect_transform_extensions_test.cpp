/*
 * Checks the RectTransform helpers for pivots, copying, sizes, children and corners against worked
 * values. The fixture's Rect function builds a rect under the canvas or a given parent, and Take
 * records its geometry so a test can show that a call left it alone. The largest test builds each
 * scene twice, copies once through CopyWithTheSixSetters and once through CopySizeAndPosition, and
 * compares the Bits of both results. Differences in rounding or in the sign of a zero therefore
 * count as failures there.
 */
#include "settings/rect_transform_extensions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/io/exceptions.h"
#include "engine/ui/canvas.h"
#include "tests/support/test_world.h"

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Equality goes through the members' own comparison, under which -0 and +0 are equal. Where that
// difference matters, Bits and SameBits are used instead.
struct Snapshot {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect screen;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const RectTransform& r) {
    // The values must follow the order of the members in Snapshot. The first five share one type,
    // so a swapped pair would still compile.
    return {r.AnchorMin(), r.AnchorMax(), r.Pivot(), r.SizeDelta(), r.AnchoredPosition(), r.ScreenRect()};
}

struct RectTransformExtensionsTest : ::testing::Test {
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    // MakeCanvas uses world, and members are initialised in the order they are declared, so this
    // one must stay below it.
    Engine::GameObject& canvas = MakeCanvas();

    Engine::GameObject& MakeCanvas() {
        auto& object = world.CreateObject("Canvas");
        object.AddComponent<Engine::Canvas>();
        return object;
    }
    // A null parent means the canvas. Inside this fixture and its tests the plain name Rect finds
    // this function, so the type has to be written Engine::Rect.
    RectTransform& Rect(const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                        Vector2 anchored, Engine::GameObject* parent = nullptr) {
        auto& r = world.CreateObject(name, parent ? parent : &canvas).AddComponent<RectTransform>();
        r.SetAnchorMin(anchorMin);
        r.SetAnchorMax(anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(sizeDelta);
        // Set last, once the anchors and the pivot that the position refers to are in place.
        r.SetAnchoredPosition(anchored);
        return r;
    }
};

TEST_F(RectTransformExtensionsTest, AnchoredPositionWithPivot) {
    auto& r = Rect("R", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {200, 100}, {30, -40});
    Snapshot before = Take(r);
    // The result is size times pivot minus the anchored position: (50 - 30, 75 + 40) = (20, 115).
    // The snapshot check after it shows that the call only reads.
    EXPECT_EQ(RectTransformExtensions::GetAnchoredPositionWithPivot(r), Vector2(200 * 0.25f - 30, 100 * 0.75f + 40));
    EXPECT_EQ(Take(r), before);
}

TEST_F(RectTransformExtensionsTest, SetPivotWithSamePositionKeepsTheRectInPlace) {
    // In these cases both anchors are the same point, so the size equals the size delta. In the
    // first, the pivot moves by (-0.5, 0.5) in a 200x100 rect, which shifts the anchored position
    // by (-100, 50), from (10, 20) to (-90, 70).
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored, newPivot, expectedAnchored;
    } cases[] = {
        // old anchored + s * (newPivot - oldPivot)
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 20}, {0, 1}, {10 - 100, 20 + 50}},
        {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0}, {1, 1}, {300, 300}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {80, 40}, {-5, 7}, {0.5f, 0.5f}, {-5 - 40, 7 + 20}},
    };
    for (const Case& c : cases) {
        auto& r = Rect("R", c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored);
        Engine::Rect screenBefore = r.ScreenRect();
        RectTransformExtensions::SetPivotWithSamePosition(r, c.newPivot);
        EXPECT_EQ(r.Pivot(), c.newPivot);
        EXPECT_EQ(r.AnchoredPosition(), c.expectedAnchored);
        // The size delta must not take part: the anchored position alone makes up for the new
        // pivot.
        EXPECT_EQ(r.SizeDelta(), c.sizeDelta);
        EXPECT_EQ(r.ScreenRect(), screenBefore);
    }
}

TEST_F(RectTransformExtensionsTest, CopySizeAndPositionGivesTheSameRectAndLeavesTheSourceAlone) {
    // A stretched source in a 400x300 panel; the copy lives under another parent of the same size.
    auto& panelA = Rect("PanelA", {0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100});
    // PanelB lies exactly where PanelA does. Anchors and anchored position are relative to the
    // parent, so under a panel elsewhere the screen rects would differ even after a correct copy.
    auto& panelB = Rect("PanelB", {0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100});
    auto& from = Rect("From", {0.1f, 0.2f}, {0.6f, 0.9f}, {0.3f, 0.7f}, {-20, 30}, {15, -25}, &panelA.GetGameObject());
    auto& to = Rect("To", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0}, &panelB.GetGameObject());
    Snapshot before = Take(from);

    RectTransformExtensions::CopySizeAndPosition(to, from);
    EXPECT_EQ(Take(from), before);
    EXPECT_EQ(to.AnchorMin(), from.AnchorMin());
    EXPECT_EQ(to.AnchorMax(), from.AnchorMax());
    EXPECT_EQ(to.Pivot(), from.Pivot());
    EXPECT_EQ(to.AnchoredPosition(), from.AnchoredPosition());
    EXPECT_EQ(to.GetRect(), from.GetRect());
    EXPECT_EQ(to.ScreenRect(), from.ScreenRect());
    // Width 400 * 0.5 - 20 = 180, height 300 * 0.7 + 30 = 240.
    EXPECT_FLOAT_EQ(to.GetRect().width, 180);
    EXPECT_FLOAT_EQ(to.GetRect().height, 240);
}

// The copy as six setters: what CopySizeAndPosition must end in, to the bit.
void CopyWithTheSixSetters(RectTransform& to, const RectTransform& from) {
    // The anchors must be set before the size, because SetSizeWithCurrentAnchors derives the size
    // delta from the anchors the target has at that moment. Going through the real width and
    // height keeps the size right under a parent of another size, where a copied size delta would
    // not.
    to.SetAnchorMin(from.AnchorMin());
    to.SetAnchorMax(from.AnchorMax());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetPivot(from.Pivot());
    // Read after the target's anchors and pivot have changed. This matters when the target is the
    // source or its parent, since the source's rect can then already reflect those changes.
    // Reading it at the top could give other numbers.
    Engine::Rect rect = from.GetRect();
    to.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect.width);
    to.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect.height);
}

// Every stored field and every derived value of a rect, compared bit for bit.
std::vector<float> Bits(const RectTransform& r) {
    Vector3 local = r.GetGameObject().GetTransform().LocalPosition();
    Vector2 anchored = r.AnchoredPosition();
    Engine::Rect rect = r.GetRect();
    // To read a printed mismatch: indexes 0 to 7 are the anchors, pivot and size delta, 8 to 10
    // the local position, 11 and 12 the anchored position, 13 to 16 the rect, 17 and 18 the synced
    // size. The copy test appends two values of the source at 19 and 20.
    return {r.AnchorMin().x, r.AnchorMin().y, r.AnchorMax().x, r.AnchorMax().y, r.Pivot().x,   r.Pivot().y,
            r.SizeDelta().x, r.SizeDelta().y, local.x,         local.y,         local.z,       anchored.x,
            anchored.y,      rect.x,          rect.y,          rect.width,      rect.height,   r.SyncedSize().x,
            r.SyncedSize().y};
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    // Comparing floats with == would accept -0 for +0; memcmp sees the differing sign bit. The
    // size test comes first so that memcmp cannot read past the shorter vector.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST_F(RectTransformExtensionsTest, CopySizeAndPositionEndsExactlyAsTheSixSettersDo) {
    struct Shape {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    };
    enum class Target {
        Fresh,          // a new object beside the source, as a click guard is
        Placed,         // beside the source, with the shape `target`
        UnderOther,     // with the shape `target`, under a second parent of the shape `parent2`
        SourcesParent,  // the source's own parent
        Source,         // the source itself
    };
    struct Case {
        const char* name;
        Shape parent;  // under the canvas
        Shape from;    // under the parent
        Target kind;
        Shape target = {};
        Shape parent2 = {};
        bool fromAtNegativeZero = false;  // the source's local position set to (-0, -0) after placing
        Vector2 parentResizedTo = {};       // not zero: the parent's size delta after the source was placed
    };
    // Most of these fractions have no exact binary form, so doing the arithmetic in another order
    // is likely to show in the last bits.
    const Shape odd{{0.1f, 0.3f}, {0.7f, 0.9f}, {0.3f, 0.6f}, {-17.3f, 41.9f}, {3.7f, -11.1f}};
    // Both anchors are one point on the parent's right edge, so the size is the size delta, 72x72,
    // whatever the parent's size.
    const Shape point{{1, 0.5f}, {1, 0.5f}, {0, 1}, {72, 72}, {-120.5f, 0.25f}};
    const Shape row{{0, 1}, {1, 1}, {0.5f, 1}, {-96, 220}, {0, -1234.5f}};
    // Negative zeros equal positive ones in ordinary comparisons, so a lost sign shows up only in
    // the bitwise check.
    const Shape zeros{{-0.0f, 0}, {1, -0.0f}, {-0.0f, 0}, {-0.0f, 0}, {-0.0f, -0.0f}};
    // With its pivot at the bottom-left corner, the reference of a child anchored at that corner
    // is zero, where its sign can flip.
    const Shape cornerParent{{0, 0}, {0, 0}, {0, 0}, {400, 300}, {0, 0}};
    const Shape negativeZeroPoint{{-0.0f, -0.0f}, {-0.0f, -0.0f}, {-0.0f, -0.0f}, {-0.0f, 5}, {0, 0}};
    const std::vector<Case> cases = {
        {"stretched element of a block", row, {{0, 1}, {1, 1}, {0.5f, 0.5f}, {-224, 70}, {0, -67}}, Target::Fresh},
        {"corner element", row, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {56, 56}, {-60, -60}}, Target::Fresh},
        {"odd fractions", odd, odd, Target::Fresh},
        {"point anchors, pivot at a corner", odd, point, Target::Fresh},
        {"source at the defaults", odd, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}}, Target::Fresh},
        {"signed zeros", row, zeros, Target::Fresh},
        {"target placed before", odd, row, Target::Placed, point},
        {"target with the source's shape", row, odd, Target::Placed, odd},
        {"target with signed zeros", row, point, Target::Placed, zeros},
        {"target under another parent", row, odd, Target::UnderOther, point, odd},
        {"target is the source's parent", odd, row, Target::SourcesParent},
        {"target is the source", odd, point, Target::Source},
        {"source out of line, fresh target", odd, odd, Target::Fresh, {}, {}, false, {-403.7f, 77.1f}},
        {"source out of line, target placed before", row, point, Target::Placed, odd, {}, false, {13.3f, -9.9f}},
        {"source out of line, target under another parent", odd, row, Target::UnderOther, point, odd, false,
         {250.5f, 31.7f}},
        // The pivot changes the reference from -0 to +0, which compares
        // equal: the local position must not move by (+0 - -0).
        {"pivot change between signed zeros", cornerParent,
         {{-0.0f, -0.0f}, {-0.0f, -0.0f}, {1, 1}, {-0.0f, 7}, {0, 0}}, Target::Placed, negativeZeroPoint, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same scene twice: one copied by the six setters, one by CopySizeAndPosition.
        std::vector<float> results[2];
        // Way 0 gives the expected bits and way 1 the bits under test. Objects of both ways and of
        // earlier cases stay in the world under the same names, so the code keeps references and
        // does not look them up by name.
        for (int way = 0; way < 2; ++way) {
            // The return type is spelled out because a lambda would otherwise deduce a plain value
            // and try to copy the component.
            auto place = [&](const char* name, const Shape& s, Engine::GameObject* parent) -> RectTransform& {
                return Rect(name, s.anchorMin, s.anchorMax, s.pivot, s.sizeDelta, s.anchored, parent);
            };
            RectTransform& parent = place("Parent", c.parent, nullptr);
            RectTransform& from = place("From", c.from, &parent.GetGameObject());
            // Must follow place, which sets the anchored position and would overwrite a local
            // position set earlier.
            if (c.fromAtNegativeZero) from.SetLocalPosition2D({-0.0f, -0.0f});
            // The source falls out of line with its parent until something syncs it.
            if (c.parentResizedTo != Vector2{}) parent.SetSizeDelta(c.parentResizedTo);
            RectTransform* to = nullptr;
            switch (c.kind) {
                // No RectTransform is added by hand here; Of has to supply one for the new object.
                case Target::Fresh: to = &RectTransform::Of(world.CreateObject("To", &parent.GetGameObject())); break;
                case Target::Placed: to = &place("To", c.target, &parent.GetGameObject()); break;
                case Target::UnderOther:
                    to = &place("To", c.target, &place("Parent2", c.parent2, nullptr).GetGameObject());
                    break;
                // Here the copy changes the rect it reads from: resizing the parent also resizes a
                // source with stretched anchors. Both ways must agree on the outcome of that
                // feedback.
                case Target::SourcesParent: to = &parent; break;
                case Target::Source: to = &from; break;
            }
            if (way == 0)
                CopyWithTheSixSetters(*to, from);
            else
                RectTransformExtensions::CopySizeAndPosition(*to, from);
            results[way] = Bits(*to);
            // The source is compared too, because a copy may bring an out-of-line source back in
            // line with its parent, and both ways must leave it in the same state.
            results[way].push_back(from.AnchoredPosition().x);
            results[way].push_back(from.SyncedSize().y);
        }
        EXPECT_TRUE(SameBits(results[0], results[1])) << ::testing::PrintToString(results[0]) << " vs "
                                                     << ::testing::PrintToString(results[1]);
    }
}

TEST_F(RectTransformExtensionsTest, SizeChildrenAndCorners) {
    // The anchors coincide in the corner, so the expected size is the size delta itself.
    auto& parent = Rect("Parent", {0, 0}, {0, 0}, {0, 0}, {400, 200}, {100, 50});
    EXPECT_EQ(RectTransformExtensions::GetSizeWithCurrentAnchors(parent), Vector2(400, 200));

    auto& first = Rect("First", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &parent.GetGameObject());
    // Plain gets no RectTransform. It still takes up index 1 and comes back as null, so positions
    // in the list match the child order and Third stays at 2.
    world.CreateObject("Plain", &parent.GetGameObject());
    auto& third = Rect("Third", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}, &parent.GetGameObject());
    EXPECT_EQ(RectTransformExtensions::GetChildRect(parent, 0), &first);
    EXPECT_EQ(RectTransformExtensions::GetChildRect(parent, 1), nullptr);
    EXPECT_EQ(RectTransformExtensions::GetChildsRect(parent), (std::vector<RectTransform*>{&first, nullptr, &third}));
    // With three children, 3 is the first index past the end. An index out of range throws, while
    // a child without a RectTransform gives null, so the two cases can be told apart.
    EXPECT_THROW(RectTransformExtensions::GetChildRect(parent, 3), Engine::ArgumentException);
    EXPECT_THROW(RectTransformExtensions::GetChildRect(parent, -1), Engine::ArgumentException);

    auto corners = RectTransformExtensions::GetWorldCorners(parent);
    // The order is bottom-left, top-left, top-right, bottom-right. From the corner (100, 50) a
    // size of 400x200 reaches x = 500 and y = 250.
    std::array<Vector3, 4> expected{Vector3{100, 50, 0}, Vector3{100, 250, 0}, Vector3{500, 250, 0},
                                    Vector3{500, 50, 0}};
    EXPECT_EQ(corners, expected);
    corners[0] = {};  // a new array each call
    EXPECT_EQ(RectTransformExtensions::GetWorldCorners(parent), expected);
}

}  // namespace
