// Copies checked against the catalogue's SHA-256.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/log.h"
#include "install/loaders/existing_copy_digests.h"
#include "install/loaders/file_loader.h"
#include "install/loaders/sha256_digest.h"
#include "platform/analytics_capture.h"
#include "tests/install/loaders/loader_fixture.h"

namespace {

using namespace LoaderTests;
using Engine::LogCapture;
using Engine::LogLevel;
using Platform::AnalyticsCapture;
using Platform::AnalyticsRecord;
using Scripts::FileLoaders::ExistingCopyDigests;
using Scripts::FileLoaders::FileLoader;
using Scripts::FileLoaders::LoadResult;
using Scripts::FileLoaders::Sha256Digest;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Feeds the text in pieces of the given size, the last one shorter if need be. Empty text feeds
// nothing, so the digest is that of no input at all.
std::string Sha256Of(const std::string& text, size_t piece = 1 << 20) {
    Sha256Digest digest;
    for (size_t at = 0; at < text.size(); at += piece) digest.OnBytes(text.data() + at, std::min(piece, text.size() - at));
    return digest.HexDigest();
}

TEST(Sha256DigestTest, KnownDigestsWhateverThePieces) {
    EXPECT_EQ(Sha256Of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string long_ = Contents(3 * MIB + 17);
    // Seven does not divide the 64-byte block of SHA-256, so pieces straddle block edges and bytes
    // have to be carried over from one call to the next.
    EXPECT_EQ(Sha256Of(long_, 7), Sha256Of(long_));
}

class ChecksumTest : public LoaderFixture {
protected:
    // The digest cache is static and outlives a loader, so it is cleared on both sides of each
    // test.
    void SetUp() override { ExistingCopyDigests::Clear(); }
    void TearDown() override { ExistingCopyDigests::Clear(); }
    LoadResult LoadToEnd(FileLoader& loader) {
        auto task = loader.Load({});
        RunUntilDone(task);
        return task.Result();
    }
    std::string Copy() { return DataPath() + "/castle.addonpkg"; }

    const std::string contents = Contents(20 * MIB);  // several chunks: hashed across frames
    AnalyticsCapture analytics;
    LogCapture log;
};

TEST_F(ChecksumTest, AFreshCopyIsHashedOnTheTransfersThreadWhileItIsWritten) {
    PackageFile("castle.addonpkg", contents);
    FileLoader right("castle.addonpkg");
    right.SetExpectedSha256(Sha256Of(contents));
    EXPECT_EQ(LoadToEnd(right), LoadResult::Success);
    EXPECT_EQ(ReadFile(Copy()), contents);
    EXPECT_EQ(log.Entries().size(), 0u);

    // Without the removal the second loader would find an existing copy and take the path that
    // checks it, not the one that makes a fresh copy.
    std::filesystem::remove(Copy());
    FileLoader wrong("castle.addonpkg");
    wrong.SetExpectedSha256(Sha256Of("something else"));
    EXPECT_EQ(LoadToEnd(wrong), LoadResult::InternalError);
    EXPECT_TRUE(FilesUnder(DataPath()).empty()) << "neither the copy nor its temporary file";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count("The copy of castle.addonpkg does not match its checksum."), 1);
    EXPECT_EQ(analytics.Count(AnalyticsRecord::Type::Error), 1);
    // The one error record is also the only record, so a failed check is reported once.
    EXPECT_EQ(analytics.Count(), 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(ChecksumTest, AnExistingCopyIsHashedOffTheMainThreadAndAWrongOneReplacedOnlyByAVerifiedCopy) {
    struct Case {
        const char* name;
        std::string existing;
        std::string package;
        LoadResult result;
        std::string afterwards;
    };
    // Same length with only the last byte replaced, so comparing sizes would miss it and the hash
    // has to cover the whole file.
    const std::string corrupted = contents.substr(0, contents.size() - 1) + "!";
    // In the first row the package itself is wrong, so success proves that it was not used. In the
    // last, the replacement fails its own check and the old bytes stay, bad as they are.
    const std::vector<Case> cases = {
        {"a matching copy is reused", contents, "not read", LoadResult::Success, contents},
        {"a corrupted copy is replaced", corrupted, contents, LoadResult::Success, contents},
        {"a failed replacement keeps the old copy", corrupted, "also wrong", LoadResult::InternalError, corrupted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows write to the same path, and a digest kept from one row must not answer for the
        // next.
        ExistingCopyDigests::Clear();
        std::filesystem::remove_all(DataPath());
        WriteFile(Copy(), c.existing);
        PackageFile("castle.addonpkg", c.package);
        FileLoader loader("castle.addonpkg");
        loader.SetExpectedSha256(Sha256Of(contents));
        auto task = loader.Load({});
        EXPECT_FALSE(task.IsCompleted()) << "the check runs off the main thread, across frames";
        RunUntilDone(task);
        EXPECT_EQ(task.Result(), c.result);
        EXPECT_EQ(ReadFile(Copy()), c.afterwards);
        EXPECT_EQ(FilesUnder(DataPath()), (std::vector<std::string>{"castle.addonpkg"}));
    }
}

TEST_F(ChecksumTest, CancellingDuringTheCheckOfAnExistingCopyIsCancelAndKeepsIt) {
    WriteFile(Copy(), contents);
    PackageFile("castle.addonpkg", contents);
    FileLoader loader("castle.addonpkg");
    // Neither the existing copy nor the package has this digest, so a load that ran on would end
    // in a mismatch; the Cancel result shows that it stopped first.
    loader.SetExpectedSha256(Sha256Of("other"));
    Engine::CancellationTokenSource source;
    auto task = loader.Load(source.Token());
    test.world.Tick();
    ASSERT_FALSE(task.IsCompleted());
    source.Cancel();
    RunUntilDone(task);
    EXPECT_EQ(task.Result(), LoadResult::Cancel);
    // Compared inside EXPECT_TRUE, so a failure does not print two 20 MIB strings.
    EXPECT_TRUE(ReadFile(Copy()) == contents);
    EXPECT_EQ(FilesUnder(DataPath()), (std::vector<std::string>{"castle.addonpkg"}));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(ChecksumTest, TheDigestOfAnUnchangedCopyIsReadOnce) {
    WriteFile(Copy(), contents);
    // No package is written yet, so the first two loads have just the existing copy to work with.
    FileLoader loader("castle.addonpkg");
    loader.SetExpectedSha256(Sha256Of(contents));
    EXPECT_EQ(LoadToEnd(loader), LoadResult::Success);
    // No frame runs between this call and the check, so the answer has to come from the kept
    // digest.
    auto again = loader.Load({});
    EXPECT_TRUE(again.IsCompleted()) << "cached for this file state";
    EXPECT_EQ(again.Result(), LoadResult::Success);

    // Another state of the file is read again (and here found wrong).
    WriteFile(Copy(), "changed");
    PackageFile("castle.addonpkg", contents);
    auto changed = loader.Load({});
    EXPECT_FALSE(changed.IsCompleted());
    RunUntilDone(changed);
    EXPECT_EQ(changed.Result(), LoadResult::Success);
    EXPECT_EQ(ReadFile(Copy()), contents);
}

}  // namespace
