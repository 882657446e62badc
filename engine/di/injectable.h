#pragma once

namespace Engine {

class DiContainer;

// What a component needs from the container, named in one place. A component
// that takes injected fields derives from IInjectable (beside Component) and
// resolves them in Inject:
//
//   class PageOpener : public Engine::Component, public Engine::IInjectable {
//   public:
//       void Inject(Engine::DiContainer& container) override {
//           _pageProvider = &container.Resolve<PageProvider>();
//           _diContainer = &container;
//       }
//   };
//
// Inject runs once per injection pass: for scene objects when the scene is
// built, for objects made with DiContainer::Instantiate right after the tree
// is built; in both cases before any creation hook (Awake) of the new
// components. Store scene components as Handle<T> when they may outlive the
// current call; the container itself lives as long as the world.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(DiContainer& container) = 0;
};

}  // namespace Engine
