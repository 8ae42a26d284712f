#include "Tests/Support/FreeLoopbackPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

namespace TestSupport {

namespace {

bool CanBind(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}  // namespace

int FindFreeLoopbackPorts(int count) {
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> first(20000, 32000 - count);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int base = first(random);
        bool free = true;
        for (int port = base; free && port < base + count; ++port) free = CanBind(port);
        if (free) return base;
    }
    throw std::runtime_error("no run of free loopback ports found");
}

}  // namespace TestSupport
