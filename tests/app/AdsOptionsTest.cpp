// The ad options of the command line: --ads takes one of the host's reply policies, --verbose
// keeps the log on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

TEST(AdsOptions, PolicyAndVerbose) {
    struct Case {
        std::vector<std::string> args;
        // The -1 only picks the branch below and is not compared with a real exit code.
        int exitCode; // -1: runs
        std::string ads;
        bool verbose;
    };
    // The first row pins the default policy when --ads is absent; the last two show that policy
    // names are case-sensitive and that --ads without a value is refused.
    const std::vector<Case> cases = {
        {{"finfeast", "--headless"}, -1, "complete", false},
        {{"finfeast", "--ads", "fail", "--verbose"}, -1, "fail", true},
        {{"finfeast", "--ads", "silent"}, -1, "silent", false},
        {{"finfeast", "--ads", "random", "--seed", "3"}, -1, "random", false},
        {{"finfeast", "--ads", "Complete"}, 2, "", false},
        {{"finfeast", "--ads"}, 2, "", false},
    };
    for (const auto& c : cases) {
        // Fresh options for each row, so a policy or --verbose from an earlier one cannot carry
        // over.
        app::Options o;
        const app::ParseResult r = app::ParseOptions(c.args, o);
        if (c.exitCode < 0) {
            ASSERT_EQ(r.status, app::ParseResult::Status::Run) << r.output;
            EXPECT_EQ(o.ads, c.ads);
            EXPECT_EQ(o.verbose, c.verbose);
        } else {
            EXPECT_EQ(r.status, app::ParseResult::Status::Exit);
            EXPECT_EQ(r.exitCode, c.exitCode);
            // The message must name the option and stay on one line, without even a trailing
            // newline.
            EXPECT_NE(r.output.find("--ads"), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find('\n'), std::string::npos) << r.output;
        }
    }
}

} // namespace
