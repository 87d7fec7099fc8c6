#pragma once

// Work the program's start needs on the main thread later, done first on a
// thread of its own while the libraries and the application object come up:
// the system's font configuration (fontconfig: its files parsed, its caches
// read), which Qt then finds in place at the first text, then the caller's
// own work, if any.
namespace VWarmUp {
// Starts it; once per program, before anything else. `more` must be safe to
// run beside the application object's making.
void start(void (*more)() = nullptr);
// Returns once it has ended. Every way out of main must pass here first:
// the work may register exit handlers (OpenSSL does), which must not run
// while it is still going.
void wait();
}  // namespace VWarmUp
