#pragma once

namespace volmi {

// One descriptor to wait on, for reading or for writing; `ready` is set by
// the wait.
struct DescriptorWait {
    int descriptor;
    bool forWriting;
    bool ready;
};

// Waits until one of the descriptors is ready, or for timeoutMs (-1: no
// limit). Returns how many are ready, 0 on the time running out, -1 with
// errno set (EINTR when a signal came). Through poll where it serves
// terminals, through select on macOS, whose poll does not take devices.
int waitForDescriptors(DescriptorWait* waits, int count, int timeoutMs);

// The two ways, for the tests to hold each to the same cases.
int waitWithPoll(DescriptorWait* waits, int count, int timeoutMs);
int waitWithSelect(DescriptorWait* waits, int count, int timeoutMs);

}  // namespace volmi
