#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// A Java object as the program holds it: an opaque handle that only knows the
// name of its class. Shared: whoever holds the pointer keeps it alive.
class JavaObject {
public:
    explicit JavaObject(std::string className) : _className(std::move(className)) {}
    virtual ~JavaObject() = default;
    const std::string& ClassName() const { return _className; }

private:
    std::string _className;
};

using JavaObjectPtr = std::shared_ptr<JavaObject>;

// One argument crossing the bridge. Engine text becomes a Java string; an
// empty object pointer is Java's null.
using JavaValue = std::variant<std::monostate, bool, int64_t, double, std::string, JavaObjectPtr>;

// A class on the Java side, as the runtime provides it. The defaults answer
// as Java does for a member the class does not have. Implementations report
// failures by throwing Engine::JavaException with the Java side's message
// ("java.lang.IllegalStateException: ..."), or Engine::NotSupportedException
// where the platform cannot make the call at all.
class JavaClassImplementation {
public:
    virtual ~JavaClassImplementation() = default;
    virtual std::string Name() const = 0;
    virtual JavaObjectPtr GetStaticObjectField(const std::string& field);
    virtual void CallStaticVoid(const std::string& method, const std::vector<JavaValue>& arguments);
};

// The Java side: the classes that can be found by their full name. It counts
// lookups and open class handles, so that callers can see what the program
// asked of it.
class JavaRuntime {
public:
    void RegisterClass(std::shared_ptr<JavaClassImplementation> implementation);
    // Throws JavaException "java.lang.ClassNotFoundException: <name>".
    std::shared_ptr<JavaClassImplementation> FindClass(const std::string& name);

    int ClassLookups(const std::string& name) const;
    int OpenClassHandles(const std::string& name) const;

private:
    friend class JavaClass;
    std::map<std::string, std::shared_ptr<JavaClassImplementation>> _classes;
    std::map<std::string, int> _lookups;
    std::map<std::string, int> _openHandles;
};

// The process-wide bridge to the Java side. Without a runtime (a platform
// that has none) every call raises Engine::NotSupportedException. Main
// thread only.
class JavaBridge {
public:
    static void SetRuntime(std::shared_ptr<JavaRuntime> runtime);
    static const std::shared_ptr<JavaRuntime>& Runtime();
};

// A handle of a Java class, found by its full name when it is made. The
// handle is released by Release() or its destructor; a released handle
// raises InvalidOperationException on use. Errors of the Java side arrive as
// JavaException carrying the Java side's message; engine errors pass as they
// are, and any other standard error an implementation throws becomes a
// JavaException with its text.
class JavaClass {
public:
    explicit JavaClass(const std::string& className);
    ~JavaClass() { Release(); }
    JavaClass(const JavaClass&) = delete;
    JavaClass& operator=(const JavaClass&) = delete;

    const std::string& Name() const { return _name; }

    // A static field of the class as a Java object (may be null).
    JavaObjectPtr GetStaticObject(const std::string& field) const;
    // A static method that returns nothing.
    void CallStatic(const std::string& method, const std::vector<JavaValue>& arguments) const;

    void Release();
    bool IsReleased() const { return !_implementation; }

private:
    JavaClassImplementation& Live() const;

    std::string _name;
    std::shared_ptr<JavaRuntime> _runtime;  // the runtime that counts this handle
    std::shared_ptr<JavaClassImplementation> _implementation;
};

}  // namespace Platform
