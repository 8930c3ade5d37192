#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

// A socket listening on an ephemeral port of 127.0.0.1, for the tests' own servers; `port` is
// the port it got.
inline int listenOnLoopback(int& port) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), length);
    listen(listener, 16);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

// Whether a connection or data waits on `fd`, looking for a moment (so a loop can see a stop).
inline bool readableSoon(int fd) {
    pollfd wanted{fd, POLLIN, 0};
    return poll(&wanted, 1, 20) > 0;
}
