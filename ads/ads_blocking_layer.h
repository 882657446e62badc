#pragma once

namespace Engine {
class CanvasGroup;
class GameObject;
}  // namespace Engine

namespace Scripts::AD {

// Builds the layer that AdsController switches while a full-screen request
// is in progress: an object "BlockingImage" filling `canvas`, with a
// transparent image that catches the pointer, under a canvas group whose
// input blocking starts off. It is appended as the last child of `canvas`,
// so it lies over every sibling built before it: the pages' container must
// come earlier under the same canvas (or in a canvas of lower sorting order).
// Returns the group to hand to AdsController::SetBlockingImage.
Engine::CanvasGroup& BuildAdsBlockingLayer(Engine::GameObject& canvas);

}  // namespace Scripts::AD
