#pragma once

// Memory the program holds for nothing once a window has settled.
namespace VResidentMemory {
// Gives the heap's free pages back to the system (what the start-up and the
// sign-in freed).
void releaseFreeHeap();
}  // namespace VResidentMemory
