#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectInfo.h"
#include "VRequestFlow.h"

struct VProjectMemberSettingRequest
{
    QPointer<VProjectInfo> target;
};

// Stores the user's own settings of a project (attention, pin order) on the
// server, read from the project when the request starts.
class VModifyProjectMemberSettingFlow : public VQueuedRequestFlow<VProjectMemberSettingRequest>
{
    Q_OBJECT
public:
    enum
    {
        ModifyMemberSettingErrorCode = 2096
    };

    explicit VModifyProjectMemberSettingFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project);

public slots:
    void onInnerModifyProjectMemberSettingSuccess(QJsonObject json);
    void onInnerModifyProjectMemberSettingError(int errorSource, int code, QString error,
                                                QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // The server accepted the settings the project held when the request started.
    void modifyProjectMemberSettingSuccess(VProjectInfo* project);
    void modifyProjectMemberSettingError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VProjectMemberSettingRequest& request, int code, const QString& error,
                     const QString& data) override;
};
