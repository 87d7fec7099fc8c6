#include "VMemoInfo.h"

#include <QSet>

#include "VPeerInfo.h"
#include "VProjectLog.h"
#include "VProjectRecordUtils.h"
#include "VProjectSign.h"
#include "VUtils.h"

using VProjectRecordUtils::edit;
namespace RL = VProjectRecordList;

VMemoInfo::VMemoInfo(VProjectInfo* projectInfo, QObject* parent)
    : VProjectBaseInfo(projectInfo, parent)
{
    m_baseType = 1;
    m_signHooks.key = [](VProjectSign* s) { return s->userId(); };
    m_signHooks.rowKey = "UserId";
    m_signHooks.count = [this]() {
        emit signCountChanged(m_signs.items.count());
        emit signedCountChanged();
    };
    m_signHooks.increase = [this](int i, VProjectSign* s) { emit projectSignIncrease(i, s); };
    m_signHooks.reduce = [this](int i) { emit projectSignReduce(i); };
    m_signHooks.move = [this](int a, int b) { emit projectSignMove(a, b); };
    m_signHooks.clear = [this]() { emit projectSignClear(); };
}

QString VMemoInfo::title() const
{
    return m_title;
}
int VMemoInfo::isNeedSign() const
{
    return m_isNeedSign;
}
int VMemoInfo::linkType() const
{
    return m_linkType;
}
QString VMemoInfo::linkId() const
{
    return m_linkId;
}
QString VMemoInfo::linkContent() const
{
    return m_linkContent;
}
QDateTime VMemoInfo::publishDate() const
{
    return m_publishDate;
}
int VMemoInfo::signCount() const
{
    return m_signs.items.count();
}
int VMemoInfo::signedCount() const
{
    int count = 0;
    for (VProjectSign* sign : m_signs.items)
        count += sign->signState() == 1 ? 1 : 0;
    return count;
}

void VMemoInfo::fillInfo(QJsonObject json)
{
    if (json.isEmpty())
        return;
    auto text = [&json](const char* key) { return json.value(QLatin1String(key)).toString(); };
    auto number = [&json](const char* key) { return json.value(QLatin1String(key)).toInt(); };
    VProjectBaseInfo::fillInfo(json);
    setTitle(text("Title"));
    setIsNeedSign(number("IsNeedConfirm"));
    setPublishDate(VUtils::jsonToDateTime(text("PublishDate")));
    setLinkType(number("LinkType"));
    setLinkId(text("LinkId"));
    setLinkContent(text("LinkContent"));
    if (json.contains(QLatin1String("VProjectSign")))
        fillProjectSigns(json.value(QLatin1String("VProjectSign")).toObject());
    else
        clearProjectSigns();
    setRecordState(0);
    emit memoInfoLoaded();
}

QJsonObject VMemoInfo::getJson()
{
    QJsonObject json = VProjectBaseInfo::getJson();
    json.insert(QStringLiteral("Title"), m_title);
    json.insert(QStringLiteral("IsNeedConfirm"), m_isNeedSign);
    json.insert(QStringLiteral("LinkType"), m_linkType);
    json.insert(QStringLiteral("LinkId"), m_linkId);
    json.insert(QStringLiteral("LinkContent"), m_linkContent);
    return json;
}

QJsonObject VMemoInfo::getProjectSignSuite()
{
    return suite("VProjectSign", m_signs.items, false);
}

QJsonObject VMemoInfo::getEntities()
{
    QJsonObject entities = VProjectBaseInfo::getEntities();
    const QJsonObject signs = getProjectSignSuite();
    if (!signs.isEmpty()) {
        QJsonArray list = entities.value(QLatin1String("Entities")).toArray();
        list.append(signs);
        entities.insert(QStringLiteral("Entities"), list);
    }
    return entities;
}

void VMemoInfo::clear()
{
    VProjectBaseInfo::clear();
    clearProjectSigns();
}

void VMemoInfo::clearProjectSigns()
{
    RL::clear(m_signs, m_signHooks);
}

