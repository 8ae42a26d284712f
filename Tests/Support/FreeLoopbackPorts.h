#pragma once
// Ports for tests of programs that listen on fixed ports: a run of consecutive
// ports on 127.0.0.1 that nothing listens on right now. They are drawn at random
// below the kernel's ephemeral range, so tests running in parallel (and the
// ephemeral ports every other loopback server takes) hardly ever meet.

namespace TestSupport {

// The first of `count` consecutive free ports. Throws std::runtime_error when no
// run was found after many tries.
int FindFreeLoopbackPorts(int count);

}  // namespace TestSupport
