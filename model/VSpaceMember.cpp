#include "VSpaceMember.h"

VSpaceMember::VSpaceMember(QObject* parent) : VGroupMember(parent) {}

int VSpaceMember::state() const
{
    return m_state;
}
int VSpaceMember::isCustomerService() const
{
    return m_isCustomerService;
}

QJsonObject VSpaceMember::getJson()
{
    QJsonObject json = VGroupMember::getJson();
    json.insert(QStringLiteral("State"), m_state);
    json.insert(QStringLiteral("IsCustomerService"), m_isCustomerService);
    return json;
}

void VSpaceMember::fillInfo(QJsonObject json)
{
    VGroupMember::fillInfo(json);
    if (json.contains(QLatin1String("State")))
        setState(json.value(QLatin1String("State")).toInt());
    if (json.contains(QLatin1String("IsCustomerService")))
        setIsCustomerService(json.value(QLatin1String("IsCustomerService")).toInt());
    markLoaded();
}

void VSpaceMember::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    markModified();
    emit stateChanged();
}

void VSpaceMember::setIsCustomerService(int isCustomerService)
{
    if (m_isCustomerService == isCustomerService)
        return;
    m_isCustomerService = isCustomerService;
    markModified();
    emit isCustomerServiceChanged();
}
