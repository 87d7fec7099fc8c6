#include "VCloudUser.h"

VCloudUser::VCloudUser(QObject* parent) : QObject(parent) {}

QString VCloudUser::id() const
{
    return m_id;
}
QString VCloudUser::token() const
{
    return m_token;
}

void VCloudUser::setId(const QString& id)
{
    if (m_id == id)
        return;
    m_id = id;
    emit idChanged();
}

void VCloudUser::setToken(const QString& token)
{
    if (m_token == token)
        return;
    m_token = token;
    emit tokenChanged();
}
