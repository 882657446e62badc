#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/tasks/task.h"
#include "tests/support/test_world.h"

namespace LoaderTests {

constexpr int64_t MIB = 1 << 20;

inline std::string Contents(int64_t size) {
    std::string contents(static_cast<size_t>(size), '\0');
    for (int64_t i = 0; i < size; ++i) contents[static_cast<size_t>(i)] = static_cast<char>('A' + i % 23);
    return contents;
}

// Files left in a folder (recursively), relative to it.
inline std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    if (!std::filesystem::exists(folder)) return files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

// A world on the virtual clock with a package folder and a data folder.
class LoaderFixture : public ::testing::Test {
protected:
    std::string DataPath() { return test.world.Paths().persistentDataFolder; }
    std::string PackagePath() { return test.world.Paths().streamingAssetsPath; }
    std::string PackageFile(const std::string& key, const std::string& contents) {
        std::string path = PackagePath() + "/" + key;
        TestSupport::WriteFile(path, contents);
        return path;
    }
    // Ticks until the task completes, at most `frames` frames.
    template <class T>
    void RunUntilDone(Engine::Task<T>& task, int frames = 600) {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) test.world.Tick();
        ASSERT_TRUE(task.IsCompleted()) << "the task did not complete";
    }

    TestSupport::TestWorld test;
};

}  // namespace LoaderTests
