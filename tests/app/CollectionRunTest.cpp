// The collection game's tools in whole runs: the roster sheet is drawn without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProcessRunner.h"

namespace {

using testsupport::ProcessResult;
using testsupport::RunExe;
using testsupport::TempDir;

TEST(CollectionRunTest, TheRosterSheetIsAPictureOfTheWholeRoster) {
    TempDir dir;
    const std::string png = dir.file("sheet.png");
    ProcessResult r = RunExe(FINFEAST_BINARY, {"roster-sheet", png}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream f(png, std::ios::binary);
    char magic[8] = {};
    f.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

} // namespace
