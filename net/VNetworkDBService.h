#pragma once

#include <QString>

class VTolVaneUser;
class VMessageService;

// The REST facade: owns every REST service object and the push client.
class VNetworkDBService
{
public:
    VNetworkDBService();
    ~VNetworkDBService();
    VNetworkDBService(const VNetworkDBService&) = delete;
    VNetworkDBService& operator=(const VNetworkDBService&) = delete;

    void setServer(VTolVaneUser* user, const QString& version);
    void teardown();
    VMessageService* getMessageService() const;
    VTolVaneUser* user() const;
    QString version() const;

private:
    VTolVaneUser* m_user = nullptr;
    QString m_version;
    VMessageService* m_messageService;
};
