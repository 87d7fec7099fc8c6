#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

class VProjectInfo;

// Creates a project on the server from the editor's entity suite and hands
// the facade's object of the new project on.
class VCreateProjectFlow : public VQueuedRequestFlow<QJsonObject>
{
    Q_OBJECT
public:
    enum
    {
        CreateProjectErrorCode = 2008
    };

    explicit VCreateProjectFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QJsonObject suite);

public slots:
    void onInnerCreateProjectSuccess(QJsonObject json);
    void onInnerCreateProjectError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void createProjectSuccess(VProjectInfo* group);
    void createProjectError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const QJsonObject& suite, int code, const QString& error,
                     const QString& data) override;
};
