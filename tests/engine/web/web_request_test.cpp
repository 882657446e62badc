/*
 * Checks WebRequest on local files, where the copy reports HTTP-like codes. On the virtual clock
 * the transfer moves by one chunk per frame, so tests can count frames exactly; on the real clock
 * the worker runs by itself. The usual order is to attach the target file, send, tick until done
 * and then read the results. Further tests cover aborting, injected file errors, and the joining
 * of workers when a request or the whole world is destroyed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/files/file_error.h"
#include "engine/files/file_faults.h"
#include "engine/web/web_request.h"
#include "engine/web/web_request_system.h"
#include "tests/support/test_world.h"

using namespace Engine;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

constexpr int64_t MIB = 1 << 20;

// A chunk is no multiple of the 19-byte period, so a chunk copied to the wrong place shows up in
// the comparison.
std::string Contents(int64_t size) {
    std::string contents(static_cast<size_t>(size), '\0');
    for (int64_t i = 0; i < size; ++i) contents[static_cast<size_t>(i)] = static_cast<char>('a' + i % 19);
    return contents;
}

class WebRequestTest : public ::testing::Test {
protected:
    // Writes to the same path on each call, so a later source replaces the earlier one.
    std::string Source(const std::string& contents) {
        std::string path = world.dataDir / "source.bin";
        WriteFile(path, contents);
        return path;
    }
    std::string Target() const { return world.dataDir / "target.bin"; }

    TestSupport::TestWorld world;
};

}  // namespace

TEST_F(WebRequestTest, VirtualClockMovesOneChunkPerFrame) {
    std::string contents = Contents(20 * MIB);
    auto request = WebRequest::Get(Source(contents));
    request->SetDownloadHandlerFile(Target(), true);
    request->SendWebRequest();

    // The first chunk is moved by the first poll, then one per frame.
    EXPECT_FALSE(request->IsDone());
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 8.0f / 20.0f);
    // The code stays 0 while the request runs; it becomes 200 only when the copy is complete.
    EXPECT_EQ(request->ResponseCode(), 0);
    world.world.Tick();
    EXPECT_FALSE(request->IsDone());
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 16.0f / 20.0f);
    world.world.Tick();
    // The third poll moves the remaining 4 MiB and ends the request at once, without a further
    // frame to notice the end of the file.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(request->DownloadHandlerError(), nullptr);
    EXPECT_EQ(ReadFile(Target()), contents);
}

TEST_F(WebRequestTest, ASourceOfExactlyOneChunkEndsInItsFirstPoll) {
    // The chunk is full here, so its size alone does not reveal that the source is used up. The
    // request must still end without a Tick.
    auto request = WebRequest::Get(Source(Contents(WebRequest::CHUNK_BYTES)));
    request->SetDownloadHandlerFile(Target(), true);
    request->SendWebRequest();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 200);
}

TEST_F(WebRequestTest, AddressFormsAndMissingSources) {
    std::string source = Source("payload");
    struct Case {
        std::string url;
        int64_t code;
        bool errorText;
    };
    const Case cases[] = {
        {source, 200, false},
        {"file://" + source, 200, false},
        {"file://localhost" + source, 200, false},
        {world.dataDir / "missing.bin", 404, true},
        {"file://" + (world.dataDir / "missing.bin"), 404, true},
        {world.dataDir.Path().string(), 403, true},  // a folder, not a file
        {"ftp://127.0.0.1/file.bin", 0, true},  // only http and https go to the network
    };
    for (const Case& c : cases) {
        // Removes the previous case's copy, so that "payload" found below was written by this
        // case.
        std::filesystem::remove(Target());
        auto request = WebRequest::Get(c.url);
        request->SetDownloadHandlerFile(Target(), true);
        request->SendWebRequest();
        for (int i = 0; i < 3 && !request->IsDone(); ++i) world.world.Tick();
        ASSERT_TRUE(request->IsDone()) << c.url;
        EXPECT_EQ(request->ResponseCode(), c.code) << c.url;
        EXPECT_EQ(!request->Error().empty(), c.errorText) << c.url << ": " << request->Error();
        if (c.code == 200) { EXPECT_EQ(ReadFile(Target()), "payload"); }
    }
}

TEST_F(WebRequestTest, AbortEndsTheRequestAndDeletesTheFileWhenAsked) {
    for (bool removeOnAbort : {true, false}) {
        std::filesystem::remove(Target());
        // 20 MiB take three polls, so the request is certain to be running when it is aborted
        // after the first.
        auto request = WebRequest::Get(Source(Contents(20 * MIB)));
        request->SetDownloadHandlerFile(Target(), removeOnAbort);
        request->SendWebRequest();
        EXPECT_FALSE(request->IsDone());
        request->Abort();
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_EQ(request->Error(), "Request aborted");
        // With the flag the partial file is deleted; without it the file stays on disk,
        // incomplete.
        EXPECT_EQ(std::filesystem::exists(Target()), !removeOnAbort);
        request->Abort();  // once done, nothing more happens
        EXPECT_EQ(request->Error(), "Request aborted");
    }
}

TEST_F(WebRequestTest, AbortAfterCompletionKeepsTheResult) {
    auto request = WebRequest::Get(Source("small"));
    request->SetDownloadHandlerFile(Target(), true);
    request->SendWebRequest();
    ASSERT_TRUE(request->IsDone());
    // The target was attached with deletion on abort, yet a finished file must survive: Abort has
    // no effect on a request that is done.
    request->Abort();
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(ReadFile(Target()), "small");
}

TEST_F(WebRequestTest, AFullDeviceDuringTheTransferIsAHandlerError) {
    auto request = WebRequest::Get(Source(Contents(20 * MIB)));
    request->SetDownloadHandlerFile(Target(), true);
    {
        // The target is already open at this point, so the error arises in the transfer and has to
        // be reported through the request instead of being thrown at the caller.
        ScopedFileFault fault(FileOperation::Write, ENOSPC, 3);
        request->SendWebRequest();
        for (int i = 0; i < 4 && !request->IsDone(); ++i) world.world.Tick();
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("Disk full."), std::string::npos) << request->Error();
    ASSERT_NE(request->DownloadHandlerError(), nullptr);
    EXPECT_THROW(std::rethrow_exception(request->DownloadHandlerError()), IOException);
}

TEST_F(WebRequestTest, AFailedReadIsAReceiveError) {
    auto request = WebRequest::Get(Source(Contents(2 * MIB)));
    request->SetDownloadHandlerFile(Target(), true);
    {
        ScopedFileFault fault(FileOperation::Read, EIO, 1);
        request->SendWebRequest();
        // 2 MiB fit in one chunk, so the failing read falls in the first poll and no Tick is
        // needed.
        ASSERT_TRUE(request->IsDone());
    }
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("Failed to receive data"), std::string::npos) << request->Error();
    // The source failed, not the target, so there is no handler error to pass on.
    EXPECT_EQ(request->DownloadHandlerError(), nullptr);
}

TEST_F(WebRequestTest, HandlerFileErrorsAreRaisedWhenAttached) {
    auto request = WebRequest::Get(Source("x"));
    // The target is opened when it is attached, so a bad path throws here and not later on the
    // worker. A missing folder, a folder used as the file and a full device each raise their own
    // exception type.
    EXPECT_THROW(request->SetDownloadHandlerFile(world.dataDir / "no/folder/t", true), FileNotFoundException);
    EXPECT_THROW(request->SetDownloadHandlerFile(world.dataDir.Path().string(), true), UnauthorizedAccessException);
    {
        ScopedFileFault fault(FileOperation::OpenWrite, ENOSPC);
        EXPECT_THROW(request->SetDownloadHandlerFile(Target(), true), IOException);
    }
    // None of the failed attempts above may leave a half-attached handler behind, so sending is
    // refused.
    EXPECT_THROW(request->SendWebRequest(), InvalidOperationException);  // no handler attached
}

TEST_F(WebRequestTest, RealClockRunsFreeWithoutFrames) {
    // Set before sending. On the virtual clock these 40 MiB would need five polls, whereas here
    // nothing ticks the world.
    world.world.GetClock().SetReal();
    std::string contents = Contents(40 * MIB);
    auto request = WebRequest::Get(Source(contents));
    request->SetDownloadHandlerFile(Target(), true);
    request->SendWebRequest();
    // The limit turns a worker that never finishes into a failed test instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(ReadFile(Target()), contents);
}

// No worker outlives its world: destroying the world aborts and joins them.
TEST(WebRequestThreadTest, WorldDestructionJoinsRunningWorkers) {
    TestSupport::TempDir dir;
    WriteFile(dir / "source", Contents(30 * MIB));
    // Declared outside the block so that the requests outlive the world that ran them; their
    // results and Dispose must still work afterwards.
    std::unique_ptr<WebRequest> requests[3];
    {
        auto world = std::make_unique<World>();
        for (int i = 0; i < 3; ++i) {
            requests[i] = WebRequest::Get(dir / "source");
            requests[i]->SetDownloadHandlerFile(dir / ("target" + std::to_string(i)), true);
            requests[i]->SendWebRequest();
        }
        EXPECT_EQ(world->System<WebRequestSystem>().RunningCount(), 3u);
        world.reset();
    }
    for (auto& request : requests) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), "Request aborted");
        request->Dispose();
        request->Dispose();  // idempotent
    }
    // Joining alone is not enough: the aborted workers must also have removed their partial
    // targets.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::filesystem::exists(dir / ("target" + std::to_string(i))));
}

TEST(WebRequestThreadTest, ReleasingARunningRequestJoinsItsWorker) {
    TestSupport::TestWorld world;
    // On the real clock the worker copies without ticks, so the request is released in the middle
    // of its work.
    world.world.GetClock().SetReal();
    WriteFile(world.dataDir / "source", Contents(30 * MIB));
    for (int i = 0; i < 5; ++i) {
        auto request = WebRequest::Get(world.dataDir / "source");
        request->SetDownloadHandlerFile(world.dataDir / "target", true);
        request->SendWebRequest();
        request.reset();  // destructor releases while the worker copies
        // The check comes right after the reset, so the destructor must have waited for the worker
        // and deleted the file before returning. The next round reuses the same target path.
        EXPECT_FALSE(std::filesystem::exists(world.dataDir / "target"));
    }
    EXPECT_EQ(world.world.System<WebRequestSystem>().RunningCount(), 0u);
}
