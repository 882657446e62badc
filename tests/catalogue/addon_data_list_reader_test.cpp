/*
 * Checks how catalogue JSON becomes a list of add-ons, and what is logged when parts of it are
 * bad. The fixture tests write a few pictures to a temporary folder, parse JSON text against it
 * and compare both the resulting list and the captured error lines. The shipped catalogue tests
 * instead read the real assets, checking pictures, package checksums and localised texts. Log
 * counts are part of the expected result throughout, so a capture has to exist before the reader
 * runs and is cleared between the cases of a table.
 */
#include <gtest/gtest.h>

#include <set>

#include "catalogue/addon_data.h"
#include "catalogue/addon_data_list_reader.h"
#include "engine/io/log.h"
#include "engine/localisation/localization.h"
#include "install/loaders/sha256_digest.h"
#include "tests/support/test_world.h"
#include "tests/catalogue/catalogue_test_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::LogLevel;

// Reduces a list to its keys in list order, so that one comparison covers which entries were kept
// and how they are ordered.
std::vector<std::string> Keys(const AddonDataList& list) {
    std::vector<std::string> keys;
    for (const auto& addon : list.Addons()) keys.push_back(addon->Key());
    return keys;
}

// An assets folder with pictures a.png (128x128), wide.png (1024x566) and narrow.png (300x449).
class ReaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CatalogueTest::WritePngHeader(assets / "pics/a.png", 128, 128);
        CatalogueTest::WritePngHeader(assets / "pics/wide.png", 1024, 566);
        CatalogueTest::WritePngHeader(assets / "pics/narrow.png", 300, 449);
        // The name ends in .png but the content does not begin like one, so a reader that trusted
        // the extension would accept it.
        TestSupport::WriteFile(assets / "pics/not_png.png", "GIF89a not a png at all, long enough");
    }
    // Picture paths in the text are resolved against the temporary folder, and "test catalogue" is
    // the source name that the expected error messages repeat.
    AddonDataList Parse(const std::string& text) {
        return AddonDataListReader::Parse(text, assets.Path().string(), "test catalogue");
    }
    TestSupport::TempDir assets;
    Engine::LogCapture log;
};

TEST_F(ReaderFixture, ReadsRecordsInFileOrderWithTheirPictures) {
    auto list = Parse(R"({"addons": [
        {"key": "Castle", "versions": "1.19\n1.20", "icon": "pics/a.png",
         "screenshots": ["pics/wide.png", "pics/narrow.png"], "fileKey": "addons/castle.addonpkg"},
        {"key": "Ship", "versions": "", "icon": "pics/a.png", "screenshots": [], "fileKey": "addons/ship.addonpkg"}]})");
    ASSERT_EQ(Keys(list), (std::vector<std::string>{"Castle", "Ship"}));
    const AddonData& castle = *list.Addons()[0];
    EXPECT_EQ(castle.Versions(), "1.19\n1.20");
    EXPECT_EQ(castle.FileKey(), "addons/castle.addonpkg");
    ASSERT_TRUE(castle.Icon());
    // The asset name is the path from the catalogue without its extension.
    EXPECT_EQ(castle.Icon()->AssetName(), "pics/a");
    ASSERT_EQ(castle.Screenshots().size(), 2u);
    // The rectangle starts at the origin and spans the whole picture, so its size is the one
    // written into the PNG in SetUp.
    EXPECT_EQ(castle.Screenshots()[0]->GetRect(), (Engine::Rect{0, 0, 1024, 566}));
    EXPECT_EQ(castle.Screenshots()[1]->GetRect(), (Engine::Rect{0, 0, 300, 449}));
    EXPECT_TRUE(list.Addons()[1]->Screenshots().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ReaderFixture, AMissingOrMalformedFileGivesOneErrorAndAnEmptyCatalogue) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Two kinds of failure are kept apart: text that does not parse, which includes empty text,
    // and valid JSON whose top level has no "addons" array. An "addons" object counts as the
    // second kind.
    const Case cases[] = {
        {"{\"addons\": [", "Add-on catalogue is not valid JSON: test catalogue"},
        {"", "Add-on catalogue is not valid JSON: test catalogue"},
        {"[1, 2]", "Add-on catalogue has no \"addons\" list: test catalogue"},
        {"{\"addons\": {\"key\": \"Castle\"}}", "Add-on catalogue has no \"addons\" list: test catalogue"},
        {"{\"items\": []}", "Add-on catalogue has no \"addons\" list: test catalogue"},
    };
    for (const auto& c : cases) {
        log.Clear();
        auto list = Parse(c.text);
        EXPECT_TRUE(list.Addons().empty()) << c.text;
        // This has to be an ASSERT, because the next line indexes the first entry and must not run
        // when nothing was logged.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.text;
        EXPECT_EQ(log.Entries(LogLevel::Error)[0].message, c.message);
    }

    log.Clear();
    // Read takes the assets folder and a path relative to it, and its error names the joined path
    // rather than a source name.
    auto missing = AddonDataListReader::Read(assets.Path().string(), "catalogue/none.json");
    EXPECT_TRUE(missing.Addons().empty());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries(LogLevel::Error)[0].message, "Add-on catalogue not found: " + (assets / "catalogue/none.json"));
}

