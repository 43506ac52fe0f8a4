/*
 * Runs the same pipe cases through waitWithPoll, waitWithSelect and waitForDescriptors, which
 * share one signature and reach the fixture as the test parameter. Each case sets up two fresh
 * pipes, fills in DescriptorWait entries, and checks both the returned count and the ready flag
 * left in each entry. A separate test gives the select form a descriptor too large for its sets.
 */
#include "unix/posix/posix_wait.h"

#include <fcntl.h>
#include <sys/select.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

namespace volmi {
namespace {

using WaitWay = int (*)(DescriptorWait*, int, int);

// Each way of waiting (poll everywhere but macOS, select there) held to the
// same cases on two pipes.
class DescriptorWaitTest : public ::testing::TestWithParam<WaitWay> {
protected:
    void SetUp() override {
        ASSERT_EQ(pipe(first_), 0);
        ASSERT_EQ(pipe(second_), 0);
    }
    void TearDown() override {
        // A case that closed an end itself has set it to -1, and close() merely fails on that.
        for (int descriptor : {first_[0], first_[1], second_[0], second_[1]}) close(descriptor);
    }
    int wait(DescriptorWait* waits, int count, int timeoutMs) {
        return GetParam()(waits, count, timeoutMs);
    }
    int first_[2] = {-1, -1};
    int second_[2] = {-1, -1};
};

TEST_P(DescriptorWaitTest, NothingToReadRunsOutOfTime) {
    // The last field, ready, starts out true here, so the wait has to clear it as well as return
    // 0.
    DescriptorWait waits[2] = {{first_[0], false, true}, {second_[0], false, true}};
    EXPECT_EQ(wait(waits, 2, 10), 0);
    EXPECT_FALSE(waits[0].ready);
    EXPECT_FALSE(waits[1].ready);
}

TEST_P(DescriptorWaitTest, SaysWhichOneHasBytes) {
    ASSERT_EQ(write(second_[1], "x", 1), 1);
    // The -1 is poll's value for no time limit: the byte is already in the pipe, so the wait has
    // no need of one.
    DescriptorWait waits[2] = {{first_[0], false, false}, {second_[0], false, false}};
    EXPECT_EQ(wait(waits, 2, -1), 1);
    EXPECT_FALSE(waits[0].ready);
    EXPECT_TRUE(waits[1].ready);
}

TEST_P(DescriptorWaitTest, AClosedWriterEndIsReadyToRead) {
    close(first_[1]);
    // Keeps TearDown() from closing the same number a second time.
    first_[1] = -1;
    DescriptorWait waits[1] = {{first_[0], false, false}};
    EXPECT_EQ(wait(waits, 1, -1), 1);
    EXPECT_TRUE(waits[0].ready);
}

TEST_P(DescriptorWaitTest, AFullPipeIsNotReadyToWriteUntilRead) {
    ASSERT_EQ(fcntl(first_[1], F_SETFL, O_NONBLOCK), 0);
    char block[4096] = {};
    // With O_NONBLOCK set, write() returns -1 once the pipe has no room, and that ends the loop; a
    // blocking end would hang here.
    while (write(first_[1], block, sizeof block) > 0) {
    }
    // The middle field asks about writing instead of reading.
    DescriptorWait waits[1] = {{first_[1], true, true}};
    EXPECT_EQ(wait(waits, 1, 10), 0);
    EXPECT_FALSE(waits[0].ready);
    // The read end must not block either, or the loop that drains it would hang on the empty pipe.
    ASSERT_EQ(fcntl(first_[0], F_SETFL, O_NONBLOCK), 0);
    char drain[4096];
    while (read(first_[0], drain, sizeof drain) > 0) {
    }
    EXPECT_EQ(wait(waits, 1, -1), 1);
    EXPECT_TRUE(waits[0].ready);
}

INSTANTIATE_TEST_SUITE_P(Ways, DescriptorWaitTest,
                         ::testing::Values(&waitWithPoll, &waitWithSelect, &waitForDescriptors),
                         [](const ::testing::TestParamInfo<WaitWay>& info) {
                             // The index follows the order of the values above, so a new way has
                             // to be added in both places.
                             return info.index == 0   ? "Poll"
                                    : info.index == 1 ? "Select"
                                                      : "ThisSystems";
                         });

// select's sets end at FD_SETSIZE: a descriptor past them is refused, never
// written outside the set.
TEST(DescriptorWaitSelect, RefusesADescriptorPastItsSets) {
    // A set holds descriptors 0 to FD_SETSIZE - 1, so this is the first number that does not fit.
    // It need not be open.
    DescriptorWait waits[1] = {{FD_SETSIZE, false, false}};
    errno = 0;
    EXPECT_EQ(waitWithSelect(waits, 1, 0), -1);
    EXPECT_EQ(errno, EINVAL);
}

}  // namespace
}  // namespace volmi
