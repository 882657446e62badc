#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace TestSupport {

// Sets (or, with nullopt, removes) an environment variable for the scope.
// Set it before the requests that read it start, and keep it until they end.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : _name(std::move(name)) {
        if (const char* old = std::getenv(_name.c_str())) _old = old;
        if (value)
            setenv(_name.c_str(), value->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name.c_str(), _old->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

// Requests to 127.0.0.1 never go through a proxy the machine may name.
class NoProxyForLoopback {
public:
    NoProxyForLoopback() : _upper("NO_PROXY", "127.0.0.1"), _lower("no_proxy", "127.0.0.1") {}

private:
    ScopedEnv _upper, _lower;
};

}  // namespace TestSupport
