#pragma once
// Shared helpers of the economy tests: a fresh scene per test and, where a test must tell
// written-in-memory from committed-to-disk, a throwaway store file that can be reopened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"

namespace economy_test {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::Close(); }
    engine::Scene scene;
};

// A store file in its own folder; Reopen() drops whatever was not committed.
class StoreFileTest : public SceneTest {
protected:
    std::filesystem::path dir;
    std::string path;

    void SetUp() override {
        SceneTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("ff-economy-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        path = (dir / "prefs.sqlite3").string();
        ASSERT_TRUE(engine::PlayerPrefs::Open(path));
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    void Reopen() {
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(path));
    }
};

} // namespace economy_test
