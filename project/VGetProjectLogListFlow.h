#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VMemoInfo.h"
#include "VRequestFlow.h"

struct VGetProjectLogListRequest
{
    QPointer<VProjectBaseInfo> target;
};

// Reloads a record's action log (read actions left out, oldest first) into
// the record. A record or project that went away ends the request silently;
// failures are only logged.
class VGetProjectLogListFlow : public VQueuedRequestFlow<VGetProjectLogListRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetProjectLogListErrorCode = 2144
    };

    explicit VGetProjectLogListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VMemoInfo* memo);

    static QString conditions(int baseType, const QString& recordId, bool* ok = nullptr);

public slots:
    void onGetProjectLogListSuccess(QJsonObject json);
    void onGetProjectLogListError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void getProjectLogListSuccess(QJsonObject json);
    void getProjectLogListError(int code, QString error, QString data);

protected:
    void sendHead() override;
    bool headGone() const override;
    void reportError(const VGetProjectLogListRequest& request, int code, const QString& error,
                     const QString& data) override;
};
