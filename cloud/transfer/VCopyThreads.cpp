#include "VCopyThreads.h"

#include <QDeadlineTimer>

void VCopyThreads::finishOrDetach(QObject* manager, int waitMs)
{
    const QList<QThread*> threads =
        manager->findChildren<QThread*>(QString(), Qt::FindDirectChildrenOnly);
    QDeadlineTimer deadline(waitMs);
    for (QThread* thread : threads) {
        if (thread->wait(deadline))
            continue;
        // Still copying: it deletes itself when it ends; nobody hears its outcome.
        QObject::disconnect(thread, nullptr, manager, nullptr);
        thread->setParent(nullptr);
    }
}
