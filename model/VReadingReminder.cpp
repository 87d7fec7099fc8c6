#include "VReadingReminder.h"

#include "VEntityList.h"
#include "VPeerInfo.h"
#include "VUtils.h"

using VEntityList::set;

VReadingReminder::VReadingReminder(QObject* parent) : QObject(parent) {}

QDateTime VReadingReminder::createDate() const
{
    return m_createDate;
}
QString VReadingReminder::createPersonId() const
{
    return m_createPersonId;
}
QString VReadingReminder::id() const
{
    return m_id;
}
QString VReadingReminder::postContent() const
{
    return m_postContent;
}
QString VReadingReminder::projectId() const
{
    return m_projectId;
}
int VReadingReminder::recordState() const
{
    return m_recordState;
}
QString VReadingReminder::remark() const
{
    return m_remark;
}
QString VReadingReminder::replyContent() const
{
    return m_replyContent;
}
QString VReadingReminder::sourceChildId() const
{
    return m_sourceChildId;
}
QString VReadingReminder::sourceId() const
{
    return m_sourceId;
}
int VReadingReminder::sourceType() const
{
    return m_sourceType;
}
int VReadingReminder::state() const
{
    return m_state;
}
QString VReadingReminder::title() const
{
    return m_title;
}
int VReadingReminder::type() const
{
    return m_type;
}

VPeerInfo* VReadingReminder::peer()
{
    if (!m_peer && !m_createPersonId.isEmpty())
        m_peer = VEntityPeer::find(m_createPersonId);
    return m_peer;
}

void VReadingReminder::fillInfo(QJsonObject json)
{
    if (json.isEmpty())
        return;
    // Only the keys the row has.
    auto apply = [&json](const char* key, auto&& setter) {
        if (json.contains(QLatin1String(key)))
            setter(json.value(QLatin1String(key)));
    };
    apply("CreateDate",
          [this](const QJsonValue& v) { setCreateDate(VUtils::jsonToDateTime(v.toString())); });
    apply("CreatePersonId", [this](const QJsonValue& v) { setCreatePersonId(v.toString()); });
    apply("Id", [this](const QJsonValue& v) { setId(v.toString()); });
    apply("PostContent", [this](const QJsonValue& v) { setPostContent(v.toString()); });
    apply("ProjectId", [this](const QJsonValue& v) { setProjectId(v.toString()); });
    apply("Remark", [this](const QJsonValue& v) { setRemark(v.toString()); });
    apply("ReplyContent", [this](const QJsonValue& v) { setReplyContent(v.toString()); });
    apply("SourceChildId", [this](const QJsonValue& v) { setSourceChildId(v.toString()); });
    apply("SourceId", [this](const QJsonValue& v) { setSourceId(v.toString()); });
    apply("SourceType", [this](const QJsonValue& v) { setSourceType(v.toInt()); });
    apply("State", [this](const QJsonValue& v) { setState(v.toInt()); });
    apply("Title", [this](const QJsonValue& v) { setTitle(v.toString()); });
    apply("Type", [this](const QJsonValue& v) { setType(v.toInt()); });
}

void VReadingReminder::setCreateDate(QDateTime createDate)
{
    set(this, m_createDate, createDate, &VReadingReminder::createDateChanged);
}
void VReadingReminder::setCreatePersonId(QString createPersonId)
{
    if (!VEntityList::assign(m_createPersonId, createPersonId))
        return;
    emit createPersonIdChanged(createPersonId);
    m_peer = VEntityPeer::find(createPersonId);
    emit peerChanged();
}
void VReadingReminder::setId(QString id)
{
    set(this, m_id, id, &VReadingReminder::idChanged);
}
void VReadingReminder::setPostContent(QString postContent)
{
    set(this, m_postContent, postContent, &VReadingReminder::postContentChanged);
}
void VReadingReminder::setProjectId(QString projectId)
{
    set(this, m_projectId, projectId, &VReadingReminder::projectIdChanged);
}
void VReadingReminder::setRecordState(int recordState)
{
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged(recordState);
}
void VReadingReminder::setRemark(QString remark)
{
    set(this, m_remark, remark, &VReadingReminder::remarkChanged);
}
void VReadingReminder::setReplyContent(QString replyContent)
{
    set(this, m_replyContent, replyContent, &VReadingReminder::replyContentChanged);
}
void VReadingReminder::setSourceChildId(QString sourceChildId)
{
    set(this, m_sourceChildId, sourceChildId, &VReadingReminder::sourceChildIdChanged);
}
void VReadingReminder::setSourceId(QString sourceId)
{
    set(this, m_sourceId, sourceId, &VReadingReminder::sourceIdChanged);
}
void VReadingReminder::setSourceType(int sourceType)
{
    set(this, m_sourceType, sourceType, &VReadingReminder::sourceTypeChanged);
}
void VReadingReminder::setState(int state)
{
    set(this, m_state, state, &VReadingReminder::stateChanged);
}
void VReadingReminder::setTitle(QString title)
{
    set(this, m_title, title, &VReadingReminder::titleChanged);
}
void VReadingReminder::setType(int type)
{
    set(this, m_type, type, &VReadingReminder::typeChanged);
}
