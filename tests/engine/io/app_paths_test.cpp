/*
 * Checks how a folder and an asset key are joined into one address, and which strings count as the
 * address of a web folder.
 */
#include <gtest/gtest.h>

#include "engine/io/app_paths.h"

using Engine::StreamingAssetAddress;

TEST(AppPathsTest, KeysJoinLocalFoldersAsPathsAndWebFoldersEncoded) {
    struct Case {
        const char* folder;
        const char* key;
        const char* address;
    };
    // A slash is added only where the folder lacks one. The scheme is matched in either case, and
    // its presence decides whether the key is encoded. Encoding goes byte by byte: the two UTF-8
    // bytes of one letter become %D0 and %97.
    const Case cases[] = {
        {"/opt/package", "addons/castle.addonpkg", "/opt/package/addons/castle.addonpkg"},
        {"/opt/package", "a b?#%.addonpkg", "/opt/package/a b?#%.addonpkg"},
        {"http://127.0.0.1:8080", "addons/castle.addonpkg", "http://127.0.0.1:8080/addons/castle.addonpkg"},
        {"https://cdn.example.org/p/", "addons/castle.addonpkg", "https://cdn.example.org/p/addons/castle.addonpkg"},
        // '?', '#' and '%' are data; so are blanks and non-ASCII bytes; '/' separates segments.
        {"HTTP://host/", "dir/a b?c#d%e.addonpkg", "HTTP://host/dir/a%20b%3Fc%23d%25e.addonpkg"},
        {"http://host/", "\xd0\x97.addonpkg", "http://host/%D0%97.addonpkg"},
        {"http://host/", "safe-._~09AZaz", "http://host/safe-._~09AZaz"},
    };
    for (const Case& c : cases) EXPECT_EQ(StreamingAssetAddress(c.folder, c.key), c.address) << c.key;
}

TEST(AppPathsTest, WebFolderAddresses) {
    EXPECT_TRUE(Engine::IsWebFolderAddress("http://127.0.0.1:8080/"));
    EXPECT_TRUE(Engine::IsWebFolderAddress("HTTPS://cdn.example.org/package"));
    // Refused in turn: empty, no scheme, other schemes, no host, a query, a fragment and a blank.
    for (const char* bad : {"", "/srv/package", "file:///srv", "ftp://host/", "http://", "http:///p", "http://h/p?q",
                            "http://h/p#f", "http://h/a b"})
        EXPECT_FALSE(Engine::IsWebFolderAddress(bad)) << bad;
}
