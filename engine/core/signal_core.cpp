/*
 * Keeps the handlers of one signal in id order and runs them with the mutex released. Each
 * emission links a record of itself into a shared list and counts itself on the slot it is
 * running. Removal erases an idle slot at once but only marks a running one, which the emission
 * that finishes it last then erases.
 */
#include "engine/core/signal_core.h"

#include <algorithm>
#include <exception>

#include "engine/io/log.h"

namespace Engine::Detail {
namespace {
// Must be called from inside a catch block, since it reads the current exception.
void LogHandlerError() noexcept {
    try {
        Log::Exception(std::current_exception());
    } catch (...) {
        // Nothing is left to report it with.
    }
}
}  // namespace

uint64_t SignalCore::Add(std::unique_ptr<SignalSlot> slot) {
    std::lock_guard lock(_mutex);
    slot->_id = ++_lastId;
    // Ids only grow, so appending keeps the vector sorted for the binary searches in Find and
    // Emit.
    _slots.push_back(std::move(slot));
    return _lastId;
}

std::vector<std::unique_ptr<SignalSlot>>::iterator SignalCore::Find(uint64_t id) {
    auto it =
        std::lower_bound(_slots.begin(), _slots.end(), id,
                         [](const std::unique_ptr<SignalSlot>& slot, uint64_t value) { return slot->_id < value; });
    return it != _slots.end() && (*it)->_id == id ? it : _slots.end();
}

bool SignalCore::RunsElsewhere(uint64_t id) const {
    std::thread::id self = std::this_thread::get_id();
    // Emissions of the calling thread are skipped: a handler that disconnects itself would
    // otherwise wait for its own return.
    for (Emission* emission = _emissions; emission; emission = emission->next)
        if (emission->running == id && emission->thread != self) return true;
    return false;
}

void SignalCore::Remove(uint64_t id) {
    std::unique_ptr<SignalSlot> removed;  // destroyed after the lock is released
    std::unique_lock lock(_mutex);
    auto it = Find(id);
    if (it == _slots.end()) return;
    SignalSlot& slot = **it;
    slot._connected = false;
    if (slot._running == 0) {
        removed = std::move(*it);
        _slots.erase(it);
        return;
    }
    ++_waiting;
    // Waits by id, not through the slot, because the emission may destroy the slot during the
    // wait.
    _idle.wait(lock, [&] { return !RunsElsewhere(id); });
    --_waiting;
}

void SignalCore::RemoveAll() {
    // Declared before the lock, so the handlers are destroyed after it is released.
    std::vector<std::unique_ptr<SignalSlot>> removed;
    std::lock_guard lock(_mutex);
    for (auto& slot : _slots) {
        slot->_connected = false;
        if (slot->_running == 0) removed.push_back(std::move(slot));
    }
    std::erase(_slots, nullptr);
}

bool SignalCore::IsConnected(uint64_t id) const {
    std::lock_guard lock(_mutex);
    auto it = const_cast<SignalCore*>(this)->Find(id);
    return it != _slots.end() && (*it)->_connected;
}

size_t SignalCore::Count() const {
    std::lock_guard lock(_mutex);
    return static_cast<size_t>(
        std::count_if(_slots.begin(), _slots.end(), [](const auto& slot) { return slot->_connected; }));
}

// Other threads may have linked theirs since, so the record need not be at the head.
void SignalCore::Unlink(Emission& emission) {
    for (Emission** link = &_emissions; *link; link = &(*link)->next)
        if (*link == &emission) {
            *link = emission.next;
            return;
        }
}

void SignalCore::Emit(Invoker invoke, void* arguments, HandlerErrors errors) {
    std::vector<std::unique_ptr<SignalSlot>> finished;  // destroyed after the lock is released
    std::exception_ptr error;
    {
        std::unique_lock lock(_mutex);
        if (_slots.empty()) return;
        Emission emission{std::this_thread::get_id()};
        emission.next = _emissions;
        _emissions = &emission;
        const uint64_t last = _lastId;  // handlers connected from here on wait for the next emission
        uint64_t after = 0;
        while (!error) {
            // Searched afresh by id each round, since handlers may have changed the vector. With
            // ids 1, 2, 3 and last = 3, if handler 2 removes 1 and adds 4, the search after 2
            // finds 3, then stops at 4.
            auto it = std::upper_bound(_slots.begin(), _slots.end(), after,
                                       [](uint64_t value, const auto& slot) { return value < slot->_id; });
            if (it == _slots.end() || (*it)->_id > last) break;
            SignalSlot* slot = it->get();
            after = slot->_id;
            if (!slot->_connected) continue;
            // A nonzero count keeps Remove and RemoveAll from erasing the slot while the lock is
            // released.
            ++slot->_running;
            emission.running = after;
            lock.unlock();
            try {
                invoke(*slot, arguments);
            } catch (...) {
                if (errors == HandlerErrors::Propagate)
                    error = std::current_exception();
                else
                    LogHandlerError();
            }
            lock.lock();
            --slot->_running;
            emission.running = 0;
            // If two emissions run a disconnected slot, the first leaves the count at 1 and the
            // second erases it.
            if (!slot->_connected && slot->_running == 0) {
                auto done = Find(after);
                finished.push_back(std::move(*done));
                _slots.erase(done);
            }
            if (_waiting > 0) _idle.notify_all();
        }
        // The record lives on this stack frame, so it must leave the list before the block ends;
        // errors are therefore held until afterwards.
        Unlink(emission);
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace Engine::Detail
