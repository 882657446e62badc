#pragma once

#include "engine/core/component.h"

namespace Engine {

class GameObject;

// The root of an interface tree. A root canvas (one with no canvas above it)
// fills the screen: its RectTransform is sized to the screen and centred on
// it, 1 unit = 1 screen pixel, no scaler. Root canvases are drawn and hit in
// the order of their sorting order (higher on top); among equal orders, the
// later one in the scene's depth-first order is on top. Awake makes sure the
// world's EventSystem exists.
class Canvas final : public Component {
public:
    Canvas();
    ~Canvas() override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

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
};

}  // namespace Engine
