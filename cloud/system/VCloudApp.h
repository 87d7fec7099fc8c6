#pragma once

#include <QJsonObject>
#include <QObject>

class VCloudSystem;
class VCloudStorage;
class VTolvaneAgent;
class VIconProvider;

// The cloud application object with its cloud objects.
class VCloudApp : public QObject
{
    Q_OBJECT
public:
    explicit VCloudApp(QObject* parent = nullptr);
    static VCloudApp* instance();

    VCloudSystem* cloudSystem() const;
    VCloudStorage* storage() const;
    VTolvaneAgent* agent() const;
    // Owned by the QML engine once handed to it.
    VIconProvider* iconProvider() const;

    void init(const QString& cloudServiceUrl, const QJsonObject& user, double scale);

private:
    VCloudSystem* m_cloudSystem;
    VCloudStorage* m_storage;
    VTolvaneAgent* m_agent;
    VIconProvider* m_iconProvider;
};
