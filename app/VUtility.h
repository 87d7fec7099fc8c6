#pragma once

#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QVariant>

class QNetworkAccessManager;
class QQmlApplicationEngine;

// The native helper object QML reaches as "utility".
class VUtility : public QObject
{
    Q_OBJECT
public:
    static VUtility* instance();

    // Keeps the settings store and the engine and publishes "utility".
    void initUtility(QSettings* settings, QQmlApplicationEngine* engine);
    QQmlApplicationEngine* engine() const;
    QSettings* settings() const;
    // The QML engine's network access manager, or null without an engine.
    QNetworkAccessManager* networkAccessManager() const;

public slots:
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);
    void removeValue(const QString& key);

private:
    explicit VUtility(QObject* parent = nullptr);

    QPointer<QQmlApplicationEngine> m_engine;
    QPointer<QSettings> m_settings;
};
