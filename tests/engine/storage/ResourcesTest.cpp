/*
 * Exercises loading text by name from one root folder and refusing names that lead out of it. The
 * root is shared state inside Resources, so each test builds its own temporary tree, points the
 * root at its assets folder and puts the old root back at the end. The tests then call LoadText
 * and Exists with good and bad names, and a LogCapture created before the call shows which warning
 * was logged.
 */
#include "engine/storage/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

namespace {

// assets/ with a nested file, and a secret file and folder next to it that must stay out of
// reach; "assets2" checks that the prefix test works on whole names.
class ResourcesTest : public ::testing::Test {
protected:
    fs::path base;
    std::string oldRoot;

    void SetUp() override {
        oldRoot = Resources::Root();
        // Process id plus test name keeps test programs that run at the same time out of each
        // other's folders.
        base = fs::temp_directory_path() /
               ("ff-res-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left under the same name; an old symlink there would
        // make create_symlink throw.
        fs::remove_all(base);
        fs::create_directories(base / "assets" / "Localisation");
        fs::create_directories(base / "assets2");
        Write(base / "assets" / "settings.json", "{\"a\":1}");
        Write(base / "assets" / "Localisation" / "Loc_Menu.tsv", "English\tChinese\n");
        Write(base / "secret.txt", "secret");
        Write(base / "assets2" / "x.txt", "sibling");
        Resources::SetRoot((base / "assets").string());
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        fs::remove_all(base);
    }
    static void Write(const fs::path& p, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test reads it. The parent folder must already exist, because ofstream doesn't create
        // it.
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST_F(ResourcesTest, LoadsByNameInsideTheRoot) {
    EXPECT_EQ(Resources::LoadText("settings.json"), "{\"a\":1}");
    EXPECT_EQ(Resources::LoadText("Localisation/Loc_Menu.tsv"), "English\tChinese\n");
    // Resolved, this name would be assets/settings.json, which exists inside the root, and it
    // still has to fail.
    EXPECT_EQ(Resources::LoadText("./Localisation/../settings.json"), std::nullopt); // '..' anyway
    EXPECT_EQ(Resources::LoadText("Localisation//Loc_Menu.tsv"), "English\tChinese\n");
    EXPECT_TRUE(Resources::Exists("settings.json"));
    EXPECT_FALSE(Resources::Exists("Localisation")); // a folder is not a resource

    // A symlink that stays inside is fine.
    fs::create_symlink(base / "assets" / "settings.json", base / "assets" / "alias.json");
    EXPECT_EQ(Resources::LoadText("alias.json"), "{\"a\":1}");
}

TEST_F(ResourcesTest, NamesCannotReachOutside) {
    fs::create_symlink(base / "secret.txt", base / "assets" / "link.txt");
    fs::create_directory_symlink(base, base / "assets" / "up");
    // Must outlive the array below, which keeps a pointer into this string.
    const std::string absolute = (base / "secret.txt").string();
    const char* names[] = {
        "../secret.txt",
        "Localisation/../../secret.txt",
        "..",
        "link.txt",
        "up/secret.txt",
        "../assets2/x.txt",
        absolute.c_str(),
        "/etc/passwd",
        "",
    };
    for (const char* name : names) {
        // A new capture for each name, so a warning about an earlier name can't satisfy this
        // check.
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused")) << name;
        EXPECT_FALSE(Resources::Exists(name)) << name;
    }
}

TEST_F(ResourcesTest, MissingFilesAndNoRootWarn) {
    {
        LogCapture log;
        EXPECT_EQ(Resources::LoadText("nothing.json"), std::nullopt);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing.json"));
    }
    // settings.json is still on disk, so the failure below comes from the root and not from a
    // missing file.
    Resources::SetRoot("");
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("settings.json"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no assets folder"));
}

TEST_F(ResourcesTest, RootMayBeRelativeOrASymlink) {
    fs::create_directory_symlink(base / "assets", base / "linked-assets");
    Resources::SetRoot((base / "linked-assets").string());
    // The file's real path lies under assets, not linked-assets, so the root has to be compared in
    // resolved form too.
    EXPECT_EQ(Resources::LoadText("settings.json"), "{\"a\":1}");

    const auto cwd = fs::current_path();
    fs::current_path(base);
    Resources::SetRoot("assets/");
    EXPECT_EQ(Resources::LoadText("Localisation/Loc_Menu.tsv"), "English\tChinese\n");
    EXPECT_EQ(Resources::LoadText("../secret.txt"), std::nullopt);
    // The working directory belongs to the whole process, so later tests would inherit the change.
    fs::current_path(cwd);
}

} // namespace
