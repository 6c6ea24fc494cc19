// Whichever designer file is broken, the game says so in one line and stops with status 2
// before it opens (and so creates) the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProcessRunner.h"

namespace {

using testsupport::ProcessResult;
using testsupport::RunExe;
using testsupport::TempDir;

// Lists the JSON files at the top of the shipped assets, so a new one is covered without touching
// the test, and starts the game once per file on a fresh copy in which only that file is
// unparsable.
TEST(DesignerDataExitTest, EveryBrokenFileStopsTheGameBeforeTheSave) {
    const std::filesystem::path shipped = FINFEAST_TEST_ASSETS;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
    // Guards against an empty or wrong folder, where the loop would run no case and the test would
    // pass.
    ASSERT_GE(files.size(), 5u);

    for (const std::string& broken : files) {
        SCOPED_TRACE(broken);
        TempDir dir;
        const auto assets = dir.path / "assets";
        std::filesystem::copy(shipped, assets, std::filesystem::copy_options::recursive);
        std::ofstream(assets / broken, std::ios::trunc) << "{\"this is\": not json";
        const std::string save = dir.file("prefs.sqlite3");
        ProcessResult r = RunExe(
            FINFEAST_BINARY,
            {"--headless", "--frames", "3", "--save", save, "--assets", assets.string()}, dir);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The error has to name the broken file, which shows that this file caused the stop.
        EXPECT_NE(r.err.find(broken), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(save));
    }
}

} // namespace
