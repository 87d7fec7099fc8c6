/*
 * Keeps one user's sign-off of a memo, filled from a JSON row and written back with the memo's
 * identity. Most setters mark a loaded row as modified when their value changes, while the sign
 * date and the reminder flag are stored without being given the record state. A changed sign state
 * also notifies the memo, so that its signed count can be read again.
 */
#include "VProjectSign.h"

#include "VMemoInfo.h"
#include "VPeerInfo.h"
#include "VProjectRecordUtils.h"
#include "VUtils.h"

using VProjectRecordUtils::edit;

VProjectSign::VProjectSign(QObject* parent) : QObject(parent) {}

// The only place where the memo is set. A sign-off built with the other constructor has none, so
// its getJson returns an empty object.
VProjectSign::VProjectSign(VMemoInfo* memoInfo, QObject* parent)
    : QObject(parent), m_memoInfo(memoInfo)
{
}

QString VProjectSign::id() const
{
    return m_id;
}
QString VProjectSign::userId() const
{
    return m_userId;
}
QString VProjectSign::remarkName() const
{
    // A live peer's name wins over the stored one, and getJson writes whichever this returns.
    return m_user ? m_user->name() : m_remarkName;
}
int VProjectSign::signState() const
{
    return m_signState;
}
QDateTime VProjectSign::signDate() const
{
    return m_signDate;
}
QString VProjectSign::signContent() const
{
    return m_signContent;
}
int VProjectSign::recordState() const
{
    return m_recordState;
}
VMemoInfo* VProjectSign::memoInfo() const
{
    return m_memoInfo;
}
VPeerInfo* VProjectSign::user() const
{
    return m_user;
}
int VProjectSign::isRemind() const
{
    return m_isRemind;
}

void VProjectSign::fillInfo(QJsonObject json)
{
    if (json.isEmpty())
        return;
    auto text = [&json](const char* key) { return json.value(QLatin1String(key)).toString(); };
    auto number = [&json](const char* key) { return json.value(QLatin1String(key)).toInt(); };
    edit(this, m_id, text("Id"), m_recordState, &VProjectSign::idChanged);
    // Goes through the setter, not a plain edit, because the peer has to be looked up along with
    // the id.
    setUserId(text("UserId"));
    edit(this, m_remarkName, text("RemarkName"), m_recordState, &VProjectSign::remarkNameChanged);
    setSignState(number("SignState"));
    setSignDate(VUtils::jsonToDateTime(text("SignDate")));
    setSignContent(text("SignContent"));
    setIsRemind(number("IsRemind"));
    // Must stay last: the edits above turn a loaded row from 0 to 2 when a value differs, and this
    // brings it back to 0. A new row stays at 1 until here.
    VProjectRecordUtils::loaded(this, m_recordState);
}

QJsonObject VProjectSign::getJson()
{
    if (!m_memoInfo)
        return QJsonObject();
    return QJsonObject{{"Id", m_id},
                       {"ProjectId", m_memoInfo->projectId()},
                       {"SourceType", m_memoInfo->baseType()},
                       {"SourceId", m_memoInfo->id()},
                       {"UserId", m_userId},
                       {"SignState", m_signState},
                       {"SignDate", VUtils::dateTimeToJson(m_signDate)},
                       {"SignContent", m_signContent},
                       {"RecordState", m_recordState},
                       {"RemarkName", remarkName()}};
}

void VProjectSign::setId(QString id)
{
    edit(this, m_id, id, m_recordState, &VProjectSign::idChanged);
}

void VProjectSign::setUserId(QString userId)
{
    if (!VEntityList::assign(m_userId, userId))
        return;
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged(m_recordState);
    // Done before the signal, so that a slot asking for user() or remarkName() gets the peer of
    // the new id.
    m_user = VEntityPeer::find(userId);
    emit userIdChanged(userId);
}

void VProjectSign::setRemarkName(QString remarkName)
{
    edit(this, m_remarkName, remarkName, m_recordState, &VProjectSign::remarkNameChanged);
}

void VProjectSign::setSignState(int signState)
{
    // Returning on an unchanged state keeps the memo from announcing a count that did not move.
    if (!edit(this, m_signState, signState, m_recordState, &VProjectSign::signStateChanged))
        return;
    // Sent after the new state is stored, so a count taken in response already includes it. The
    // memo may be deleted, hence the test.
    if (m_memoInfo)
        emit m_memoInfo->signedCountChanged();
}

void VProjectSign::setSignDate(QDateTime signDate)
{
    // m_recordState is not passed here, so a new date alone does not mark the row modified through
    // this call.
    VEntityList::set(this, m_signDate, signDate, &VProjectSign::signDateChanged);
}

void VProjectSign::setSignContent(QString signContent)
{
    edit(this, m_signContent, signContent, m_recordState, &VProjectSign::signContentChanged);
}

void VProjectSign::setRecordState(int recordState)
{
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged(recordState);
}

void VProjectSign::setUser(VPeerInfo* peer)
{
    // Compares peers, not ids; setting the peer already held neither marks the row nor emits.
    if (m_user == peer)
        return;
    m_user = peer;
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged(m_recordState);
    emit userChanged(peer);
}

void VProjectSign::setIsRemind(int isRemind)
{
    VEntityList::set(this, m_isRemind, isRemind, &VProjectSign::isRemindChanged);
}