// Each bad entry gives exactly one error line; the good entry around it stays.
TEST_F(ReaderFixture, ABadEntryIsReportedOnceAndTheRestIsKept) {
    struct Case {
        const char* entry;
        std::vector<std::string> keys;  // what the catalogue holds with "Good" before the entry
        // Only the beginning of the expected line, since some messages go on with details that the
        // table leaves out.
        const char* message;
    };
    // Only an entry that is not an object, has no usable key or repeats one is dropped; with any
    // other fault B stays in the list without the faulty part. Entries are numbered from 1, so the
    // one after "Good" is entry 2. Each row has a single fault and is otherwise complete, because
    // a second one, such as a missing icon, would add another error line and break the count.
    const Case cases[] = {
        {R"(42)", {"Good"}, "Add-on catalogue test catalogue entry 2 is not an object; skipped"},
        {R"({"icon": "pics/a.png"})", {"Good"}, "Add-on catalogue test catalogue entry 2 has no key; skipped"},
        {R"({"key": ""})", {"Good"}, "Add-on catalogue test catalogue entry 2 has no key; skipped"},
        {R"({"key": 7})", {"Good"}, "Add-on catalogue test catalogue entry 2 has no key; skipped"},
        {R"({"key": "Good", "icon": "pics/a.png", "fileKey": "g"})", {"Good"},
         "Add-on catalogue test catalogue entry 2 repeats the key Good; skipped"},
        {R"({"key": "B", "icon": "pics/missing.png", "fileKey": "b"})", {"Good", "B"},
         "Add-on B: icon not found or not a PNG picture: "},
        {R"({"key": "B", "icon": "pics/not_png.png", "fileKey": "b"})", {"Good", "B"},
         "Add-on B: icon not found or not a PNG picture: "},
        {R"({"key": "B", "fileKey": "b"})", {"Good", "B"}, "Add-on B has no icon"},
        {R"({"key": "B", "icon": "../outside.png", "fileKey": "b"})", {"Good", "B"},
         "Add-on B: icon path is not inside the assets folder: \"../outside.png\""},
        {R"({"key": "B", "icon": "/etc/passwd", "fileKey": "b"})", {"Good", "B"},
         "Add-on B: icon path is not inside the assets folder: \"/etc/passwd\""},
        // The file system would read this one as pics/a.png.
        {R"({"key": "B", "icon": "pics/a.png\u0000.txt", "fileKey": "b"})", {"Good", "B"},
         "Add-on B: icon path is not inside the assets folder: \"pics/a.png"},
        {R"({"key": "B", "icon": "pics/a.png", "fileKey": "b", "screenshots": ["pics/wide.png", "pics/gone.png"]})",
         {"Good", "B"}, "Add-on B: screenshot not found or not a PNG picture: "},
        {R"({"key": "B", "icon": "pics/a.png", "fileKey": "b", "screenshots": "pics/wide.png"})", {"Good", "B"},
         "Add-on B: \"screenshots\" is not a list; taken as empty"},
        {R"({"key": "B", "icon": "pics/a.png", "fileKey": "b", "screenshots": [3, "pics/wide.png"]})", {"Good", "B"},
         "Add-on B: a screenshot path is not text; skipped"},
        {R"({"key": "B", "icon": "pics/a.png", "fileKey": "b", "versions": ["1.20"]})", {"Good", "B"},
         "Add-on B: \"versions\" is not text; taken as empty"},
        {R"({"key": "B", "icon": "pics/a.png"})", {"Good", "B"}, "Add-on B has no file key"},
        {R"({"key": "B", "icon": "pics/a.png", "fileKey": 5})", {"Good", "B"},
         "Add-on B: \"fileKey\" is not text; taken as empty"},
    };
    const std::string good = R"({"key": "Good", "icon": "pics/a.png", "screenshots": ["pics/wide.png"], "fileKey": "g"})";
    for (const auto& c : cases) {
        log.Clear();
        // The good entry comes first, which is what lets the repeated key clash with it and makes
        // index 0 below refer to it.
        auto list = Parse(std::string("{\"addons\": [") + good + ", " + c.entry + "]}");
        EXPECT_EQ(Keys(list), c.keys) << c.entry;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.entry;
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // logged line begins with the expected text.
        EXPECT_EQ(log.Entries(LogLevel::Error)[0].message.rfind(c.message, 0), 0u)
            << c.entry << "\n got: " << log.Entries(LogLevel::Error)[0].message;
        EXPECT_EQ(list.Addons()[0]->Screenshots().size(), 1u);
    }
}

