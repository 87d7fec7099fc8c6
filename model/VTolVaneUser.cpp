#include "VTolVaneUser.h"

VTolVaneUser::VTolVaneUser(QObject* parent) : QObject(parent) {}

QString VTolVaneUser::id() const
{
    return m_id;
}

void VTolVaneUser::setId(const QString& id)
{
    if (m_id == id)
        return;
    m_id = id;
    emit idChanged();
}

QJsonObject VTolVaneUser::getUserJson() const
{
    return QJsonObject{{QStringLiteral("Id"), m_id}};
}
