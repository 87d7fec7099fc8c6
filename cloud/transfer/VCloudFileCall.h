#pragma once

#include "VCloudFile.h"
#include "VTransferFile.h"
#include "VTransferFiles.h"

// Runs call(file) on the file's own (GUI) thread, and not at all once the file is gone.
// Transfers reach the cloud file only this way, by the ticket of their copy: a transfer
// thread never reads, tests or posts to the file object itself.
template <typename Call>
void callOnCloudFile(const VTransferFile& file, Call call)
{
    VTransferFiles::instance()->post(file.ticket, call);
}
