/*
 * Exercises signals through the parts their users meet: an owner emits, a Sink lets others connect
 * handlers, and a Connection keeps a handler connected until it is disconnected or destroyed. The
 * first tests cover the order of handlers, changes made in the middle of an emission and errors
 * thrown by handlers. The next ones bind connections to the life of a component in a World. The
 * last group emits, connects and disconnects from several threads at once.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"

using namespace Engine;

namespace {

// A Connection ends its handler when it goes, so two copies would end the same one twice. The
// nothrow moves let a std::vector of connections grow without the risk of failing halfway.
static_assert(!std::is_copy_constructible_v<Connection> && !std::is_copy_assignable_v<Connection>);
static_assert(std::is_nothrow_move_constructible_v<Connection> && std::is_nothrow_move_assignable_v<Connection>);

// A signal's owner as features write them: the signal private, a sink out.
class Clicker {
public:
    explicit Clicker(HandlerErrors errors = HandlerErrors::Propagate) : _clicked(errors) {}
    // Each call makes a new Sink from the private signal. The tests connect through such
    // temporaries, so a connection must not depend on the Sink it was made with.
    Sink<int> Clicked() { return _clicked; }
    void Click(int value) { _clicked.Emit(value); }

private:
    Signal<int> _clicked;
};

TEST(SignalTest, HandlersRunInTheOrderTheyWereConnectedAndThoseConnectedMeanwhileFromTheNextEmission) {
    Clicker clicker;
    std::vector<std::string> calls;
    // Keeps the connections for the whole test; a returned Connection that is dropped would
    // disconnect its handler at once.
    std::vector<Connection> connections;
    connections.push_back(clicker.Clicked().Connect([&](int v) { calls.push_back("a" + std::to_string(v)); }));
    connections.push_back(clicker.Clicked().Connect([&](int v) {
        calls.push_back("b" + std::to_string(v));
        // Only the value 1 connects the late handler, so the second emission adds no other. The
        // push can make the vector grow and move the connection of the very handler that is
        // running, and that move must not end it.
        if (v == 1)
            connections.push_back(
                clicker.Clicked().Connect([&](int w) { calls.push_back("late" + std::to_string(w)); }));
    }));
    connections.push_back(clicker.Clicked().Connect([&](int v) { calls.push_back("c" + std::to_string(v)); }));

    clicker.Click(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1"}));
    calls.clear();
    clicker.Click(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2", "c2", "late2"}));
}

// Three handlers; during the first emission handler `by` disconnects handler
// `target` (itself, one that has run, or one still to come).
TEST(SignalTest, AHandlerDisconnectsItselfOrOthersDuringAnEmission) {
    struct Case {
        int by;
        int target;
        const char* first;   // handlers run by the first emission
        const char* second;  // and by the next
    };
    const Case cases[] = {
        {1, 1, "012", "02"},  // itself
        {1, 2, "01", "01"},   // one still to come: it does not run any more
        {2, 0, "012", "12"},  // one that has run already
        {0, 0, "012", "12"},  // the first, itself
    };
    for (const Case& c : cases) {
        Signal<> signal;
        Sink<> sink(signal);
        std::string ran;
        Connection connections[3];
        for (int i = 0; i < 3; ++i)
            connections[i] = sink.Connect([&, i] {
                // Each handler notes its index before it disconnects anything, so one that ends
                // itself still shows up in the first emission.
                ran += static_cast<char>('0' + i);
                if (i == c.by) connections[c.target].Disconnect();
            });
        signal.Emit();
        EXPECT_EQ(ran, c.first) << c.by << " disconnects " << c.target;
        ran.clear();
        // Where handler `by` is still connected, it disconnects the same target a second time
        // here, and that must change nothing.
        signal.Emit();
        EXPECT_EQ(ran, c.second) << c.by << " disconnects " << c.target;
        EXPECT_FALSE(connections[c.target].IsConnected());
        EXPECT_EQ(sink.Count(), 2u);
    }
}

TEST(SignalTest, ADisconnectedHandlerIsNotRunByAnEmissionNestedInIt) {
    Signal<int> signal;
    std::vector<int> depths;
    // Declared ahead of the handler so that the lambda can refer to it; it is assigned before the
    // first Emit, so the handler finds a live connection.
    Connection self;
    self = Sink<int>(signal).Connect([&](int depth) {
        depths.push_back(depth);
        self.Disconnect();
        // The nested emission comes after Disconnect, while the outer call of this handler is
        // still running. If it reached the handler again, depths would be {0, 1}; the test on
        // depth keeps such a failure from recursing without end.
        if (depth == 0) signal.Emit(1);
    });
    signal.Emit(0);
    EXPECT_EQ(depths, (std::vector<int>{0}));
}

TEST(SignalTest, AConnectionEndsWhenItGoesAndMovesWithoutEnding) {
    Clicker clicker;
    int calls = 0;
    // The optional lets the test end the connection at a point of its choosing, with reset().
    std::optional<Connection> kept;
    {
        Connection connection = clicker.Clicked().Connect([&](int) { ++calls; });
        kept.emplace(std::move(connection));
        EXPECT_FALSE(connection.IsConnected()) << "moved from";
    }
    clicker.Click(1);
    EXPECT_EQ(calls, 1) << "the moved-from connection went without disconnecting";

    Connection other = clicker.Clicked().Connect([&](int) { calls += 10; });
    *kept = std::move(other);  // the handler it held goes, the other one moves in
    // calls stands at 1. The replaced handler would add 1 and the new one adds 10, so 11 means
    // that only the new one ran.
    clicker.Click(1);
    EXPECT_EQ(calls, 11);

    kept.reset();
    clicker.Click(1);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(clicker.Clicked().Count(), 0u);
}

TEST(SignalTest, AConnectionThatOutlivesItsSignalDoesNothing) {
    Connection connection;
    {
        Clicker clicker;
        connection = clicker.Clicked().Connect([](int) {});
        EXPECT_TRUE(connection.IsConnected());
    }
    EXPECT_FALSE(connection.IsConnected());
    // The signal is already gone, so this call has to return without reaching for it.
    connection.Disconnect();
}

TEST(SignalTest, AHandlerMayDestroyTheSignalItRunsFor) {
    auto clicker = std::make_unique<Clicker>();
    std::vector<Connection> connections;
    int after = 0;
    // Destroys the signal while its own Emit is still on the stack, so Emit has to finish without
    // the signal object.
    connections.push_back(clicker->Clicked().Connect([&](int) { clicker.reset(); }));
    connections.push_back(clicker->Clicked().Connect([&](int) { ++after; }));
    clicker->Click(1);
    EXPECT_FALSE(clicker);
    EXPECT_EQ(after, 0) << "a destroyed signal's handlers are disconnected";
}

TEST(SignalTest, AnErrorInAHandlerReachesTheEmitterOrIsLoggedAsTheOwnerChose) {
    struct Case {
        HandlerErrors errors;
        bool thrown;
        int laterRuns;
        int logged;
    };
    for (Case c : {Case{HandlerErrors::Propagate, true, 0, 0}, Case{HandlerErrors::LogAndContinue, false, 1, 1}}) {
        LogCapture log;
        Clicker clicker(c.errors);
        int later = 0;
        auto failing = clicker.Clicked().Connect([](int) { throw InvalidOperationException("broken handler"); });
        // Connected after the failing handler, so it runs only if the emission goes on past the
        // error.
        auto counting = clicker.Clicked().Connect([&](int) { ++later; });
        bool thrown = false;
        try {
            clicker.Click(1);
        } catch (const InvalidOperationException&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, c.thrown);
        EXPECT_EQ(later, c.laterRuns);
        EXPECT_EQ(log.Count(LogLevel::Exception), c.logged);
        // The signal is whole afterwards: the next emission runs both again.
        later = 0;
        if (c.thrown)
            EXPECT_THROW(clicker.Click(2), InvalidOperationException);
        else
            clicker.Click(2);
        // The failing handler is still connected. Under Propagate it stops this emission before
        // the counter as well, so later stays 0; under LogAndContinue the counter runs and later
        // is 1.
        EXPECT_EQ(later, c.laterRuns);
    }
}

// A component whose handler reads its own state: run on a destroyed one, it
// reads freed memory (which ASan reports).
class Listener : public Component {
public:
    std::vector<int> heard;
};

TEST(SignalTest, AConnectionBoundToAnOwnerEndsWhenTheOwnerIsDestroyed) {
    World world;
    Clicker clicker;
    // Covers both ways to name the owner: a Handle and a plain reference to the component.
    for (bool byHandle : {false, true}) {
        GameObject& object = world.CreateObject("Listener");
        Listener& listener = object.AddComponent<Listener>();
        // The handlers use this pointer without a check; only the end of the connection together
        // with its owner keeps them from using it too late.
        Listener* raw = &listener;
        if (byHandle)
            clicker.Clicked().Connect(Handle<Listener>(listener), [raw](int v) { raw->heard.push_back(v); });
        else
            clicker.Clicked().Connect(listener, [raw](int v) { raw->heard.push_back(v); });
        clicker.Click(1);
        EXPECT_EQ(listener.heard, (std::vector<int>{1}));
        EXPECT_EQ(clicker.Clicked().Count(), 1u);

        world.Destroy(object);
        // Destroy only marks the object; the tick carries the destruction out, and the connection
        // ends with it.
        world.Tick();
        EXPECT_EQ(clicker.Clicked().Count(), 0u) << (byHandle ? "handle" : "component");
        clicker.Click(2);
    }
}

TEST(SignalTest, AnOwnerAlreadyDestroyedConnectsNothing) {
    World world;
    Clicker clicker;
    GameObject& object = world.CreateObject("Listener");
    // The handle is taken while the component is alive and turns false after the tick, so Connect
    // gets an owner that existed once.
    Handle<Listener> listener(object.AddComponent<Listener>());
    world.Destroy(object);
    world.Tick();
    ASSERT_FALSE(listener);
    clicker.Clicked().Connect(listener, [](int) { ADD_FAILURE() << "ran for a destroyed owner"; });
    EXPECT_EQ(clicker.Clicked().Count(), 0u);
    clicker.Click(1);
}

TEST(SignalTest, AnOwnerOfManyShortLivedSignalsDoesNotKeepTheirEndedConnections) {
    World world;
    Listener& listener = world.CreateObject("Listener").AddComponent<Listener>();
    // Each Clicker goes at the end of its round, which ends its connection, while the listener
    // lives on and could gather 1000 dead entries.
    for (int i = 0; i < 1000; ++i) {
        Clicker clicker;
        clicker.Clicked().Connect(listener, [](int) {});
    }
    auto* connections = listener.FindAttachment<ComponentConnections>();
    ASSERT_TRUE(connections);
    // Ended entries may stay for a while before they are dropped, so the limit is a small number
    // and not 0.
    EXPECT_LE(connections->Count(), 16u);
}

TEST(SignalThreadTest, DisconnectingFromAnotherThreadWaitsForARunningHandler) {
    Clicker clicker;
    std::atomic<bool> entered{false}, finished{false};
    // The sleep between the two flags holds the handler open for 50 ms, so a Disconnect that did
    // not wait would return while finished is still false.
    Connection connection = clicker.Clicked().Connect([&](int) {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    std::thread emitter([&] { clicker.Click(1); });
    while (!entered) std::this_thread::yield();
    // The loop above has waited for entered. Without it, Disconnect could come before the
    // emission, and the handler would not run at all.
    connection.Disconnect();
    EXPECT_TRUE(finished) << "Disconnect returned while the handler still ran";
    emitter.join();
}

TEST(SignalThreadTest, AHandlerOnAnotherThreadDisconnectsItselfWithoutWaiting) {
    Clicker clicker;
    std::atomic<int> runs{0};
    // Assigned before the emitter thread starts, so the handler on that thread sees the finished
    // assignment.
    Connection connection;
    connection = clicker.Clicked().Connect([&](int) {
        ++runs;
        connection.Disconnect();  // would wait for itself for ever
    });
    std::thread emitter([&] {
        clicker.Click(1);
        clicker.Click(2);
    });
    emitter.join();
    EXPECT_EQ(runs, 1);
}

TEST(SignalThreadTest, ConcurrentEmissionsAndConnectionsRunEveryConnectedHandlerOnce) {
    Clicker clicker;
    std::atomic<int> runs{0};
    std::vector<Connection> connections;
    // These four are connected before any thread starts and stay until all have joined, so each
    // emission must run every one of them.
    for (int i = 0; i < 4; ++i) connections.push_back(clicker.Clicked().Connect([&](int) { ++runs; }));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                clicker.Click(i);
                // Ends at the close of each round, so handlers come and go while other threads
                // emit. Its handler counts nothing and leaves the total alone.
                Connection passing = clicker.Clicked().Connect([](int) {});
            }
        });
    for (auto& thread : threads) thread.join();
    // 4 handlers, 4 threads and 100 emissions from each give 1600 runs.
    EXPECT_EQ(runs, 4 * 4 * 100);
    connections.clear();
    // Zero here also shows that the 400 passing connections have all ended.
    EXPECT_EQ(clicker.Clicked().Count(), 0u);
}

}  // namespace
