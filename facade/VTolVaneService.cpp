#include "VTolVaneService.h"

#include <QDebug>
#include <QJsonObject>

#include "VPeerInfo.h"
#include "VSafePath.h"
#include "VTolVaneApp.h"
#include "VTolVaneUser.h"

#include <QDir>

VTolVaneService::VTolVaneService(QObject* parent) : QObject(parent) {}

void VTolVaneService::setupServices(VTolVaneUser* user, VChatSdk* chatSdk, VChatAgent* chatAgent,
                                    VNetworkDBService* networkDBService,
                                    VLocalDBService* localDBService, VCloudApp* cloudApp,
                                    VServiceUrl* serviceUrl, VDictionary* dictionary)
{
    m_user = user;
    m_chatSdk = chatSdk;
    m_chatAgent = chatAgent;
    m_networkDBService = networkDBService;
    m_localDBService = localDBService;
    m_cloudApp = cloudApp;
    m_serviceUrl = serviceUrl;
    m_dictionary = dictionary;
}

int VTolVaneService::login()
{
    return 0;
}

bool VTolVaneService::logout(bool)
{
    return true;
}

VPeerInfo* VTolVaneService::getPeerInfo(QString id, bool autoCreate)
{
    if (id.isEmpty()) {
        qDebug() << "VTolVaneService::getPeerInfo"
                 << "empty id";
        return nullptr;
    }
    VTolVaneUser* user = m_user ? m_user : VTolVaneApp::instance()->user();
    if (user && user->id() == id)
        return user;
    VPeerInfo* peer = m_peers.value(id);
    if (!peer && autoCreate) {
        peer = new VPeerInfo(this);
        if (user)
            peer->setLoginAccount(user->loginAccount());
        peer->setId(id);
        m_peers.insert(id, peer);
    }
    return peer;
}

namespace {
// home/.tolvane/<login account>/<folder>; empty when the account is not a plain name.
QString userCachePath(VTolVaneUser* user, const char* folder)
{
    const QString account = user ? user->loginAccount() : QString();
    QString error;
    const QString base =
        VSafePath::resolve(QDir::homePath() + QStringLiteral("/.tolvane"), account, &error);
    if (base.isEmpty()) {
        qDebug() << "VTolVaneService::userCachePath refused" << error;
        return QString();
    }
    return base + QLatin1Char('/') + QLatin1String(folder);
}
}  // namespace

QString VTolVaneService::getImageCachePath()
{
    return userCachePath(m_user ? m_user : VTolVaneApp::instance()->user(), "imageCaches");
}

QString VTolVaneService::getFileCachePath()
{
    return userCachePath(m_user ? m_user : VTolVaneApp::instance()->user(), "fileCaches");
}

void VTolVaneService::refreshProjectGroupList(VProjectInfo* project)
{
    if (project)
        emit projectGroupListRequested(project);
}

void VTolVaneService::emitGetNextPicError()
{
    emit getNextPicError();
}

void VTolVaneService::emitGetPrePicSuccess(int from, QString fromId, QString picId, QString picPath,
                                           QString previewCache, bool bShowDelete,
                                           int chatRoomPeerType, QString projectId)
{
    emit getPrePicSuccess(from, fromId, picId, picPath, previewCache, bShowDelete, chatRoomPeerType,
                          projectId);
}

void VTolVaneService::emitGetPrePicError()
{
    emit getPrePicError();
}
