/*
 * Copies local files through WebRequest with an observer attached and checks what the worker
 * thread shows it. The observer must receive the same bytes in the same order as the target file,
 * and a failing read or write must still be reported on the right side. The observer is attached
 * before sending and read after the request has ended.
 */
#include "engine/web/web_request_body_observer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "engine/files/file_error.h"
#include "engine/files/file_faults.h"
#include "engine/web/web_request.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

constexpr int64_t MIB = 1 << 20;

// Keeps what the worker shows it.
class Recorder : public WebRequestBodyObserver {
public:
    void OnRestart() override { seen.clear(); }
    void OnBytes(const char* data, size_t size) override { seen.append(data, size); }
    std::string seen;
};

// The period of 29 does not divide the chunk size, so chunks that were swapped or repeated would
// not compare equal.
std::string Contents(int64_t size) {
    std::string contents(static_cast<size_t>(size), '\0');
    for (int64_t i = 0; i < size; ++i) contents[static_cast<size_t>(i)] = static_cast<char>('a' + i % 29);
    return contents;
}

TEST(WebRequestBodyObserverTest, TheWorkerThreadShowsEveryPieceInOrderAsItIsWritten) {
    TestSupport::TestWorld world;
    // The pieces are 8 MiB, 8 MiB and 4 MiB + 5 bytes, so the last one is neither full nor a round
    // size.
    const std::string contents = Contents(20 * MIB + 5);  // three chunks on the virtual clock
    TestSupport::WriteFile(world.dataDir / "source.bin", contents);
    auto recorder = std::make_shared<Recorder>();
    auto request = WebRequest::Get(world.dataDir / "source.bin");
    request->SetDownloadHandlerFile(world.dataDir / "target.bin", true);
    request->SetBodyObserver(recorder);
    request->SendWebRequest();
    for (int i = 0; i < 5 && !request->IsDone(); ++i) world.world.Tick();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(recorder->seen.size(), contents.size());
    EXPECT_TRUE(recorder->seen == contents);
    EXPECT_TRUE(TestSupport::ReadFile(world.dataDir / "target.bin") == contents);
    EXPECT_THROW(request->SetBodyObserver(recorder), InvalidOperationException) << "too late once sent";
}

TEST(WebRequestBodyObserverTest, FailuresKeepTheirSideWithAnObserver) {
    struct Case {
        const char* name;
        FileOperation operation;
        int errorNumber;
        const char* errorText;
        // True when the failure lies with the target file and is kept as an exception; a failure
        // of the source leaves just the error text.
        bool handlerError;
    };
    const Case cases[] = {
        {"a full device", FileOperation::Write, ENOSPC, "Disk full.", true},
        {"a failed read", FileOperation::Read, EIO, "Failed to receive data", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TestWorld world;
        TestSupport::WriteFile(world.dataDir / "source.bin", Contents(3 * MIB));
        auto request = WebRequest::Get(world.dataDir / "source.bin");
        request->SetDownloadHandlerFile(world.dataDir / "target.bin", true);
        request->SetBodyObserver(std::make_shared<Recorder>());
        {
            // Created after the source is written and the target attached, so the fault meets the
            // transfer itself and not its preparation.
            ScopedFileFault fault(c.operation, c.errorNumber, 1);
            request->SendWebRequest();
            for (int i = 0; i < 4 && !request->IsDone(); ++i) world.world.Tick();
        }
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_NE(request->Error().find(c.errorText), std::string::npos) << request->Error();
        // Compares in both directions: a write error must leave an exception, and a read error
        // must not.
        EXPECT_EQ(request->DownloadHandlerError() != nullptr, c.handlerError);
    }
}

}  // namespace
