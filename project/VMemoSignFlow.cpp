/*
 * Decides when a queued memo request is void, by looking up the user's sign entry afresh each
 * time, and removes such a request without a signal.
 */
#include "VMemoSignFlow.h"

#include <QDebug>

#include "VProjectSign.h"
#include "VTolVaneUser.h"

VProjectSign* VMemoSignFlow::userEntry(VMemoInfo* memo) const
{
    // A missing user also yields null, which makes headGone treat any waiting request as gone.
    return memo && m_user ? memo->getProjectSignByUserId(m_user->id()) : nullptr;
}

bool VMemoSignFlow::headGone() const
{
    return !m_queue.isEmpty() && !userEntry(m_queue.first().target.data());
}

void VMemoSignFlow::dropHead()
{
    if (m_queue.isEmpty())
        return;
    // The memo may already be deleted, leaving the QPointer null, so only a live one is logged.
    if (VMemoInfo* memo = m_queue.first().target.data())
        qDebug() << texts().className << "--> no sign entry of the user in memo" << memo->id();
    m_queue.removeFirst();
}

// A cancelled request of a memo that went away ends only that request.
void VMemoSignFlow::handleCancelled()
{
    if (headGone())
        dropHead();
    else
        VQueuedRequestFlow::handleCancelled();
}
