#pragma once

#include <string>

namespace TestSupport {

// A self-signed certificate for 127.0.0.1 (and localhost) made when the
// test runs, with its key, both as PEM files in `folder`.
class TestCertificate {
public:
    explicit TestCertificate(const std::string& folder);

    const std::string& CertificateFile() const { return _certificateFile; }
    const std::string& KeyFile() const { return _keyFile; }

private:
    std::string _certificateFile;
    std::string _keyFile;
};

}  // namespace TestSupport
