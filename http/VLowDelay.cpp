#include "VLowDelay.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <cstdlib>
#endif

bool VLowDelay::isLowDelay(int fd)
{
#ifdef Q_OS_LINUX
    int on = 0;
    socklen_t length = sizeof(on);
    return getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length) == 0 && on != 0;
#else
    Q_UNUSED(fd);
    return false;
#endif
}

void VLowDelay::applyToOpenSockets()
{
#ifdef Q_OS_LINUX
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return;
    const int own = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == own)
            continue;
        // Fails harmlessly on what is not a TCP socket.
        int on = 0;
        socklen_t length = sizeof(on);
        if (getsockopt(int(fd), IPPROTO_TCP, TCP_NODELAY, &on, &length) != 0 || on != 0)
            continue;
        on = 1;
        setsockopt(int(fd), IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    }
    closedir(dir);
#endif
}
