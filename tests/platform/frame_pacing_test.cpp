// Frame pacing: 60 frames a second on any counter frequency, with deadlines
// that never drift, a short catch-up after a stall and a restart past it.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/kit_internal.h"

namespace {

using kit::detail::FramePacer;
using kit::detail::NextPresentTime;

TEST(FramePacing, DeadlinesFollowTheFrameCountNotTheWakeUps) {
  struct Step {
    std::uint64_t now, due;
  } steps[] = {
      {1000, 1000},                                            // first frame: at once
      {1003, 1010}, {1010, 1020}, {1027, 1030},                // woke late: the next deadline does not move
      {1062, 1040},                                            // three frames behind: no wait until caught up
      {1063, 1050}, {1064, 1060}, {1065, 1070}, {5000, 5000},  // stalled far behind: start again from now
      {5001, 5010},
  };
  FramePacer pacer{};
  for (const Step& s : steps) EXPECT_EQ(NextPresentTime(&pacer, s.now, 600), s.due) << "at " << s.now;
}

TEST(FramePacing, FractionalStepsDoNotAccumulate) {
  // 1000 ticks a second: 16.67 ticks a frame.
  FramePacer pacer{};
  EXPECT_EQ(NextPresentTime(&pacer, 100, 1000), 100u);
  const std::uint64_t due[] = {116, 133, 150, 166, 183, 200};
  for (std::uint64_t d : due) EXPECT_EQ(NextPresentTime(&pacer, d, 1000), d);
  // A nanosecond counter over a minute of frames lands exactly on the minute.
  FramePacer ns{};
  std::uint64_t last = NextPresentTime(&ns, 1, 1000000000);
  for (int i = 0; i < 3600; ++i) last = NextPresentTime(&ns, last, 1000000000);
  EXPECT_EQ(last, 1u + 60000000000u);
}

TEST(FramePacing, LagLimitIsAFewFrames) {
  FramePacer pacer{};
  NextPresentTime(&pacer, 0 + 1, 600);
  // Exactly at the limit the loop still catches up; one tick more restarts it.
  FramePacer edge = pacer;
  const std::uint64_t limit = 1 + (1 + kit::detail::kMaxLag) * 10;
  EXPECT_EQ(NextPresentTime(&edge, limit, 600), 11u);
  edge = pacer;
  EXPECT_EQ(NextPresentTime(&edge, limit + 1, 600), limit + 1);
}

}  // namespace
