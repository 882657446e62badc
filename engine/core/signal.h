#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/component_connections.h"
#include "engine/core/connection.h"
#include "engine/core/handle.h"
#include "engine/core/signal_core.h"

namespace Engine {

template <class... Args>
class Sink;

// A notification with any number of handlers. The owner keeps the signal
// private, emits it, and hands out a Sink through which others connect.
// Handlers run on the emitting thread, in the order they were connected (see
// Detail::SignalCore for emissions that connect and disconnect); `errors`
// says what an error escaping one of them does. Destroying the signal
// disconnects every handler. Connecting and emitting are safe from any
// thread.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    explicit Signal(HandlerErrors errors = HandlerErrors::Propagate) : _errors(errors) {}
    ~Signal() { _core->RemoveAll(); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Emit(Args... args) const {
        std::tuple<Args&...> arguments(args...);
        // Held for the emission: a handler may destroy the signal's owner.
        std::shared_ptr<Detail::SignalCore> core = _core;
        core->Emit(&Invoke, &arguments, _errors);
    }
    // Handlers connected now.
    size_t Count() const { return _core->Count(); }
    void DisconnectAll() { _core->RemoveAll(); }

private:
    friend class Sink<Args...>;

    struct Slot : Detail::SignalSlot {
        explicit Slot(Handler h) : handler(std::move(h)) {}
        Handler handler;
    };
    static void Invoke(Detail::SignalSlot& slot, void* arguments) {
        std::apply(static_cast<Slot&>(slot).handler, *static_cast<std::tuple<Args&...>*>(arguments));
    }

    std::shared_ptr<Detail::SignalCore> _core = std::make_shared<Detail::SignalCore>();
    HandlerErrors _errors;
};

// What others see of a signal: they connect to it and count its handlers.
template <class... Args>
class Sink {
public:
    using Handler = typename Signal<Args...>::Handler;

    Sink(Signal<Args...>& signal) : _signal(&signal) {}

    // The handler stays connected as long as the connection is kept.
    Connection Connect(Handler handler) {
        if (!handler) return {};
        const auto& core = _signal->_core;
        uint64_t id = core->Add(std::make_unique<typename Signal<Args...>::Slot>(std::move(handler)));
        return Connection(core, id);
    }
    // The handler stays connected until `owner` is destroyed (right after its
    // OnDestroy), so it may use the owner freely. Main thread.
    void Connect(Component& owner, Handler handler) { ComponentConnections::Keep(owner, Connect(std::move(handler))); }
    // The same; an owner already destroyed connects nothing.
    template <class T>
    void Connect(const Handle<T>& owner, Handler handler) {
        if (T* live = owner.Get()) Connect(static_cast<Component&>(*live), std::move(handler));
    }

    size_t Count() const { return _signal->Count(); }

private:
    Signal<Args...>* _signal;
};

}  // namespace Engine
