#include "VInternationalAreaCode.h"

VInternationalAreaCode::VInternationalAreaCode(QObject* parent) : QObject(parent) {}

void VInternationalAreaCode::fillInfo(const QJsonObject& json)
{
    if (json.contains(QLatin1String("Id")))
        m_id = json.value(QLatin1String("Id")).toString();
    if (json.contains(QLatin1String("CountryCode")))
        m_countryCode = json.value(QLatin1String("CountryCode")).toString();
    if (json.contains(QLatin1String("CountryName")))
        m_countryName = json.value(QLatin1String("CountryName")).toString();
    if (json.contains(QLatin1String("AreaCode")))
        m_areaCode = json.value(QLatin1String("AreaCode")).toString();
}

QString VInternationalAreaCode::areaCode() const
{
    return m_areaCode;
}
QString VInternationalAreaCode::countryCode() const
{
    return m_countryCode;
}
QString VInternationalAreaCode::id() const
{
    return m_id;
}
QString VInternationalAreaCode::countryName() const
{
    return m_countryName;
}
int VInternationalAreaCode::recordState() const
{
    return m_recordState;
}

void VInternationalAreaCode::setAreaCode(QString areaCode)
{
    if (m_areaCode == areaCode)
        return;
    m_areaCode = areaCode;
    emit areaCodeChanged(areaCode);
}

void VInternationalAreaCode::setCountryCode(QString countryCode)
{
    if (m_countryCode == countryCode)
        return;
    m_countryCode = countryCode;
    emit countryCodeChanged(countryCode);
}

void VInternationalAreaCode::setId(QString id)
{
    if (m_id == id)
        return;
    m_id = id;
    emit idChanged(id);
}

void VInternationalAreaCode::setCountryName(QString countryName)
{
    if (m_countryName == countryName)
        return;
    m_countryName = countryName;
    emit countryNameChanged(countryName);
}

void VInternationalAreaCode::setRecordState(int recordState)
{
    // A changed mark never overwrites the new or the to-be-deleted state.
    if (m_recordState == recordState || (recordState == 2 && m_recordState != 0))
        return;
    m_recordState = recordState;
    emit recordStateChanged(recordState);
}
