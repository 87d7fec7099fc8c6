#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VCloudUser.h"
#include "VTolvaneAgent.h"

class VCloudAPIService;
class VCloudLocalDBService;
class VIconProvider;

// The root of the cloud part: its user, facade, own storage, icon provider,
// agent, server API and cache service. It exists from the start; init signs
// the cloud part in after each main sign-in.
class VCloudApp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VCloudUser* user READ user CONSTANT)
    Q_PROPERTY(VCloudSystem* cloud READ cloudSystem CONSTANT)
    Q_PROPERTY(VCloudStorage* storage READ storage CONSTANT)
    Q_PROPERTY(VTolvaneAgent* agent READ agent CONSTANT)
    Q_PROPERTY(double windowScale READ windowScale WRITE setWindowScale NOTIFY windowScaleChanged)
public:
    explicit VCloudApp(QObject* parent = nullptr);
    ~VCloudApp() override;
    static VCloudApp* instance();

    VCloudUser* user() const { return m_user; }
    VCloudSystem* cloudSystem() const { return m_cloud; }
    VCloudStorage* storage() const { return m_storage; }
    VTolvaneAgent* agent() const { return m_agent; }
    // Owned by the QML engine once handed to it.
    VIconProvider* iconProvider() const { return m_iconProvider; }
    VCloudAPIService* apiService() const { return m_apiService; }
    VCloudLocalDBService* localDBService() const { return m_localDBService; }
    double windowScale() const { return m_windowScale; }
    // The icon provider went to the QML engine, which deletes it.
    void iconProviderHandedOver() { m_ownsIconProvider = false; }

    void init(const QString& baseUrl, const QJsonObject& userJson, double windowScale);

public slots:
    void setWindowScale(double windowScale);

signals:
    void windowScaleChanged();

private:
    VCloudUser* m_user;
    VCloudSystem* m_cloud;
    VCloudStorage* m_storage;
    VTolvaneAgent* m_agent;
    VIconProvider* m_iconProvider;
    bool m_ownsIconProvider = true;
    double m_windowScale = 1.0;
    VCloudAPIService* m_apiService;
    VCloudLocalDBService* m_localDBService;
    QString m_baseUrl;
};
