#include "VNetworkAccessManagerFactory.h"

#include "NetworkCookieJar.h"
#include "VHttpLimits.h"
#include "VNetworkAccessManager.h"

VNetworkAccessManagerFactory::VNetworkAccessManagerFactory(QObject* parent) : QObject(parent), m_bodyLimit(VHttpLimits::RestBody) {}

QNetworkAccessManager* VNetworkAccessManagerFactory::create(QObject* parent)
{
    auto* manager = new VNetworkAccessManager(parent);
    manager->setCookieJar(NetworkCookieJar::instance());
    manager->setBodyLimit(m_bodyLimit);
    // The shared jar must outlive every manager.
    NetworkCookieJar::instance()->setParent(nullptr);
    return manager;
}
