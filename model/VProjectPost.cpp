/*
 * Holds a comment or thumb-up, reads it from a JSON row and writes it back as one. Setters go
 * through VRecordState, so that a change to a field also marks a loaded post as modified, and
 * fillInfo ends by marking it loaded again. The author and the replied-to user are each kept as an
 * id, a stored name and a peer; the peer's current name wins while the peer is alive.
 */
#include "VProjectPost.h"

#include "VEntityList.h"
#include "VPeerInfo.h"
#include "VProjectBaseInfo.h"
#include "VUtils.h"

VProjectPost::VProjectPost(QObject* parent) : QObject(parent) {}

int VProjectPost::postType() const
{
    return m_postType;
}
QString VProjectPost::id() const
{
    return m_id;
}
QString VProjectPost::replyId() const
{
    return m_replyId;
}
QString VProjectPost::replyUserId() const
{
    return m_replyUserId;
}
QString VProjectPost::replyUserRemarkName() const
{
    // The stored name is the fallback when no peer is held. This getter does not look one up;
    // setReplyUserId and replyUser() do.
    return m_replyUser ? m_replyUser->name() : m_replyUserRemarkName;
}
QString VProjectPost::content() const
{
    return m_content;
}
QDateTime VProjectPost::createDate() const
{
    return m_createDate;
}
QString VProjectPost::createPersonId() const
{
    return m_createPersonId;
}
QString VProjectPost::remarkName() const
{
    return m_createPerson ? m_createPerson->name() : m_remarkName;
}
int VProjectPost::state() const
{
    return m_state;
}
int VProjectPost::recordState() const
{
    return m_recordState;
}
VProjectBaseInfo* VProjectPost::projectBaseInfo() const
{
    return m_projectBaseInfo;
}

VPeerInfo* VProjectPost::createPerson()
{
    // Covers a peer that was not held when the id was set or has been deleted since: as long as
    // the id is not empty, each call tries again.
    if (!m_createPerson && !m_createPersonId.isEmpty())
        m_createPerson = VEntityPeer::find(m_createPersonId);
    return m_createPerson;
}

VPeerInfo* VProjectPost::replyUser()
{
    if (!m_replyUser && !m_replyUserId.isEmpty())
        m_replyUser = VEntityPeer::find(m_replyUserId);
    return m_replyUser;
}

void VProjectPost::setProjectBaseInfo(VProjectBaseInfo* info)
{
    m_projectBaseInfo = info;
}

QJsonObject VProjectPost::getJson()
{
    // Project id, source type and source id come from the project record, so a post without one,
    // or whose record was deleted, yields an empty object.
    if (!m_projectBaseInfo)
        return QJsonObject();
    return QJsonObject{{"PostType", m_postType},
                       {"Id", m_id},
                       {"ProjectId", m_projectBaseInfo->projectId()},
                       {"SourceType", m_projectBaseInfo->baseType()},
                       {"SourceId", m_projectBaseInfo->id()},
                       {"ReplyId", m_replyId},
                       {"Content", m_content},
                       {"State", m_state},
                       {"RecordState", m_recordState}};
}

void VProjectPost::fillInfo(QJsonObject json)
{
    // An empty object changes nothing, not even the record state. In a non-empty one, a missing
    // text or number key resets its field to an empty string or 0.
    if (json.isEmpty())
        return;
    auto text = [&json](const char* key) { return json.value(QLatin1String(key)).toString(); };
    auto number = [&json](const char* key) { return json.value(QLatin1String(key)).toInt(); };
    setPostType(number("PostType"));
    setId(text("Id"));
    setReplyId(text("ReplyId"));
    setReplyUserId(text("ReplyUserId"));
    // Stores the row's name even while a live peer supplies the one shown, so it is there once the
    // peer is gone.
    VRecordState::edit(this, m_replyUserRemarkName, text("ReplyUserRemarkName"), m_recordState,
                       &VProjectPost::replyUserRemarkNameChanged);
    setContent(text("Content"));
    setCreateDate(VUtils::jsonToDateTime(text("CreateDate")));
    setCreatePersonId(text("CreatePersonId"));
    VRecordState::edit(this, m_remarkName, text("RemarkName"), m_recordState,
                       &VProjectPost::remarkNameChanged);
    setState(number("State"));
    // Has to follow all the edits, since each may mark the post modified. A loaded post refilled
    // with a new content goes from 0 to 2 and back to 0 here; marked any earlier, it would stay at
    // 2 and look like a local change.
    if (VRecordState::markLoaded(m_recordState))
        emit recordStateChanged();
}

void VProjectPost::setPostType(int postType)
{
    VRecordState::edit(this, m_postType, postType, m_recordState, &VProjectPost::postTypeChanged);
}

void VProjectPost::setId(QString id)
{
    VRecordState::edit(this, m_id, id, m_recordState, &VProjectPost::idChanged);
}

void VProjectPost::setReplyId(QString replyId)
{
    VRecordState::edit(this, m_replyId, replyId, m_recordState, &VProjectPost::replyIdChanged);
}

void VProjectPost::setReplyUserId(QString replyUserId)
{
    // An unchanged id stops here, so setting the same id again neither marks the post nor repeats
    // the lookup.
    if (!VEntityList::assign(m_replyUserId, replyUserId))
        return;
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged();
    // The peer is replaced before the signal, so a slot that reads replyUserRemarkName() already
    // gets the name belonging to the new id.
    m_replyUser = VEntityPeer::find(replyUserId);
    emit replyUserIdChanged();
}

void VProjectPost::setReplyUserRemarkName(QString replyUserRemarkName)
{
    VRecordState::edit(this, m_replyUserRemarkName, replyUserRemarkName, m_recordState,
                       &VProjectPost::replyUserRemarkNameChanged);
}

void VProjectPost::setContent(QString content)
{
    VRecordState::edit(this, m_content, content, m_recordState, &VProjectPost::contentChanged);
}

void VProjectPost::setCreateDate(QDateTime datetime)
{
    VRecordState::edit(this, m_createDate, datetime, m_recordState,
                       &VProjectPost::createDateChanged);
}

void VProjectPost::setCreatePersonId(QString personId)
{
    if (!VEntityList::assign(m_createPersonId, personId))
        return;
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged();
    // Same order as in setReplyUserId: remarkName() must find the new author when
    // createPersonIdChanged arrives.
    m_createPerson = VEntityPeer::find(personId);
    emit createPersonIdChanged();
}

void VProjectPost::setRemarkName(QString remarkName)
{
    VRecordState::edit(this, m_remarkName, remarkName, m_recordState,
                       &VProjectPost::remarkNameChanged);
}

void VProjectPost::setState(int state)
{
    VRecordState::edit(this, m_state, state, m_recordState, &VProjectPost::stateChanged);
}

void VProjectPost::setRecordState(int recordState)
{
    // Sets the state directly without touching a field; the signal is emitted only if accept()
    // takes the value.
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged();
}
