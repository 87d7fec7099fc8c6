#include "VTolVaneFlow.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "VGetServiceUrlFlow.h"
#include "VLocalDBService.h"
#include "VLoginFlow.h"

VTolVaneFlow::VTolVaneFlow(QObject* parent)
    : QObject(parent),
      mLoginFlow(new VLoginFlow(this)),
      mGetServiceUrlFlow(new VGetServiceUrlFlow(this))
{
}

void VTolVaneFlow::init(VTolVaneUser* user, VChatSdk* chatSdk,
                        VNetworkDBService* networkDBService, VLocalDBService* localDBService,
                        VServiceUrl* serviceUrl, VDictionary* dictionary)
{
    mUser = user;
    mChatSdk = chatSdk;
    mNetworkDBService = networkDBService;
    mLocalDBService = localDBService;
    mServiceUrl = serviceUrl;
    mDictionary = dictionary;

    mGetServiceUrlFlow->init(mUser, mNetworkDBService, mServiceUrl);
    mLoginFlow->init(mUser, mChatSdk, mNetworkDBService);
}

VLoginFlow* VTolVaneFlow::getLoginFlow() const
{
    return mLoginFlow;
}

VGetServiceUrlFlow* VTolVaneFlow::getServiceUrlFlow() const
{
    return mGetServiceUrlFlow;
}

QJsonObject VTolVaneFlow::loadCacheData(int dataType)
{
    if (!mLocalDBService)
        return QJsonObject();
    const QJsonObject reply = mLocalDBService->loadCacheFromLocalDB(dataType);
    if (reply.isEmpty())
        return QJsonObject();
    const QJsonValue data = reply.value(QStringLiteral("Data"));
    const QJsonObject holder = data.isObject() ? data.toObject() : reply;
    const QJsonObject row = holder.value(QStringLiteral("Rows")).toArray().first().toObject();
    if (row.isEmpty())
        return QJsonObject();
    QString content = row.value(QStringLiteral("DataContent")).toString();
    if (content.startsWith(QLatin1String("@@")))
        content = content.mid(2);
    const QJsonDocument doc = QJsonDocument::fromJson(content.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}
