#include "unix/posix/posix_write_all.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>

namespace volmi {
namespace {

// A non-blocking pipe takes a large block in pieces and refuses the rest
// while it is full: every byte still arrives, in order.
TEST(WriteAll, HandsOverEveryByteThroughPartialAndRefusedWrites) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
    std::string sent(1 << 20, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>('a' + i % 26);

    std::string received;
    std::thread reader([&] {
        char chunk[4096];
        for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;)
            received.append(chunk, static_cast<std::size_t>(got));
    });
    EXPECT_EQ(writeAll(ends[1], sent.data(), sent.size()), 0);
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_TRUE(received == sent) << "received " << received.size() << " of " << sent.size()
                                  << " bytes";
}

TEST(WriteAll, ReportsTheErrorOfAFailedWrite) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[1]);
    EXPECT_EQ(writeAll(ends[1], "x", 1), EBADF);
    EXPECT_EQ(writeAll(ends[1], "", 0), 0);  // nothing to hand over: no write at all
    close(ends[0]);
}

}  // namespace
}  // namespace volmi
