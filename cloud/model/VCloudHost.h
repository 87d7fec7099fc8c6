#pragma once

#include <QJsonObject>
#include <QString>

class VProjectInfo;
class VCompanyInfo;
class VPeerInfo;

// What the cloud part asks of the main facade (projects, companies, people and
// the picture viewer). The facade registers one at set-up; until then every
// question has no answer.
class VCloudHost
{
public:
    virtual ~VCloudHost() = default;

    static VCloudHost* instance();
    static void setInstance(VCloudHost* host);

    virtual VProjectInfo* cloudProject(const QString& projectId) = 0;
    virtual VCompanyInfo* cloudCompany(const QString& companyId) = 0;
    // The facade's peer of a user id, made when missing.
    virtual VPeerInfo* cloudPeer(const QString& userId) = 0;
    virtual void refreshProjectGroups(VProjectInfo* project) = 0;
    virtual QJsonObject projectListData() = 0;
    virtual QString tolvaneCloudFileUrl() = 0;
    // A cloud request met a token the service no longer knows: the main
    // session signs in again (nothing without a host).
    virtual void sessionExpired() {}

    virtual void closeImage() = 0;
    virtual void prePicError() = 0;
    virtual void nextPicError() = 0;
    virtual void prePicSuccess(int from, QString fromId, QString picId, QString picPath,
                               QString previewCache, bool bShowDelete) = 0;
    virtual void nextPicSuccess(int from, QString fromId, QString picId, QString picPath,
                                QString previewCache, bool bShowDelete) = 0;
};
