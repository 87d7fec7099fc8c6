#include "VNetworkAccessManagerFactory.h"

#include "NetworkCookieJar.h"
#include "VNetworkAccessManager.h"

VNetworkAccessManagerFactory::VNetworkAccessManagerFactory(QObject* parent) : QObject(parent) {}

QNetworkAccessManager* VNetworkAccessManagerFactory::create(QObject* parent)
{
    auto* manager = new VNetworkAccessManager(parent);
    manager->setCookieJar(NetworkCookieJar::instance());
    // The shared jar must outlive every manager.
    NetworkCookieJar::instance()->setParent(nullptr);
    return manager;
}
