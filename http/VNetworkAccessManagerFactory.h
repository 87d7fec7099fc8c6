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
};
