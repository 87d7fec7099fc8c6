#pragma once
// An X display of its own for the benchmarks that draw: one screen of a
// desktop's size and depth, as users' screens are, for as long as the object
// lives. No Qt: it can start before the application object.

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Bench {

class Screen
{
public:
    static constexpr const char* kGeometry = "1920x1080x24";

    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Starts Xvfb and waits (10 s at most) for the display it names; false,
    // with error set, when it does not come.
    bool start(std::string* error)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            *error = "no pipe for Xvfb";
            return false;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* const args[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp",
                                    "-screen", "0", kGeometry, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr,
                                         const_cast<char* const*>(args), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            m_pid = 0;
            close(fds[0]);
            *error = "Xvfb did not start";
            return false;
        }
        std::string number;
        pollfd readable{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&readable, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            *error = "Xvfb named no display";
            return false;
        }
        m_display = ":" + number;
        return true;
    }
    ~Screen()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // ":N", once started.
    const std::string& display() const { return m_display; }
    // "1920x1080x24, Xvfb :N of its own".
    std::string description() const
    {
        return std::string(kGeometry) + ", Xvfb " + m_display + " of its own";
    }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

}  // namespace Bench
