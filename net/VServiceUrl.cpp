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
