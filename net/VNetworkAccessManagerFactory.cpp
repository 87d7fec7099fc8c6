#include "VNetworkAccessManagerFactory.h"

#include <QNetworkAccessManager>

VNetworkAccessManagerFactory::VNetworkAccessManagerFactory(QObject* parent) : QObject(parent) {}

QNetworkAccessManager* VNetworkAccessManagerFactory::create(QObject* parent)
{
    return new QNetworkAccessManager(parent);
}
