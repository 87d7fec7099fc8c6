#include "VServiceUrl.h"

VServiceUrl::VServiceUrl(QObject* parent) : QObject(parent) {}

QString VServiceUrl::cloudServiceUrl() const
{
    return m_cloudServiceUrl;
}

void VServiceUrl::setCloudServiceUrl(const QString& url)
{
    if (m_cloudServiceUrl == url)
        return;
    m_cloudServiceUrl = url;
    emit cloudServiceUrlChanged();
}

QString VServiceUrl::corporationCloudFileUrl() const
{
    return m_corporationCloudFileUrl;
}

void VServiceUrl::setCorporationCloudFileUrl(const QString& url)
{
    if (m_corporationCloudFileUrl == url)
        return;
    m_corporationCloudFileUrl = url;
    emit corporationCloudFileUrlChanged();
}

QString VServiceUrl::spaceCloudFileUrl() const
{
    return m_spaceCloudFileUrl;
}

void VServiceUrl::setSpaceCloudFileUrl(const QString& url)
{
    if (m_spaceCloudFileUrl == url)
        return;
    m_spaceCloudFileUrl = url;
    emit spaceCloudFileUrlChanged();
}

QString VServiceUrl::tolvaneCloudFileUrl() const
{
    return m_tolvaneCloudFileUrl;
}

void VServiceUrl::setTolvaneCloudFileUrl(const QString& url)
{
    if (m_tolvaneCloudFileUrl == url)
        return;
    m_tolvaneCloudFileUrl = url;
    emit tolvaneCloudFileUrlChanged();
}
