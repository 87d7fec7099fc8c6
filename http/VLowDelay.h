#pragma once

// Qt's HTTP client writes a request's headers and its body in two writes; on
// a kept-alive connection Nagle's algorithm then holds the body until the
// peer's delayed acknowledgement (some 40 ms). Qt gives no hook to its
// sockets, so the process's TCP sockets are switched to TCP_NODELAY once a
// reply shows that its connection is open.
namespace VLowDelay {
// Sets TCP_NODELAY on every open TCP socket of the process that lacks it.
void applyToOpenSockets();
// True when fd is a TCP socket with TCP_NODELAY set.
bool isLowDelay(int fd);
}  // namespace VLowDelay
