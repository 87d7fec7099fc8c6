#pragma once

#include <QHash>
#include <QJSValue>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class VTolVaneUser;
class VChatSdk;
class VChatAgent;
class VNetworkDBService;
class VLocalDBService;
class VCloudApp;
class VServiceUrl;
class VDictionary;
class VPeerInfo;
class VProjectInfo;
struct VAccountFlows;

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
    // Per-user download caches of project record files (not created here).
    QString getImageCachePath();
    QString getFileCachePath();
    // Starts (re)loading the project's groups; a null project does nothing.
    void refreshProjectGroupList(VProjectInfo* project);

public slots:
    int login();
    bool logout(bool forceLogout);
    void emitGetNextPicError();
    void emitGetPrePicSuccess(int from, QString fromId, QString picId, QString picPath,
                              QString previewCache, bool bShowDelete, int chatRoomPeerType,
                              QString projectId);
    void emitGetPrePicError();

    // Accounts (VTolVaneServiceAccounts.cpp): registration, passwords,
    // account details, tokens, QR codes, remembered users, version check.
    void getVerifyCode(QString mobilePhone, QString areaCode, int codeType,
                       QJSValue getVerifyCodeFinished);
    void registerUser(QString mobilePhone, QString verifyCode, QJSValue registerFinished);
    void registerUserByInvitationCode(QString mobilePhone, QString verifyCode,
                                      QString invitationCode, QJSValue registerFinished);
    void registerUserByRow(QString mobilePhone, QString passwd, QString verifyCode,
                           QString invitationCode, QString nickName, QString areaCode,
                           QJSValue registerFinished);
    void registerUserSetPassword(QString mobilePhone, QString passwd, QString verifyCode,
                                 QString invitationCode, QJSValue registerFinished);
    void resetPassword(QString mobilePhone, QString areaCode, QString verifyCode, QString passwd,
                       QJSValue resetPasswordFinished);
    void getTempToken(QJSValue registerFinished, QString json);
    void getQRCode(int QRType, QString value, QJSValue getQRCodeFinished);
    void useInvitationCode(QString code);
    bool hasAccount(QString newAccount);
    bool modifyAccount(QString newAccount);
    bool modifyPassword(QString newPasswd);
    bool saveUserInfo();
    bool uploadFacceImage(QString filePath);
    void addLoginedUserInfo(QString account, QString mobile, QString areaCode, QString name);
    QVariant getLoginedUserInfo();
    void removeLoginedUserInfo(QString account, bool rmLocalCache);
    void removeLoginedUserInfo(QString account);
    QString getAreaCodeByMainAccount();
    int compareProductVersion(QString serverVersion);
    QString getQRImg(QString codestring, QString filename, int size);
    void updateNickName();
    bool isDovrelTeam(QString id);
    bool isReleaseMode();

    void onHasAccountSuccess(bool hasAccount);
    void onModifyAccountSuccess(QString newAccount);
    void onModifyPasswordSuccess(QString newPassword);
    void onUseInvitationCodeSuccess();
    void onUseInvitationCodeError(int code, QString error, QString data);
    void onSaveUserInfoError(int code, QString error, QString data);
    void onGetLastProductFileSuccess(QJsonObject json);
    void onGetLastProductFileError();
    void onErrorOccurred(int code, QString error, QString data);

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
    void getNextPicSuccess(int from, QString fromId, QString picId, QString picPath,
                           QString previewCache, bool bShowDelete, int chatRoomPeerType,
                           QString projectId);
    void getPrePicSuccess(int from, QString fromId, QString picId, QString picPath,
                          QString previewCache, bool bShowDelete, int chatRoomPeerType,
                          QString projectId);
    void getNextPicError();
    void getPrePicError();
    // Asked for by refreshProjectGroupList; the project-group flow answers it.
    void projectGroupListRequested(VProjectInfo* project);

    // Accounts.
    void hasAccountSuccess(int isExits);
    void hasAccountError(int code, QString error, QString data);
    void modifyAccountSuccess(QString newAccount);
    void modifyPasswordSuccess();
    void useInvitationCodeSuccess();
    void useInvitationCodeError(QString errorMsg);
    void getLastProductFileSuccess(int isEmpty, QString json);
    void getLastProductFileError();
    void errorOccurred(int code, QString error, QString data);

public:
    // The account flows, made with their connections on first use.
    VAccountFlows* accountFlows();

private:
    VAccountFlows* m_accountFlows = nullptr;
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
