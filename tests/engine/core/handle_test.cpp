// Handles read as empty once their object is gone, also when a new object
// takes the place the old one had, and may be copied and dropped on any
// thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Handle;
using Engine::World;

class Marker : public Component {};

TEST(HandleTest, HandlesFollowTheirObjectsThroughDestructionAndTheObjectsMadeAfterIt) {
    // Each step makes or destroys objects; after each, every handle taken so
    // far reads as live exactly while its object lives. Objects made after a
    // destruction take the places of the dead ones.
    struct Step {
        int make;     // new objects, each with a component
        int destroy;  // of the live objects, from the oldest on
    };
    const std::vector<std::vector<Step>> cases = {
        {{3, 0}, {0, 1}, {1, 0}},
        {{4, 4}, {4, 0}, {0, 2}, {2, 0}},
        {{1, 1}, {1, 1}, {1, 1}, {1, 0}},
        {{600, 600}, {700, 0}, {0, 300}, {300, 300}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        World world;
        struct Taken {
            Handle<GameObject> object;
            Handle<Marker> component;
            GameObject* address;
            bool alive;
        };
        std::vector<Taken> taken;
        for (const Step& step : cases[c]) {
            int destroyed = 0;
            for (Taken& t : taken)
                if (t.alive && destroyed < step.destroy) {
                    world.Destroy(*t.address);
                    t.alive = false;
                    ++destroyed;
                }
            world.Tick();
            for (int i = 0; i < step.make; ++i) {
                GameObject& made = world.CreateObject("o");
                taken.push_back({made, made.AddComponent<Marker>(), &made, true});
            }
            for (size_t i = 0; i < taken.size(); ++i) {
                const Taken& t = taken[i];
                EXPECT_EQ(t.object.Get(), t.alive ? t.address : nullptr) << "case " << c << ", object " << i;
                EXPECT_EQ(static_cast<bool>(t.component), t.alive) << "case " << c << ", object " << i;
            }
        }
    }
}

TEST(HandleTest, CopiesMadeAndDroppedOnOtherThreadsWhileObjectsDieReadTheirDeathAfterwards) {
    World world;
    std::vector<Handle<GameObject>> handles;
    for (int i = 0; i < 200; ++i) handles.emplace_back(world.CreateObject("o"));
    for (int i = 0; i < 200; i += 2) world.Destroy(*handles[i]);
    // Threads copy and drop the handles while the main thread ends half of
    // the objects, then hand their last copies back.
    std::vector<std::vector<Handle<GameObject>>> returned(4);
    std::vector<std::thread> threads;
    for (auto& back : returned)
        threads.emplace_back([copies = handles, &back]() mutable {
            for (int round = 0; round < 200; ++round) {
                std::vector<Handle<GameObject>> again = copies;
                copies.swap(again);
            }
            back = std::move(copies);
        });
    world.Tick();
    for (auto& thread : threads) thread.join();
    for (auto& copies : returned) {
        ASSERT_EQ(copies.size(), handles.size());
        for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(copies[i].IsAlive(), i % 2 == 1) << i;
    }
}

TEST(HandleTest, ObjectsOfWorldsOnEndedThreadsLeaveTheirHandlesEmptyForGood) {
    // Worlds that live and end on their own threads; the places their
    // objects had are taken by the objects made next, on the main thread.
    std::vector<Handle<Marker>> fromThreads;
    for (int t = 0; t < 3; ++t) {
        std::thread([&] {
            World world;
            for (int i = 0; i < 700; ++i) fromThreads.emplace_back(world.CreateObject("o").AddComponent<Marker>());
            EXPECT_TRUE(fromThreads.back().IsAlive());
        }).join();
    }
    World world;
    std::vector<Handle<Marker>> fresh;
    for (int i = 0; i < 3000; ++i) fresh.emplace_back(world.CreateObject("o").AddComponent<Marker>());
    int deadFromThreads = 0;
    for (auto& h : fromThreads) deadFromThreads += h.IsAlive() ? 0 : 1;
    int liveFresh = 0;
    for (auto& h : fresh) liveFresh += h.IsAlive() ? 1 : 0;
    EXPECT_EQ(deadFromThreads, 2100);
    EXPECT_EQ(liveFresh, 3000);
}

}  // namespace
