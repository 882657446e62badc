#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// Runs things inside a network namespace of their own that has no network
// (only a loopback interface, down), so that a name lookup cannot leave the
// machine: `unshare -n` as root, `unshare -rn` otherwise.
class NetworkNamespace {
public:
    // The command that runs the rest of a command line in such a namespace,
    // or empty when namespaces are unavailable here.
    static std::vector<std::string> Prefix();
    // True in the copy of a test binary that RunTest started.
    static bool InChild();
    // True when this process sees no network interface but "lo".
    static bool HasNoNetwork();
    // Runs this test binary's test `name` in a namespace without network;
    // the child sees InChild(). Answers its exit status and output.
    static int RunTest(const std::string& name, std::string& output);
};

}  // namespace TestSupport