// A missing "versions" counts as known, as B shows, while a number or a list does not. Both C and
// an entry with no versions return an empty string, so VersionsKnown is what tells them apart.
TEST_F(ReaderFixture, VersionsThatAreNotTextAreMarkedUnknown) {
    auto list = Parse(R"({"addons": [{"key": "A", "versions": "1.20"}, {"key": "B"}, {"key": "C", "versions": 3},
                                      {"key": "D", "versions": ["1.20"]}]})");
    ASSERT_EQ(list.Addons().size(), 4u);
    const bool known[] = {true, true, false, false};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(list.Addons()[i]->VersionsKnown(), known[i]) << list.Addons()[i]->Key();
    EXPECT_EQ(list.Addons()[2]->Versions(), "");
}

TEST_F(ReaderFixture, AMissingScreenshotIsDroppedAndTheOthersKeepTheirOrder) {
    auto list = Parse(R"({"addons": [{"key": "B", "icon": "pics/gone.png", "fileKey": "b",
        "screenshots": ["pics/narrow.png", "pics/gone.png", "pics/wide.png"]}]})");
    ASSERT_EQ(list.Addons().size(), 1u);
    const AddonData& b = *list.Addons()[0];
    EXPECT_EQ(b.Icon(), nullptr);
    ASSERT_EQ(b.Screenshots().size(), 2u);
    EXPECT_EQ(b.Screenshots()[0]->GetRect().width, 300);
    EXPECT_EQ(b.Screenshots()[1]->GetRect().width, 1024);
    // One error for the icon and one for the screenshot: the same missing path is reported for
    // each use.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// The catalogue that ships with the application.
