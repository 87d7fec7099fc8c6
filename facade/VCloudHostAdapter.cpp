/*
 * Connects the cloud part to the facade through VCloudHost's single instance, which the adapter
 * occupies from construction to destruction. Look-ups go to the service and return null, an empty
 * object or an empty text when it is gone. Picture results travel the other way: the cloud part
 * calls the adapter, which emits the service's own signals, so listeners connect to the service
 * alone.
 */
#include "VCloudHostAdapter.h"

#include <QMetaObject>

#include "VCompanyInfo.h"
#include "VProjectInfo.h"
#include "VServiceUrl.h"
#include "VTolVaneService.h"

VCloudHostAdapter::VCloudHostAdapter(VTolVaneService* service, VServiceUrl* serviceUrl,
                                     QObject* parent)
    : QObject(parent), m_service(service), m_serviceUrl(serviceUrl)
{
    VCloudHost::setInstance(this);
}

VCloudHostAdapter::~VCloudHostAdapter()
{
    // Leaves the registration alone if another host has replaced this one meanwhile.
    if (VCloudHost::instance() == this)
        VCloudHost::setInstance(nullptr);
}

// The peer cache is keyed by type: projects and companies have look-ups of their own,
// which never create one.
VProjectInfo* VCloudHostAdapter::cloudProject(const QString& projectId)
{
    // An empty id is answered with null before any look-up; callers must also expect null for a
    // project that is not known.
    return m_service && !projectId.isEmpty() ? m_service->getProjectInfo(projectId, false)
                                             : nullptr;
}

VCompanyInfo* VCloudHostAdapter::cloudCompany(const QString& companyId)
{
    return m_service && !companyId.isEmpty() ? m_service->getCompanyInfo(companyId, false)
                                             : nullptr;
}

// As the facade's own requests meeting a forgotten token: the re-login, no box.
void VCloudHostAdapter::sessionExpired()
{
    if (m_service)
        m_service->onErrorOccurred(1025, QString(), QString());
}

VPeerInfo* VCloudHostAdapter::cloudPeer(const QString& userId)
{
    // Unlike the project and company look-ups this passes true, asking for the peer to be created
    // when it is missing.
    return m_service ? m_service->getPeerInfo(userId, true) : nullptr;
}

void VCloudHostAdapter::refreshProjectGroups(VProjectInfo* project)
{
    if (m_service)
        m_service->refreshProjectGroupList(project);
}

// The project folders of the storage follow the shown projects.
QJsonObject VCloudHostAdapter::projectListData()
{
    return m_service ? m_service->getCloudProjectListJson(true) : QJsonObject();
}

QString VCloudHostAdapter::tolvaneCloudFileUrl()
{
    // Depends on the URL object only, so it still answers after the service has been destroyed.
    return m_serviceUrl ? m_serviceUrl->tolvaneCloudFileUrl() : QString();
}

void VCloudHostAdapter::closeImage()
{
    if (m_service)
        m_service->emitCloseImage();
}

void VCloudHostAdapter::prePicError()
{
    if (m_service)
        emit m_service->getPrePicError();
}

void VCloudHostAdapter::nextPicError()
{
    if (m_service)
        emit m_service->getNextPicError();
}

void VCloudHostAdapter::prePicSuccess(int from, QString fromId, QString picId, QString picPath,
                                      QString previewCache, bool bShowDelete)
{
    // The cloud part has no chat room: -1 and the empty text fill the last two arguments, the
    // first of which carries the room's peer type when a chat steps through pictures.
    if (m_service)
        emit m_service->getPrePicSuccess(from, fromId, picId, picPath, previewCache, bShowDelete,
                                         -1, QString());
}

void VCloudHostAdapter::nextPicSuccess(int from, QString fromId, QString picId, QString picPath,
                                       QString previewCache, bool bShowDelete)
{
    if (m_service)
        emit m_service->getNextPicSuccess(from, fromId, picId, picPath, previewCache, bShowDelete,
                                          -1, QString());
}
