#pragma once

#include <QObject>
#include <QQmlNetworkAccessManagerFactory>

// Hands the QML engine the program's network access managers.
class VNetworkAccessManagerFactory : public QObject, public QQmlNetworkAccessManagerFactory
{
    Q_OBJECT
public:
    explicit VNetworkAccessManagerFactory(QObject* parent = nullptr);
    QNetworkAccessManager* create(QObject* parent) override;
    // What each manager's replies may hold in memory (VHttpLimits::RestBody unless set).
    void setBodyLimit(qint64 bytes) { m_bodyLimit = bytes; }

private:
    qint64 m_bodyLimit;
};
