/*
 * Joins QML, the entities and the native services in one object. Properties and public slots are
 * the side QML sees, while the VEntityHost overrides let entities reach the service without
 * knowing this class. The service getters hand out borrowed pointers that are fixed in the
 * constructor, which is why their properties can be CONSTANT; callers must not delete them or keep
 * them past this object's end.
 */
#pragma once

#include <QObject>
#include <QString>

#include "VEntityHost.h"

class VTolVaneUser;
class VTolVaneService;
class VServiceUrl;
class VDictionary;
class VChatSdk;
class VChatAgent;
class VNetworkDBService;
class VLocalDBService;
class VCloudApp;

// The process-wide application object ("KOBU"); the entities' host.
class VTolVaneApp : public QObject, public VEntityHost
{
    Q_OBJECT
    Q_PROPERTY(VTolVaneUser* user READ user CONSTANT)
    Q_PROPERTY(VTolVaneService* service READ service CONSTANT)
    Q_PROPERTY(VServiceUrl* serviceUrl READ serviceUrl CONSTANT)
    Q_PROPERTY(VDictionary* dictinary READ dictionary CONSTANT)
    Q_PROPERTY(QString industry READ industry CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString logo READ logo CONSTANT)
    Q_PROPERTY(QString logo2 READ logo2 CONSTANT)
    Q_PROPERTY(QString windowIcon READ windowIcon CONSTANT)
    Q_PROPERTY(QString loginGif READ loginGif CONSTANT)
    Q_PROPERTY(QString serviceHomePage READ serviceHomePage CONSTANT)
    Q_PROPERTY(double windowScale READ windowScale WRITE setWindowScale NOTIFY windowScaleChanged)
public:
    // Does not make the new object the shared one; only instance() does that.
    explicit VTolVaneApp(QObject* parent = nullptr);
    ~VTolVaneApp() override;
    static VTolVaneApp* instance();

    VTolVaneUser* user() const override;
    VTolVaneService* service() const;
    VServiceUrl* serviceUrl() const override;
    VDictionary* dictionary() const override;
    VChatSdk* chatSdk() const;
    VChatAgent* chatAgent() const;
    VNetworkDBService* networkDBService() const;
    VLocalDBService* localDBService() const;
    VCloudApp* cloudApp() const;
    // The path is known from construction on, but the folder is created in setup.
    QString cacheDir() const;

    QString industry() const;
    QString title() const;
    QString version() const;
    QString logo() const;
    QString logo2() const;
    QString windowIcon() const;
    QString loginGif() const;
    QString serviceHomePage() const;
    double windowScale() const;

    // Text of the last start-up error, for main.
    QString lastErrorMessage() const;

    VPeerInfo* sharedPeer(const QString& userId) override;
    bool cacheFolders(QString* imageDir, QString* fileDir) override;
    void refreshProjectGroupList(VProjectInfo* project) override;
    void pictureStepFailed(bool forward) override;
    void pictureStepFound(bool forward, int from, const QString& fromId, const QString& picId,
                          const QString& picPath, const QString& previewCache,
                          const QString& projectId) override;

signals:
    // Carries no value; receivers read windowScale, which already holds the new one when this is
    // emitted.
    void windowScaleChanged();

private slots:
    void onLoginSuccess();

public slots:
    void setWindowScale(double arg);
    void setLastErrorMessage(QString errorMsg);
    void getLastErrorMessage();
    void setErrorCode(int errorCode);
    int getErrorCode();
    void setup(QString title, QString version);
    void teardown();
    int login();
    bool logout();
    QString getAppTitle();
    QString getAppVersion();
    void afterDataLoaded();
    bool isEnterprise();

private:
    // This and the next three are children of the object and need no delete.
    VTolVaneUser* m_user;
    VTolVaneService* m_service;
    VServiceUrl* m_serviceUrl;
    VDictionary* m_dictionary;
    // Title and version are empty until setup fills them. Their properties are CONSTANT, so QML
    // bindings are not told of the change and setup must run before they are read.
    QString m_title;
    QString m_version;
    double m_windowScale;
    VChatSdk* m_chatSdk;
    VChatAgent* m_chatAgent;
    VNetworkDBService* m_networkDBService;
    VLocalDBService* m_localDBService;
    // Taken from VCloudApp::instance() and not deleted by the destructor, unlike the chat SDK.
    VCloudApp* m_cloudApp;
    QString m_cacheDir;
    QString m_connectionName;
    QString m_entitySchema;
    QString m_upgradeFolder;
    QString m_lastErrorMessage;
    // 0 until an error is recorded; the constructor sets 2035 when the agent library fails to
    // load.
    int m_errorCode;
};
