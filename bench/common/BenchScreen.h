#pragma once
// An X display of its own for the benchmarks that draw: one screen of a
// desktop's size and depth, as users' screens are, for as long as the object
// lives. No Qt: it can start before the application object.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
        m_pid = fork();
        if (m_pid == 0) {
            // It goes with the bench, even when the bench is killed, and holds
            // none of its output open.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(fds[0]);
            execvp("Xvfb", const_cast<char* const*>(args));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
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
    // Starts it unless QT_QPA_PLATFORM names another platform than X; false,
    // with the error printed, when it does not start.
    bool startUnlessOtherPlatform()
    {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        if (platform && *platform && std::string(platform) != "xcb") {
            m_platform = platform;
            return true;
        }
        std::string error;
        if (!start(&error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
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
    // "an X screen of its own, 1920x1080x24 (Xvfb :N)", or "platform P".
    std::string description() const
    {
        return m_display.empty() ? "platform " + m_platform
                                 : "an X screen of its own, " + std::string(kGeometry) + " (Xvfb " +
                                       m_display + ")";
    }

private:
    pid_t m_pid = 0;
    std::string m_display;
    std::string m_platform;
};

}  // namespace Bench
