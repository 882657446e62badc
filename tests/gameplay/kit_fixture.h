/*
 * Gives gameplay tests a world that advances by a fixed step, with helpers to place objects and
 * read the captured log. TakeInfo empties the log after reading, while Kinds leaves it as it is.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "tests/support/test_world.h"

// A small scene on the virtual clock with the log captured.
class KitTest : public ::testing::Test {
protected:
    explicit KitTest(double step = 1.0 / 60.0) : test(step) {}

    Engine::GameObject& Object(const std::string& name, Engine::Vector3 position = {}) {
        Engine::GameObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    // Info lines written since the last call.
    std::vector<std::string> TakeInfo() {
        std::vector<std::string> lines;
        for (auto& e : log.Entries(Engine::LogLevel::Info)) lines.push_back(e.message);
        log.Clear();
        return lines;
    }
    std::vector<std::string> Kinds(Engine::LogLevel level) {
        std::vector<std::string> kinds;
        for (auto& e : log.Entries(level)) kinds.push_back(e.kind + ": " + e.message);
        return kinds;
    }
    double Now() { return world.GetClock().GameTime(); }

    // Members are initialised in this order: the capture is in place before the world is built,
    // and the world exists before the reference to it is bound.
    Engine::LogCapture log;
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
};

using Lines = std::vector<std::string>;
