/*
 * Starts the running test binary again in a namespace without network, through `unshare` and a
 * shell. RunTest joins the command from Prefix, the binary's own path and a filter for one test,
 * and sets the variable that InChild looks for. A test that runs itself this way must check
 * InChild first, or each copy would start another.
 */
#include "tests/support/network_namespace.h"

#include <net/if.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace TestSupport {
namespace {

constexpr const char* CHILD_VARIABLE = "ADDON_NETWORK_NAMESPACE_CHILD";

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    // A single quote closes the quoted text, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string CommandLine(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& word : words) {
        if (!line.empty()) line += ' ';
        line += Quote(word);
    }
    return line;
}

}  // namespace

std::vector<std::string> NetworkNamespace::Prefix() {
    std::vector<std::string> prefix = geteuid() == 0 ? std::vector<std::string>{"unshare", "-n"}
                                                     : std::vector<std::string>{"unshare", "-rn"};
    std::vector<std::string> probe = prefix;
    // Running `true` shows whether the namespace can really be made here, not just whether
    // `unshare` is installed.
    probe.push_back("true");
    if (std::system((CommandLine(probe) + " >/dev/null 2>&1").c_str()) != 0) return {};
    return prefix;
}

bool NetworkNamespace::InChild() { return std::getenv(CHILD_VARIABLE) != nullptr; }

bool NetworkNamespace::HasNoNetwork() {
    struct if_nameindex* interfaces = if_nameindex();
    if (!interfaces) return false;
    bool onlyLoopback = true;
    for (struct if_nameindex* i = interfaces; i->if_index != 0; ++i)
        if (std::strcmp(i->if_name, "lo") != 0) onlyLoopback = false;
    if_freenameindex(interfaces);
    return onlyLoopback;
}

int NetworkNamespace::RunTest(const std::string& name, std::string& output) {
    std::vector<std::string> words = Prefix();
    char self[4096] = {};
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (words.empty() || length <= 0) return -1;
    words.push_back(std::string(self, static_cast<size_t>(length)));
    words.push_back("--gtest_filter=" + name);
    // The assignment stays outside the quoted words, since the shell would take a quoted one for a
    // command name.
    std::string line = std::string(CHILD_VARIABLE) + "=1 " + CommandLine(words) + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace TestSupport
