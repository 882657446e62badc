#pragma once

#include <string>

// The application's store page: rating opens it.
class AppReview {
public:
    // Asks the system to open the store page (on Android the store
    // application or a browser handles it).
    static void RateByLink();

    // The store page address, built from the application identifier of the
    // current world when the class is first used and kept for the process.
    static const std::string& AppBundleUrl();

    // Forgets the address so that the next use builds it again (tests that
    // change the identifier).
    static void ResetForTests();

private:
    static inline std::string _appBundleUrl;
};
