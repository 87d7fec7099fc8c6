/*
 * Keeps one log entry in step with a JSON row and signals fields as they change. fillInfo reads
 * the row and passes its values through the setters, which hand field, value and signal to
 * VEntityList::set. The log type is not read from the row, so it has to be set before the fill,
 * because it decides how the content is parsed. The peers behind the two ids are looked up on
 * request and then remembered.
 */
#include "VProjectLog.h"

#include <QJsonArray>

#include "VEntityList.h"
#include "VPeerInfo.h"
#include "VProjectBaseInfo.h"
#include "VUtils.h"

using VEntityList::set;

VProjectLog::VProjectLog(QObject* parent) : QObject(parent) {}

int VProjectLog::logType() const
{
    return m_logType;
}
QString VProjectLog::id() const
{
    return m_id;
}
QString VProjectLog::userId() const
{
    return m_userId;
}
int VProjectLog::actionType() const
{
    return m_actionType;
}
QString VProjectLog::content() const
{
    return m_content;
}
int VProjectLog::recordState() const
{
    return m_recordState;
}
QString VProjectLog::remarkName() const
{
    return m_remarkName;
}
int VProjectLog::state() const
{
    return m_state;
}
QString VProjectLog::createPersonId() const
{
    return m_createPersonId;
}
QDateTime VProjectLog::createDate() const
{
    return m_createDate;
}
VProjectBaseInfo* VProjectLog::projectBaseInfo() const
{
    return m_projectBaseInfo;
}

VPeerInfo* VProjectLog::user()
{
    // QPointer turns null when the peer is deleted, so a later call looks it up again by id. With
    // no remembered peer, an empty id gives null without a lookup.
    if (!m_user && !m_userId.isEmpty())
        m_user = VEntityPeer::find(m_userId);
    return m_user;
}

VPeerInfo* VProjectLog::createPerson()
{
    if (!m_createPerson && !m_createPersonId.isEmpty())
        m_createPerson = VEntityPeer::find(m_createPersonId);
    return m_createPerson;
}

void VProjectLog::setProjectBaseInfo(VProjectBaseInfo* info)
{
    m_projectBaseInfo = info;
}

void VProjectLog::fillInfo(QJsonObject json)
{
    // An empty object leaves the entry untouched, whereas a non-empty one that lacks a text or
    // number key resets that field to an empty string or 0.
    if (json.isEmpty())
        return;
    auto text = [&json](const char* key) { return json.value(QLatin1String(key)).toString(); };
    auto number = [&json](const char* key) { return json.value(QLatin1String(key)).toInt(); };
    setId(text("Id"));
    setUserId(text("UserId"));
    setActionType(number("ActionType"));
    setRemarkName(text("RemarkName"));
    setState(number("State"));
    setCreatePersonId(text("CreatePersonId"));
    setCreateDate(VUtils::jsonToDateTime(text("CreateDate")));
    if (VRecordState::markLoaded(m_recordState))
        emit recordStateChanged(m_recordState);
    // Type 3 takes Content as plain text, every other type as an array. If the type is set too
    // late, the conversion finds the wrong JSON kind and yields an empty content.
    if (m_logType == 3) {
        setContent(text("Content"));
        return;
    }
    // The array ["a", "b"] becomes a, a carriage return, then b. A missing Content gives an empty
    // text.
    QStringList parts;
    for (const QJsonValue& value : json.value(QLatin1String("Content")).toArray())
        parts << value.toString();
    setContent(parts.join(QChar(13)));
}

void VProjectLog::setId(QString id)
{
    set(this, m_id, id, &VProjectLog::idChanged);
}
void VProjectLog::setUserId(QString userId)
{
    set(this, m_userId, userId, &VProjectLog::userIdChanged);
}
void VProjectLog::setActionType(int actionType)
{
    set(this, m_actionType, actionType, &VProjectLog::actionTypeChanged);
}
void VProjectLog::setContent(QString content)
{
    set(this, m_content, content, &VProjectLog::contentChanged);
}
void VProjectLog::setRecordState(int recordState)
{
    // accept() decides whether the new state is taken; a refused one emits nothing.
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged(recordState);
}
void VProjectLog::setRemarkName(QString remarkName)
{
    set(this, m_remarkName, remarkName, &VProjectLog::remarkNameChanged);
}
void VProjectLog::setState(int state)
{
    set(this, m_state, state, &VProjectLog::stateChanged);
}
void VProjectLog::setCreatePersonId(QString createPersonId)
{
    set(this, m_createPersonId, createPersonId, &VProjectLog::createPersonIdChanged);
}
void VProjectLog::setCreateDate(QDateTime createDate)
{
    set(this, m_createDate, createDate, &VProjectLog::createDateChanged);
}
void VProjectLog::setLogType(int logType)
{
    set(this, m_logType, logType, &VProjectLog::logTypeChanged);
}
