#pragma once
// The machine's load, printed with every benchmark's figures (no Qt, for the
// benchmarks built without it).

#include <cstdio>
#include <string>
#include <thread>

namespace Bench {

// The load average over 1, 5 and 15 minutes, "0.52 0.58 0.59".
inline std::string loadAverageText()
{
    double one = 0, five = 0, fifteen = 0;
    FILE* file = std::fopen("/proc/loadavg", "re");
    const bool read = file && std::fscanf(file, "%lf %lf %lf", &one, &five, &fifteen) == 3;
    if (file)
        std::fclose(file);
    if (!read)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

// "load average (1, 5, 15 min): A at the start, B at the end, N cores".
inline std::string loadLineText(const std::string& atStart)
{
    return "load average (1, 5, 15 min): " + atStart + " at the start, " + loadAverageText() +
           " at the end, " + std::to_string(std::thread::hardware_concurrency()) + " cores";
}

}  // namespace Bench