TEST_F(ReaderFixture, AMalformedChecksumIsReportedAndTheEntryInstallsUnchecked) {
    const std::string good(64, 'a');
    struct Case {
        // Kept as raw JSON, quotes included, so that null and 42 can be spliced in as something
        // other than strings.
        const char* value;  // JSON text
        std::string expected;
        int errors;
    };
    // A checksum is accepted only as 64 lowercase hexadecimal digits. The rejected strings each
    // miss one part of that: capital letters, a length of 3, and a final "g". Null means that no
    // checksum is given and logs nothing, whereas a malformed value logs one error; both leave
    // Sha256() empty.
    const std::vector<Case> cases = {
        {"\"" "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef" "\"",
         "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", 0},
        {"null", "", 0},
        {"\"" "0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef" "\"", "", 1},
        {"\"abc\"", "", 1},
        {"\"" "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdeg" "\"", "", 1},
        {"42", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        log.Clear();
        auto list = Parse(std::string(R"({"addons": [{"key": "Castle", "icon": "pics/a.png", "fileKey": "a.pkg", "sha256": )") +
                          c.value + "}]}");
        ASSERT_EQ(list.Addons().size(), 1u) << "the entry is kept";
        EXPECT_EQ(list.Addons()[0]->Sha256(), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    }
}

// Holds the shipped data to what the checks below require, including the unusual version texts, so
// editing the catalogue can fail this test without any change to the reader.
TEST(ShippedCatalogue, HoldsTheContentThePagesNeed) {
    Engine::LogCapture log;
    auto list = AddonDataListReader::Read(std::string(ADDON_SOURCE_DIR) + "/assets");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_GE(list.Addons().size(), 12u);

    int emptyVersions = 0, multiLine = 0, onlyLineBreaks = 0;
    std::set<std::string> fileKeys;
    for (const auto& addon : list.Addons()) {
        SCOPED_TRACE(addon->Key());
        ASSERT_TRUE(addon->Icon());
        EXPECT_GE(addon->Screenshots().size(), 2u);
        EXPECT_LE(addon->Screenshots().size(), 5u);
        int narrow = 0, wide = 0;
        // The conditional picks one of the two counters and the increment applies to that one. A
        // width of 448 is narrow and 449 is wide; each add-on needs exactly one narrow picture and
        // at least one wide.
        for (const auto& shot : addon->Screenshots()) (shot->GetRect().width < 449 ? narrow : wide)++;
        EXPECT_EQ(narrow, 1);
        EXPECT_GE(wide, 1);
        EXPECT_EQ(addon->FileKey().rfind("addons/", 0), 0u);
        // insert reports false in `second` when the value is already present, so two add-ons
        // sharing a package file fail here.
        EXPECT_TRUE(fileKeys.insert(addon->FileKey()).second);
        Scripts::FileLoaders::Sha256Digest digest;
        std::string file = TestSupport::ReadFile(std::string(ADDON_SOURCE_DIR) + "/assets/package/" + addon->FileKey());
        digest.OnBytes(file.data(), file.size());
        // The digest is computed from the package on disk, so changing a package means updating
        // its checksum in the catalogue too.
        EXPECT_EQ(addon->Sha256(), digest.HexDigest()) << "the content generator's checksum of the shipped file";
        const std::string& v = addon->Versions();
        // The empty check must come first, because find_first_not_of returns npos for an empty
        // string as well and would count it as line breaks only. "1.19\n1.20" reaches the last
        // branch, and a single version such as "1.20" is not counted at all.
        if (v.empty()) ++emptyVersions;
        else if (v.find_first_not_of('\n') == std::string::npos) ++onlyLineBreaks;
        else if (v.find('\n') != std::string::npos) ++multiLine;
    }
    EXPECT_GE(emptyVersions, 2);
    EXPECT_GE(multiLine, 2);
    EXPECT_EQ(onlyLineBreaks, 1);
}

TEST(ShippedCatalogue, EveryAddonHasANameAndADescriptionInEveryLocale) {
    TestSupport::TestWorld tw;
    Engine::LogCapture log;
    auto list = AddonDataListReader::Read(tw.world.Paths().assetsPath);
    auto& localization = tw.world.System<Engine::Localization>();
    // Stops the test if a locale was not found, since the loops below would otherwise pass over it
    // without a failure.
    ASSERT_EQ(localization.AvailableLocales().size(), 2u);
    for (const auto& locale : localization.AvailableLocales())
        for (const auto& addon : list.Addons())
            for (const char* suffix : {"Name", "Description"}) {
                // Table keys are the add-on key with the suffix joined on directly, for example
                // "CastleName" and "CastleDescription".
                std::string key = addon->Key() + suffix;
                std::string text = localization.GetString("AddonDataTable", key, locale.code);
                // A lookup that finds nothing is recognised by its placeholder text, which is not
                // empty, so the check for empty text below is needed separately.
                EXPECT_NE(text, Engine::Localization::MissingEntryText("AddonDataTable", key)) << locale.code;
                EXPECT_FALSE(text.empty()) << key << " " << locale.code;
            }
    // Covers reading the catalogue as well as the lookups, because the capture was set up before
    // both.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
