#pragma once

#include <QByteArray>
#include <QDebug>
#include <QJsonObject>
#include <QString>

#include "VRedaction.h"
#include "VRequestFlow.h"

// The cycle of the data-state and reading-reminder flows: every failure is
// logged first ("errorSource:..,code:..,error:..,data:..", the data only as
// its length and keys: replies can carry personal data); an answer or a
// failure that finds no request waiting only moves the flow on; replies are
// not tested (the listener passes only "Code" 0).
template <typename Request>
class VQuietRequestFlow : public VQueuedRequestFlow<Request>
{
public:
    using VQueuedRequestFlow<Request>::VQueuedRequestFlow;

protected:
    // The head for a reply, or false (the flow has moved on).
    bool takeQuiet(const QJsonObject& json, Request* out)
    {
        if (this->queueSize() == 0) {
            this->doExecute();
            return false;
        }
        return this->takeHead(json, out, false);
    }
    void handleQuietError(int errorSource, int code, const QString& error, const QByteArray& data)
    {
        qDebug() << QStringLiteral("%1::%2").arg(QLatin1String(this->texts().className),
                                                 QLatin1String(this->texts().errorSlot))
                 << QStringLiteral("errorSource:%1,code:%2,error:%3,data:%4")
                        .arg(errorSource)
                        .arg(code)
                        .arg(error, VRedaction::summary(data));
        if (this->queueSize() == 0) {
            this->doExecute();
            return;
        }
        this->handleError(errorSource, code, error, data);
    }
};
