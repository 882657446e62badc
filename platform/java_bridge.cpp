#include "platform/java_bridge.h"

#include <exception>

#include "engine/io/exceptions.h"

namespace Platform {
namespace {

std::shared_ptr<JavaRuntime>& CurrentRuntime() {
    static std::shared_ptr<JavaRuntime> runtime;
    return runtime;
}

// Runs a call into the Java side: the engine's own errors (Java,
// not-supported and the program's) pass as they are; anything else becomes a
// Java error with its text.
template <class Fn>
decltype(auto) CallJava(Fn&& fn) {
    // The bare rethrow keeps the exact engine type for the caller. Something thrown that is not a
    // std::exception passes through unconverted.
    try {
        return fn();
    } catch (const Engine::Exception&) {
        throw;
    } catch (const std::exception& error) {
        throw Engine::JavaException(error.what());
    }
}

}  // namespace

JavaObjectPtr JavaClassImplementation::GetStaticObjectField(const std::string& field) {
    throw Engine::JavaException("java.lang.NoSuchFieldError: no static field \"" + field + "\" in class " + Name());
}

void JavaClassImplementation::CallStaticVoid(const std::string& method, const std::vector<JavaValue>&) {
    throw Engine::JavaException("java.lang.NoSuchMethodError: no static method \"" + method + "\" in class " + Name());
}

void JavaRuntime::RegisterClass(std::shared_ptr<JavaClassImplementation> implementation) {
    if (!implementation) return;
    std::string name = implementation->Name();
    // A second class with the same name replaces the first for later lookups; handles already open
    // keep the implementation they found.
    _classes[name] = std::move(implementation);
}

std::shared_ptr<JavaClassImplementation> JavaRuntime::FindClass(const std::string& name) {
    // Counted before the search, so a lookup that ends in ClassNotFoundException counts too.
    ++_lookups[name];
    auto it = _classes.find(name);
    if (it == _classes.end()) throw Engine::JavaException("java.lang.ClassNotFoundException: " + name);
    return it->second;
}

int JavaRuntime::ClassLookups(const std::string& name) const {
    auto it = _lookups.find(name);
    return it == _lookups.end() ? 0 : it->second;
}

int JavaRuntime::OpenClassHandles(const std::string& name) const {
    auto it = _openHandles.find(name);
    return it == _openHandles.end() ? 0 : it->second;
}

void JavaBridge::SetRuntime(std::shared_ptr<JavaRuntime> runtime) { CurrentRuntime() = std::move(runtime); }

const std::shared_ptr<JavaRuntime>& JavaBridge::Runtime() { return CurrentRuntime(); }

JavaClass::JavaClass(const std::string& className) : _name(className) {
    // The handle keeps this runtime, so a later SetRuntime does not move its count elsewhere.
    _runtime = JavaBridge::Runtime();
    if (!_runtime) throw Engine::NotSupportedException("There is no Java bridge on this platform");
    _implementation = _runtime->FindClass(className);
    // Counted last: when the lookup throws, the destructor does not run and nothing would take the
    // count back.
    ++_runtime->_openHandles[_name];
}

void JavaClass::Release() {
    // An empty implementation marks a released handle, so Release() followed by the destructor
    // lowers the count once.
    if (!_implementation) return;
    _implementation.reset();
    --_runtime->_openHandles[_name];
}

JavaClassImplementation& JavaClass::Live() const {
    if (!_implementation) throw Engine::InvalidOperationException("The Java class handle " + _name + " was released");
    return *_implementation;
}

JavaObjectPtr JavaClass::GetStaticObject(const std::string& field) const {
    JavaClassImplementation& implementation = Live();
    return CallJava([&] { return implementation.GetStaticObjectField(field); });
}

void JavaClass::CallStatic(const std::string& method, const std::vector<JavaValue>& arguments) const {
    JavaClassImplementation& implementation = Live();
    CallJava([&] { implementation.CallStaticVoid(method, arguments); });
}

}  // namespace Platform
