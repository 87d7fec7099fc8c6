#pragma once

// The rendezvous of the cloud facade with the transfer managers: the facade
// opens a gate, asks the managers to stop and waits for one permit with a
// bound; a manager releases only while the gate is open, so a late release
// never meets a semaphore that is already gone.
namespace VTransferGate {
enum Kind
{
    DownloadShutdown,
    DownloadFolderDelete,
    UploadShutdown,
    UploadFolderDelete,
    KindCount
};
// Opens the gate with no permit (a gate that is open already starts again at 0).
void open(Kind kind);
// One permit when the gate is open; nothing otherwise. True when released.
bool release(Kind kind);
bool isOpen(Kind kind);
// Waits for one permit for at most ms, then closes the gate; true when it came.
bool waitAndClose(Kind kind, int ms);
}  // namespace VTransferGate
