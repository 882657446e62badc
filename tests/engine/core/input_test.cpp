/*
 * Drives an Input by hand: each test queues raw pointer, key, text or wheel events, calls
 * BeginFrame to turn them into the state of one frame, and reads that state back. There are two
 * readers, the application's getters on Input itself and the frame returned by OverlayFrame, and
 * the tests check which of the two sees an event. The tests share no state, since each makes its
 * own Input.
 */
#include "engine/core/input.h"

#include <gtest/gtest.h>

namespace {

using Engine::Input;
using Engine::KeyCode;

// What the application and the overlays read of the pointer in one frame.
struct PointerSeen {
    // The literals in the tests follow this order: {true, true, false} is a press that began in
    // this frame and is still held.
    bool down, held, up;
    bool operator==(const PointerSeen&) const = default;
};
PointerSeen AppPointer(const Input& input) {
    return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
}
PointerSeen OverlayPointer(const Input& input) {
    const Engine::InputFrame& f = input.OverlayFrame();
    return {f.GetMouseButtonDown(0), f.GetMouseButton(0), f.GetMouseButtonUp(0)};
}

TEST(InputTest, AQuickPressIsHeldForOneFrameAndReleasedInTheNext) {
    Input input;
    input.QueuePointer(true);
    input.QueuePointer(false);
    input.QueueKey(KeyCode::Escape, true);
    input.QueueKey(KeyCode::Escape, false);
    input.BeginFrame();
    // The release is already queued but has to wait, because it belongs to a press that began in
    // this same frame. Applied at once, it would leave a press that was never seen as held.
    EXPECT_EQ(AppPointer(input), (PointerSeen{true, true, false}));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    input.BeginFrame();
    EXPECT_EQ(AppPointer(input), (PointerSeen{false, false, true}));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    input.BeginFrame();
    EXPECT_EQ(AppPointer(input), (PointerSeen{false, false, false}));

    // Two quick presses queued together take four frames, none lost.
    for (int i = 0; i < 2; ++i) {
        input.QueuePointer(true);
        input.QueuePointer(false);
    }
    int presses = 0;
    for (int frame = 0; frame < 4; ++frame) {
        input.BeginFrame();
        // The bool adds 0 or 1, so the sum is the number of frames that saw a new press; two
        // presses merged into one would give 1.
        presses += input.GetMouseButtonDown(0);
    }
    EXPECT_EQ(presses, 2);
    // A release of a press held from an earlier frame applies at once.
    input.QueuePointer(true);
    input.BeginFrame();
    input.QueuePointer(false);
    input.QueuePointer(true);
    input.BeginFrame();
    // All three are true at once: the release ends the old press and the press queued behind it
    // begins a new one in the same frame.
    EXPECT_EQ(AppPointer(input), (PointerSeen{true, true, true}));
}

TEST(InputTest, WhileAnOverlayIsUpTheApplicationReadsNothing) {
    Input input;
    // Set once and not again: it reads 0 under the overlay and 1 after it has gone, so the value
    // is hidden, not cleared.
    input.SetAxis("Horizontal", 1);
    input.AddOverlay();
    input.QueuePointerPosition({10, 20});
    input.QueuePointer(true);
    input.QueueKey(KeyCode::Escape, true);
    input.QueueKey(KeyCode::Q, true);
    input.QueueText("x");
    input.BeginFrame();
    EXPECT_EQ(AppPointer(input), (PointerSeen{false, false, false}));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Q));
    EXPECT_EQ(input.InputString(), "");
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.OverlayOwnsPointer());
    EXPECT_EQ(OverlayPointer(input), (PointerSeen{true, true, false}));
    EXPECT_TRUE(input.OverlayFrame().GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(input.OverlayFrame().text, "x");
    EXPECT_EQ(input.OverlayFrame().pointerPosition.y, 20.0f);

    // The overlay goes while the press and the key are held: both stay its
    // until released; the axis is the application's again at once.
    input.RemoveOverlay();
    input.BeginFrame();
    EXPECT_EQ(AppPointer(input), (PointerSeen{false, false, false}));
    EXPECT_EQ(OverlayPointer(input), (PointerSeen{false, true, false}));
    EXPECT_FALSE(input.GetKey(KeyCode::Q));
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    input.QueuePointer(false);
    input.QueueKey(KeyCode::Q, false);
    input.BeginFrame();
    // The overlay saw this press begin, so it also gets the release. The application must not see
    // an up without a down.
    EXPECT_EQ(AppPointer(input), (PointerSeen{false, false, false}));
    EXPECT_EQ(OverlayPointer(input), (PointerSeen{false, false, true}));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Q));
    input.QueuePointer(true);
    input.QueueKey(KeyCode::Q, true);
    input.BeginFrame();
    EXPECT_FALSE(input.OverlayOwnsPointer());
    EXPECT_EQ(AppPointer(input), (PointerSeen{true, true, false}));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Q));
}

TEST(InputTest, APressHeldWhenAnOverlayComesIsTakenFromTheApplication) {
    Input input;
    input.QueuePointer(true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(0));
    input.AddOverlay();
    input.BeginFrame();
    // No release either: nothing under the overlay takes it for a tap.
    EXPECT_EQ(AppPointer(input), (PointerSeen{false, false, false}));
    input.RemoveOverlay();
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButton(0)) << "the finger still rests where the overlay was";
    input.QueuePointer(false);
    // The first of these frames delivers the release to the overlay; ownership is checked one
    // frame later.
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_FALSE(input.OverlayOwnsPointer());
}

}  // namespace

namespace {

TEST(InputTest, TheWheelAddsUpForOneFrameAndGoesWithThePointer) {
    Input input;
    input.QueueScroll({0, -1});
    input.QueueScroll({0.5f, -0.25f});
    input.BeginFrame();
    // Events queued for one frame are summed: 0 + 0.5 = 0.5 and -1 - 0.25 = -1.25. These values
    // are exact in binary, so plain equality works.
    EXPECT_EQ(input.MouseScrollDelta().x, 0.5f);
    EXPECT_EQ(input.MouseScrollDelta().y, -1.25f);
    input.BeginFrame();
    EXPECT_EQ(input.MouseScrollDelta().y, 0.0f) << "one frame only";

    input.AddOverlay();
    input.QueueScroll({0, 2});
    input.BeginFrame();
    EXPECT_EQ(input.MouseScrollDelta().y, 0.0f) << "an overlay's wheel is not the application's";
    EXPECT_EQ(input.OverlayFrame().scroll.y, 2.0f);
}

}  // namespace