void VMemoInfo::fillProjectSigns(QJsonObject json)
{
    if (json.isEmpty() || !json.contains(QLatin1String("Rows"))) {
        clearProjectSigns();
        return;
    }
    QSet<QString> stale;
    for (VProjectSign* sign : m_signs.items)
        stale.insert(sign->userId());
    for (const QJsonValue& value : json.value(QLatin1String("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString userId = row.value(QLatin1String("UserId")).toString();
        if (VProjectSign* sign = getProjectSignByUserId(userId)) {
            sign->fillInfo(row);
            if (sign->signState() == 1)
                RL::move(m_signs, m_signHooks, sign, 0);
            stale.remove(userId);
            continue;
        }
        auto* sign = new VProjectSign(this, this);
        sign->fillInfo(row);
        RL::insert(m_signs, m_signHooks, sign->signState() == 1 ? 0 : -1, sign);
    }
    for (int p = m_signs.items.count() - 1; p >= 0; --p) {
        VProjectSign* sign = m_signs.items.at(p);
        if (stale.contains(sign->userId()))
            RL::remove(m_signs, m_signHooks, sign);
    }
}

VProjectSign* VMemoInfo::getProjectSign(int index)
{
    return VEntityList::at(m_signs.items, index);
}

VProjectSign* VMemoInfo::getProjectSignByUserId(QString userId)
{
    for (VProjectSign* sign : m_signs.items) {
        if (sign->userId() == userId)
            return sign;
    }
    return nullptr;
}

void VMemoInfo::addProjectSign(VProjectSign* projectSign, int index)
{
    RL::insert(m_signs, m_signHooks, index, projectSign);
}

void VMemoInfo::addProjectSign(VProjectSign* projectSign)
{
    RL::insert(m_signs, m_signHooks, -1, projectSign);
}

void VMemoInfo::insertProjectSign(int index, VProjectSign* projectSign)
{
    RL::insert(m_signs, m_signHooks, index, projectSign);
}

void VMemoInfo::removeProjectSign(VProjectSign* projectSign)
{
    RL::remove(m_signs, m_signHooks, projectSign);
}

void VMemoInfo::removeProjectSignByUserId(QString userId)
{
    RL::removeByKey(m_signs, m_signHooks, userId);
}

void VMemoInfo::moveProjectSign(VProjectSign* projectSign, int pos)
{
    RL::move(m_signs, m_signHooks, projectSign, pos);
}

VProjectSign* VMemoInfo::addProjectSign(QJsonObject json)
{
    auto* sign = new VProjectSign(this, this);
    sign->fillInfo(json);
    RL::insert(m_signs, m_signHooks, -1, sign);
    return sign;
}

VProjectSign* VMemoInfo::addProjectSignByUserId(QString userId)
{
    auto* sign = new VProjectSign(this, this);
    sign->setId(VUtils::createUuid());
    sign->setUserId(userId);
    RL::insert(m_signs, m_signHooks, -1, sign);
    return sign;
}

void VMemoInfo::saveProjectSignList(QString data)
{
    QSet<QString> stale;
    for (VProjectSign* sign : m_signs.items)
        stale.insert(sign->userId());
    for (const QString& userId : data.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (getProjectSignByUserId(userId))
            stale.remove(userId);
        else
            addProjectSignByUserId(userId);
    }
    for (VProjectSign* sign : m_signs.items) {
        if (stale.contains(sign->userId()))
            sign->setRecordState(VRecordState::Delete);
    }
}

VProjectLog* VMemoInfo::createProjectLog(int actionType, QString userId, QString content)
{
    auto* log = new VProjectLog(this);
    log->setProjectBaseInfo(this);
    log->setLogType(1);
    log->setActionType(actionType);
    log->setUserId(userId);
    log->setCreatePersonId(userId);
    log->setCreateDate(QDateTime::currentDateTime());
    if (VPeerInfo* user = log->user())
        log->setRemarkName(user->name());
    log->setContent(content);
    return log;
}

void VMemoInfo::setIsNeedSign(int isNeedSign)
{
    edit(this, m_isNeedSign, isNeedSign, m_recordState, &VMemoInfo::isNeedSignChanged);
}

void VMemoInfo::setTitle(QString title)
{
    edit(this, m_title, title, m_recordState, &VMemoInfo::titleChanged);
}

void VMemoInfo::setLinkContent(QString linkContent)
{
    VEntityList::set(this, m_linkContent, linkContent, &VMemoInfo::linkContentChanged);
}

void VMemoInfo::setLinkId(QString linkId)
{
    VEntityList::set(this, m_linkId, linkId, &VMemoInfo::linkIdChanged);
}

void VMemoInfo::setLinkType(int linkType)
{
    VEntityList::set(this, m_linkType, linkType, &VMemoInfo::linkTypeChanged);
}

void VMemoInfo::setPublishDate(QDateTime publishDate)
{
    VEntityList::set(this, m_publishDate, publishDate, &VMemoInfo::publishDateChanged);
}
