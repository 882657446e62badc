#pragma once

#include "engine/core/component.h"

namespace Engine {

class GameObject;

// The root of an interface tree. A root canvas (one with no canvas above it)
// fills the screen: its RectTransform is sized to the screen and centred on
// it. Without a reference width 1 unit = 1 screen pixel; with one the canvas
// is that many units wide, scaled to the screen's width, its height in units
// following the screen's aspect, so a layout made for one phone fits all
// (world positions, and so hits and dumps, stay in pixels). Root canvases are
// drawn and hit in the order of their sorting order (higher on top); among
// equal orders, the later one in the scene's depth-first order is on top.
// Awake makes sure the world's EventSystem exists.
class Canvas final : public Component {
public:
    Canvas();
    ~Canvas() override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Units across the screen (0: one unit a pixel).
    float ReferenceWidth() const { return _referenceWidth; }
    void SetReferenceWidth(float units);

    bool IsRootCanvas() const;
    // The root canvas above this one (itself when it is the root).
    const Canvas& RootCanvas() const;
    // The root canvas above an object (the object's own included), or null.
    static Canvas* FindRootCanvas(const GameObject& object);

    std::string TypeName() const override { return "Canvas"; }

protected:
    void Awake() override;

private:
    int _sortingOrder = 0;
    float _referenceWidth = 0;
};

}  // namespace Engine
