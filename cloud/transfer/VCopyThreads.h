#pragma once

#include <QObject>
#include <QThread>

// What both copy managers do with the copy threads they still own when they
// go: wait for them with a bound, then let the rest finish on their own.
namespace VCopyThreads {
void finishOrDetach(QObject* manager, int waitMs);
}
