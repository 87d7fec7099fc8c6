#pragma once

#include <QJsonObject>
#include <QObject>

// The cloud operation facade used by QML.
class VCloudSystem : public QObject
{
    Q_OBJECT
public:
    explicit VCloudSystem(QObject* parent = nullptr);

public slots:
    void onProjectAttentionChanged(int attention, QString projectId);
    void onProjectNameChanged(QString projectId, QString projectName);
    void onProjectRemoved(int attention, QString projectId);
    void onCreateProjectSuccess(QJsonObject json);
    void onProjectTransfered(QString projectId, QString destUserId);
    void onProjectGroupLoaded(QString projectId);
    void onLogout();
    void onConnectServerState(bool isOnline);
    void onNickNameChanged(QString userId, QString nickName);
    void abort();
};
