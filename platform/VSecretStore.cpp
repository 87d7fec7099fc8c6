#include "VSecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt5keychain/keychain.h>

namespace {
std::unique_ptr<VSecretStore>& installed()
{
    static std::unique_ptr<VSecretStore> store;
    return store;
}

// Runs one keychain job to its end, at most timeoutMs.
bool runJob(QKeychain::Job* job, int timeoutMs)
{
    job->setAutoDelete(false);
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    bool done = false;
    QObject::connect(job, &QKeychain::Job::finished, [&done] { done = true; });
    guard.start(timeoutMs);
    job->start();
    if (!done)
        loop.exec();
    return done && job->error() == QKeychain::NoError;
}
}  // namespace

VSecretStore* VSecretStore::instance()
{
    if (!installed())
        installed().reset(new VKeychainSecretStore);
    return installed().get();
}

void VSecretStore::setInstance(VSecretStore* store)
{
    installed().reset(store);
}

VKeychainSecretStore::VKeychainSecretStore(const QString& service, int timeoutMs)
    : m_service(service), m_timeoutMs(timeoutMs)
{
}

bool VKeychainSecretStore::isAvailable()
{
    if (m_available < 0) {
        // A read of a key nobody writes tells whether the service answers at all.
        QKeychain::ReadPasswordJob job(m_service);
        job.setKey(QStringLiteral("tolvane-probe"));
        job.setAutoDelete(false);
        runJob(&job, m_timeoutMs);
        const QKeychain::Error error = job.error();
        m_available = (error == QKeychain::NoError || error == QKeychain::EntryNotFound) ? 1 : 0;
    }
    return m_available == 1;
}

bool VKeychainSecretStore::writeSecret(const QString& key, const QString& secret)
{
    if (!isAvailable())
        return false;
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    return runJob(&job, m_timeoutMs);
}

bool VKeychainSecretStore::readSecret(const QString& key, QString* secret)
{
    if (!isAvailable())
        return false;
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    if (!runJob(&job, m_timeoutMs))
        return false;
    if (secret)
        *secret = job.textData();
    return true;
}

bool VKeychainSecretStore::removeSecret(const QString& key)
{
    if (!isAvailable())
        return false;
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    return runJob(&job, m_timeoutMs);
}

bool VMemorySecretStore::writeSecret(const QString& key, const QString& secret)
{
    m_secrets.insert(key, secret);
    return true;
}

bool VMemorySecretStore::readSecret(const QString& key, QString* secret)
{
    const auto it = m_secrets.constFind(key);
    if (it == m_secrets.constEnd())
        return false;
    if (secret)
        *secret = it.value();
    return true;
}

bool VMemorySecretStore::removeSecret(const QString& key)
{
    m_secrets.remove(key);
    return true;
}
