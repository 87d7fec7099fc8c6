// Friends, chat groups, members of group-like peers, peer lookups and the
// blacklist on the REST services.
#include "VNetworkDBService.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>

#include "IHttpListener.h"
#include "VBlackContactsService.h"
#include "VContactsService.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VGroupService.h"
#include "VHttpJsonListener.h"
#include "VPeerInfo.h"
#include "VProjectGroup.h"
#include "VProjectGroupService.h"
#include "VSpaceMemberService.h"
#include "VSqlConditions.h"
#include "VUserService.h"

QJsonObject VNetworkDBService::getPeerInfoByConditions(const QString& peerId,
                                                       VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Id=%1")).arg(peerId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(
        m_userService->getUserInfoByConditions(token(), userId(), conditions, listener));
}

QJsonObject VNetworkDBService::searchFriends(const QString& text, VHttpJsonListener* listener)
{
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Account = %1 or MobilePhone = %1")).arg(text),
              listener, &conditions))
        return QJsonObject();
    return m_userService->getUserInfoByConditions(token(), userId(), conditions, listener);
}

int VNetworkDBService::deleteFriend(const QString& contactId, VHttpJsonListener* listener)
{
    m_contactsService->removeContact(token(), userId(), contactId, listener);
    return listener ? 0 : lastReplyCode(m_contactsService);
}

QJsonObject VNetworkDBService::getFriendByConditions(const QString& contactId,
                                                     VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("ContactId=%1")).arg(contactId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(m_contactsService->getContacts(token(), userId(), conditions, listener));
}

QJsonObject VNetworkDBService::createGroup(const QString& txGroupId, const QString& name,
                                           VHttpJsonListener* listener)
{
    const QJsonObject row{{QStringLiteral("TXGroupId"), txGroupId}, {QStringLiteral("Name"), name}};
    return m_groupService->createGroup(token(), userId(), row, listener);
}

QJsonObject VNetworkDBService::getGroupByConditions(const QString& groupId,
                                                    VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Id=%1")).arg(groupId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(
        m_groupService->getGroupsByConditions(token(), userId(), conditions, listener));
}

QJsonObject VNetworkDBService::searchGroups(const QString& text, VHttpJsonListener* listener)
{
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Name like %1")).argLike(text), listener, &conditions))
        return QJsonObject();
    return m_groupService->getGroupsByConditions(token(), userId(), conditions, listener);
}

int VNetworkDBService::modifyContact(VFriendInfo* friendInfo, VHttpJsonListener* listener)
{
    if (!friendInfo)
        return -1;
    const QJsonObject row{{QStringLiteral("ContactId"), friendInfo->id()},
                          {QStringLiteral("RemarkName"), friendInfo->alias()},
                          {QStringLiteral("RemarkInfo"), friendInfo->remarkInfo()},
                          {QStringLiteral("MobilePhone"), friendInfo->mobilePhone()}};
    m_contactsService->modifyContact(token(), userId(), row, listener);
    return listener ? 0 : lastReplyCode(m_contactsService);
}

int VNetworkDBService::addMembers(VPeerInfo* group, const QStringList& userIds,
                                  VHttpJsonListener* listener)
{
    QJsonArray rows;
    for (const QString& id : userIds)
        rows.append(QJsonObject{{QStringLiteral("UserId"), id}, {QStringLiteral("MemberType"), 1}});
    const QJsonObject entities{{QStringLiteral("Rows"), rows},
                               {QStringLiteral("EntityName"), QStringLiteral("VGroupMember")}};
    if (!group || group->peerType() != VPeerInfo::Group)
        return -1;
    const QJsonObject result =
        m_groupService->addMembers(token(), userId(), group->id(), entities, listener);
    if (listener)
        return 0;
    const QJsonValue added = result.value(QStringLiteral("Rows"));
    auto* groupInfo = qobject_cast<VGroupInfo*>(group);
    if (!added.isArray() || !groupInfo)
        return -1;
    for (const QJsonValue& row : added.toArray())
        if (row.isObject())
            groupInfo->addMember(row.toObject(), -1);
    return 0;
}

QJsonObject VNetworkDBService::getMembers(VPeerInfo* peer, const QString& conditions,
                                          const QString& orderSuffix, VHttpJsonListener* listener)
{
    if (!peer)
        return QJsonObject();
    QString groupConditions =
        conditions +
        QStringLiteral(
            " order by IF(g.RemarkName='' || ISNULL(g.RemarkName), u.NickName, g.RemarkName) ");
    QString spaceConditions = conditions + QStringLiteral(" order by MemberType desc, createdate ");
    if (!orderSuffix.isEmpty()) {
        groupConditions += orderSuffix;
        spaceConditions += orderSuffix;
    }
    switch (peer->peerType()) {
        case VPeerInfo::Group:
            return m_groupService->getMembers(token(), userId(), peer->id(), groupConditions,
                                              listener);
        case VPeerInfo::Space:
            return m_spaceMemberService->getSpaceMembers(peer->id(), spaceConditions, listener);
        case VPeerInfo::ProjectGroup: {
            auto* projectGroup = qobject_cast<VGroupInfo*>(peer);
            VGroupInfo* project = projectGroup ? projectGroup->owner() : nullptr;
            if (!project) {
                qDebug() << "VNetworkDBService::getMembers"
                         << "项目群所属项目为空: " + peer->id();
                return QJsonObject();
            }
            QString text;
            if (!fill(
                    VSqlConditions(QStringLiteral("(pgm.ProjectGroupId = %1 and pgm.State <> 99)"))
                        .arg(peer->id()),
                    listener, &text))
                return QJsonObject();
            // The caller's conditions are a filter fragment of its own, not a value.
            if (!conditions.isEmpty())
                text += QStringLiteral(" and (%1)").arg(conditions);
            text += QStringLiteral(
                " order by pgm.MemberType desc,IF(pgm.RemarkName='' || ISNULL(pgm.RemarkName), "
                "u.NickName, pgm.RemarkName)");
            if (!orderSuffix.isEmpty())
                text += orderSuffix;
            return m_projectGroupService->getProjectGroupMembers(token(), userId(), project->id(),
                                                                 text, listener);
        }
        default:
            return QJsonObject();
    }
}

