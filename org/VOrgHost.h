#pragma once

#include <QJsonObject>
#include <QString>

#include "VPeerInfo.h"

class VCompanyInfo;
class VDepartment;
class VGroupInfo;
class VProjectInfo;

// What the contact and organisation flows ask of the service facade: its
// cached peers, its department bookkeeping and its reloads. The facade
// implements it and hands itself to the flows at set-up.
class VOrgHost
{
public:
    virtual ~VOrgHost();

    // Cached objects only; nothing is created.
    virtual VProjectInfo* cachedProject(const QString& id) = 0;
    virtual VCompanyInfo* cachedCompany(const QString& id) = 0;

    // The cached group of the row's "Id", made from the row when new.
    virtual VGroupInfo* groupFromRow(const QJsonObject& row) = 0;
    // The cached project of the row's "Id", made from the row when new.
    virtual VProjectInfo* projectFromRow(const QJsonObject& row) = 0;
    // The ids an apply list names that are not cached under peerType, as SQL
    // literals separated by commas; empty for a friend list.
    virtual QString getNewGroupsFromApplies(VPeerInfo::VPeerType peerType, QJsonObject json) = 0;

    virtual void addPeerToCache(VPeerInfo* peer) = 0;
    virtual void removePeerFomrCache(VPeerInfo* peer) = 0;
    // The department under parent at index (-2: its sorted place), cached.
    virtual void addDepartment(VDepartment* parent, VDepartment* info, int index) = 0;
    // A department made or moved under parent from a server row, cached.
    virtual void addDepartment(VDepartment* parent, QJsonObject json, int index) = 0;
    // A department the server no longer lists (isActive false): its subtree,
    // its cache entries and its room go.
    virtual void deleteDepartment(QString id, bool isActive) = 0;

    virtual void refreshProjectGroupList(VProjectInfo* project) = 0;
    virtual void refreshDepartment(VDepartment* department) = 0;
    virtual void refreshCompanyOrganization(VCompanyInfo* company) = 0;
};
