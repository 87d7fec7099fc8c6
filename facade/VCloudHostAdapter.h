/*
 * Declares the bridge by which the cloud part asks the facade for projects, companies, peers and
 * URLs, and reports picture steps back. It is a QObject for the sake of its parent, while the
 * overridden methods come from the VCloudHost interface.
 */
#pragma once

#include <QObject>
#include <QPointer>

#include "VCloudHost.h"

class VTolVaneService;
class VServiceUrl;

// Answers the cloud part's questions from the facade; registered as the cloud
// host while it lives.
class VCloudHostAdapter : public QObject, public VCloudHost
{
    Q_OBJECT
public:
    VCloudHostAdapter(VTolVaneService* service, VServiceUrl* serviceUrl, QObject* parent);
    ~VCloudHostAdapter() override;

    VProjectInfo* cloudProject(const QString& projectId) override;
    VCompanyInfo* cloudCompany(const QString& companyId) override;
    VPeerInfo* cloudPeer(const QString& userId) override;
    void refreshProjectGroups(VProjectInfo* project) override;
    QJsonObject projectListData() override;
    QString tolvaneCloudFileUrl() override;
    void sessionExpired() override;

    void closeImage() override;
    void prePicError() override;
    void nextPicError() override;
    void prePicSuccess(int from, QString fromId, QString picId, QString picPath,
                       QString previewCache, bool bShowDelete) override;
    void nextPicSuccess(int from, QString fromId, QString picId, QString picPath,
                        QString previewCache, bool bShowDelete) override;

private:
    // Watched, not owned: a QPointer turns null when its object is destroyed, so either may go
    // before the adapter, and each use has to test it first.
    QPointer<VTolVaneService> m_service;
    QPointer<VServiceUrl> m_serviceUrl;
};
