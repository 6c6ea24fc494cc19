// The run report's frame-time percentiles, kept in fixed memory.
#include <gtest/gtest.h>

#include "app/RunStats.h"

namespace {

TEST(FrameTimesTest, PercentilesAreNearestRankToTheMicrosecond) {
    struct Case {
        std::vector<double> ms;
        double p, want;
    };
    const std::vector<Case> cases = {
        {{}, 50, 0},
        {{0.0804}, 99, 0.080},
        {{0.3, 0.1, 0.2, 0.4}, 50, 0.2}, // rank 2 of 4
        {{0.3, 0.1, 0.2, 0.4}, 51, 0.3}, // rank 3
        {{0.3, 0.1, 0.2, 0.4}, 100, 0.4},
        {{0.1, 0.1, 0.1, 5.0}, 99, 5.0},
        {{-1.0, 0.0004}, 100, 0.0}, // a clock step back counts as no time
        {{0.1, 250.0}, 100, 100.0}, // beyond the last count: reported at its floor
    };
    for (const Case& c : cases) {
        app::FrameTimes t;
        for (double v : c.ms)
            t.push_back(v);
        EXPECT_DOUBLE_EQ(t.Percentile(c.p), c.want) << c.ms.size() << " frames, p" << c.p;
        EXPECT_EQ(t.size(), c.ms.size());
        if (!c.ms.empty()) {
            EXPECT_EQ(t.back(), c.ms.back());
        }
    }
}

} // namespace
