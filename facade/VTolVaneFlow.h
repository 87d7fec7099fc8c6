#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class VChatSdk;
class VDictionary;
class VGetServiceUrlFlow;
class VLocalDBService;
class VLoginFlow;
class VNetworkDBService;
class VServiceUrl;
class VTolVaneUser;

// Creates and owns the flows of the client and hands each one the shared
// context; also reads the cached-list records of the local store.
class VTolVaneFlow : public QObject
{
    Q_OBJECT
public:
    explicit VTolVaneFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* networkDBService,
              VLocalDBService* localDBService, VServiceUrl* serviceUrl, VDictionary* dictionary);

    VLoginFlow* getLoginFlow() const;
    VGetServiceUrlFlow* getServiceUrlFlow() const;

    // The cached list of a data type (1 friends .. 6 blacklist), or an empty object.
    QJsonObject loadCacheData(int dataType);

private:
    VTolVaneUser* mUser = nullptr;
    VChatSdk* mChatSdk = nullptr;
    VNetworkDBService* mNetworkDBService = nullptr;
    VLocalDBService* mLocalDBService = nullptr;
    VServiceUrl* mServiceUrl = nullptr;
    VDictionary* mDictionary = nullptr;

    VLoginFlow* mLoginFlow;
    VGetServiceUrlFlow* mGetServiceUrlFlow;
};
