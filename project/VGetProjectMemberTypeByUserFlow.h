#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Asks which member type the signed-in user has in a project.
class VGetProjectMemberTypeByUserFlow : public VQueuedRequestFlow<QString>
{
    Q_OBJECT
public:
    enum
    {
        GetMemberTypeErrorCode = 2159
    };

    explicit VGetProjectMemberTypeByUserFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId);

public slots:
    void onGetProjectMemberTypeByUserSuccess(QJsonObject json);
    void onGetProjectMemberTypeByUserError(int errorSource, int code, QString error,
                                           QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // json: the whole reply; the type is its "Data".
    void getProjectMemberTypeByUserSuccess(QString projectId, QJsonObject json);
    void getProjectMemberTypeByUserError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const QString& projectId, int code, const QString& error,
                     const QString& data) override;
};
