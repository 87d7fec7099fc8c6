#pragma once

#include <QPointer>

#include "VMemoInfo.h"
#include "VRequestFlow.h"

class VProjectSign;

struct VMemoSignRequest
{
    QPointer<VMemoInfo> target;
};

// Confirming or withdrawing the user's own sign entry of a memo. A memo that
// went away, or one without the user's entry when the request would start or
// is answered, ends the request with a log line: nothing sent, nothing
// changed, no signal.
class VMemoSignFlow : public VQueuedRequestFlow<VMemoSignRequest>
{
public:
    using VQueuedRequestFlow::VQueuedRequestFlow;

protected:
    // The signed-in user's entry of the head's memo, or null.
    VProjectSign* userEntry(VMemoInfo* memo) const;

    bool headGone() const override;
    void dropHead() override;
    void handleCancelled() override;
};
