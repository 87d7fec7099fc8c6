#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class VTolVaneUser;
class VChatSdk;
class VChatAgent;
class VNetworkDBService;
class VLocalDBService;
class VCloudApp;
class VServiceUrl;
class VDictionary;
class VPeerInfo;

// The object through which QML drives the client ("KOBUService").
class VTolVaneService : public QObject
{
    Q_OBJECT
public:
    explicit VTolVaneService(QObject* parent = nullptr);

    void setupServices(VTolVaneUser* user, VChatSdk* chatSdk, VChatAgent* chatAgent,
                       VNetworkDBService* networkDBService, VLocalDBService* localDBService,
                       VCloudApp* cloudApp, VServiceUrl* serviceUrl, VDictionary* dictionary);

    // The shared peer object of a user id; with autoCreate a missing one is made and kept.
    VPeerInfo* getPeerInfo(QString id, bool autoCreate);

public slots:
    int login();
    bool logout(bool forceLogout);

signals:
    void loginSuccess();
    void logoutSuccess();
    void projectAttentionChanged_toCloud(int attention, QString projectId);
    void projectNameChanged_toCloud(QString projectId, QString projectName);
    void projectRemoved_toCloud(int attention, QString projectId);
    void projectAdded_toCloud(QJsonObject json);
    void projectTransfered_toCloud(QString projectId, QString destUserId);
    void projectGroupLoaded_toCloud(QString projectId);
    void connectServerState(bool isConnected);
    void nickNameChanged_toCloud(QString userId, QString nickName);
    void abortCloud();

private:
    VTolVaneUser* m_user = nullptr;
    VChatSdk* m_chatSdk = nullptr;
    VChatAgent* m_chatAgent = nullptr;
    VNetworkDBService* m_networkDBService = nullptr;
    VLocalDBService* m_localDBService = nullptr;
    VCloudApp* m_cloudApp = nullptr;
    VServiceUrl* m_serviceUrl = nullptr;
    VDictionary* m_dictionary = nullptr;
    QHash<QString, QPointer<VPeerInfo>> m_peers;
};