int VNetworkDBService::modifyGroup(VPeerInfo* peer, VHttpJsonListener* listener)
{
    if (!peer)
        return -1;
    auto* group = qobject_cast<VGroupInfo*>(peer);
    if (group && group->owner()) {
        auto* projectGroup = qobject_cast<VProjectGroup*>(peer);
        if (!projectGroup) {
            qDebug() << "id:" + peer->id() + " 无法转换为项目分组";
            return -1;
        }
        const QJsonObject row{{QStringLiteral("Id"), projectGroup->id()},
                              {QStringLiteral("Name"), projectGroup->name()},
                              {QStringLiteral("BriefName"), projectGroup->briefName()},
                              {QStringLiteral("InnerCode"), projectGroup->innerCode()},
                              {QStringLiteral("ItemIndex"), projectGroup->itemIndex()}};
        m_projectGroupService->modifyProjectGroup(token(), userId(), group->owner()->id(), row,
                                                  listener);
        return listener ? 0 : lastReplyCode(m_projectGroupService);
    }
    const QJsonObject row{
        {QStringLiteral("Id"), peer->id()},
        {QStringLiteral("Name"), peer->name()},
        {QStringLiteral("LastModifyDate"), QDateTime::currentDateTime().toString(Qt::TextDate)}};
    m_groupService->modifyGroup(token(), userId(), row, listener);
    return listener ? 0 : lastReplyCode(m_groupService);
}

QJsonObject VNetworkDBService::modifyMember(VPeerInfo* peer, const QJsonObject& row,
                                            VHttpJsonListener* listener)
{
    if (!peer)
        return QJsonObject();
    if (peer->peerType() == VPeerInfo::Group)
        return m_groupService->modifyMember(token(), userId(), row, listener);
    if (peer->peerType() == VPeerInfo::ProjectGroup)
        return m_projectGroupService->modifyProjectGroupMember(token(), userId(), row, listener);
    return QJsonObject();
}

int VNetworkDBService::removeMember(VPeerInfo* peer, const QString& memberId,
                                    VHttpJsonListener* listener)
{
    if (!peer)
        return 0;
    if (peer->peerType() == VPeerInfo::Group)
        return m_groupService->removeMember(token(), userId(), memberId, listener);
    if (peer->peerType() == VPeerInfo::ProjectGroup) {
        const QJsonObject entities{
            {QStringLiteral("Rows"), QJsonArray{QJsonObject{{QStringLiteral("Id"), memberId}}}}};
        return m_projectGroupService->removeProjectGroupMembers(token(), userId(), entities,
                                                                listener);
    }
    return 0;
}

int VNetworkDBService::removeMembers(VPeerInfo* peer, const QStringList& memberIds,
                                     VHttpJsonListener* listener)
{
    if (!peer)
        return -1;
    QJsonArray rows;
    for (const QString& id : memberIds)
        rows.append(QJsonObject{{QStringLiteral("Id"), id}});
    QJsonObject entities{{QStringLiteral("Rows"), rows}};
    if (peer->peerType() == VPeerInfo::Group) {
        entities.insert(QStringLiteral("EntityName"), QStringLiteral("VGroupMember"));
        return m_groupService->removeMembers(token(), userId(), entities, listener);
    }
    if (peer->peerType() == VPeerInfo::ProjectGroup)
        return m_projectGroupService->removeProjectGroupMembers(token(), userId(), entities,
                                                                listener);
    return -1;
}

QJsonObject VNetworkDBService::addBlackContact(const QString& blackUserId, IHttpListener* listener)
{
    const QJsonObject row{{QStringLiteral("BlackUserId"), blackUserId}};
    return m_blackContactsService->addBlackContact(token(), userId(), row, listener);
}

QJsonObject VNetworkDBService::getPeerInfoByTXId(const QString& txId, IHttpListener* listener)
{
    return m_userService->getPeerInfoByTXId(token(), userId(), txId, listener);
}

QJsonObject VNetworkDBService::getPeerList(const QString& conditions, VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_userService->getUserInfoByConditions(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getFriendList(const QString& conditions, VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_contactsService->getContacts(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::deleteGroup(const QString& groupId, const QString& txGroupId,
                                           VHttpJsonListener* listener)
{
    return m_groupService->deleteGroup(token(), userId(), groupId, txGroupId, listener);
}

QJsonObject VNetworkDBService::getGroupList(VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_groupService->getGroups(token(), userId(), listener);
}

QJsonObject VNetworkDBService::getBlackContacts(const QString& conditions, IHttpListener* listener)
{
    return m_blackContactsService->getBlackContacts(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::removeBlackContact(const QString& blackUserId,
                                                  IHttpListener* listener)
{
    return m_blackContactsService->removeBlackContact(token(), userId(), blackUserId, listener);
}
