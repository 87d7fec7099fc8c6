#pragma once

#include <QHash>
#include <QString>

// Where secrets (remembered passwords, the proxy password) are kept: the
// desktop's keychain, never a settings file. Tests install the in-memory store.
class VSecretStore
{
public:
    virtual ~VSecretStore() = default;

    // The store in use: the system keychain unless another was installed.
    static VSecretStore* instance();
    // Takes ownership; null goes back to the system keychain.
    static void setInstance(VSecretStore* store);

    // False when no keychain can be reached; callers then keep nothing.
    virtual bool isAvailable() = 0;
    virtual bool writeSecret(const QString& key, const QString& secret) = 0;
    // False when there is no such secret or the store cannot be read.
    virtual bool readSecret(const QString& key, QString* secret) = 0;
    virtual bool removeSecret(const QString& key) = 0;
};

// The system keychain through the desktop's secret service (qtkeychain).
class VKeychainSecretStore : public VSecretStore
{
public:
    explicit VKeychainSecretStore(const QString& service = QStringLiteral("Tolvane"),
                                  int timeoutMs = 5000);
    bool isAvailable() override;
    bool writeSecret(const QString& key, const QString& secret) override;
    bool readSecret(const QString& key, QString* secret) override;
    bool removeSecret(const QString& key) override;

private:
    QString m_service;
    int m_timeoutMs;
    int m_available = -1;  // -1 not probed yet
};

// Secrets in memory only, for tests and for runs without a keychain.
class VMemorySecretStore : public VSecretStore
{
public:
    bool isAvailable() override { return true; }
    bool writeSecret(const QString& key, const QString& secret) override;
    bool readSecret(const QString& key, QString* secret) override;
    bool removeSecret(const QString& key) override;

private:
    QHash<QString, QString> m_secrets;
};
