#pragma once

#include <QMetaObject>
#include <QPointer>

#include "VCloudFile.h"

// Runs call(file) as a queued call on the file's own thread, and not at all
// once the file is gone. Transfers reach the cloud file only this way.
template <typename Call>
void callOnCloudFile(const QPointer<VCloudFile>& file, Call call)
{
    if (!file)
        return;
    QPointer<VCloudFile> target = file;
    QMetaObject::invokeMethod(
        file.data(),
        [target, call] {
            if (target)
                call(target.data());
        },
        Qt::QueuedConnection);
}
