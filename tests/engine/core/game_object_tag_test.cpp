// An object's tag reads "Untagged" until one is set, and any tag set reads
// back as it was written, "Untagged" and the empty tag included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

TEST(GameObjectTagTest, TagsReadBackAsSetFromUntagged) {
    const std::vector<std::vector<std::string>> sequences = {
        {},
        {"Enemy"},
        {"Enemy", "Untagged"},
        {"Untagged", "Player"},
        {"", "Enemy", ""},
        {"Enemy", "Player", "A tag longer than the short-string buffer"},
    };
    Engine::World world;
    for (const auto& sequence : sequences) {
        Engine::GameObject& object = world.CreateObject("Tagged");
        Engine::GameObject& untouched = world.CreateObject("Plain");
        EXPECT_EQ(object.Tag(), "Untagged");
        for (const std::string& tag : sequence) {
            object.SetTag(tag);
            EXPECT_EQ(object.Tag(), tag);
        }
        EXPECT_EQ(untouched.Tag(), "Untagged");
    }
}

}  // namespace
