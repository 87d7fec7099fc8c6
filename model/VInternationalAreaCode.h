#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

// One international dialling code of the login page.
class VInternationalAreaCode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString areaCode READ areaCode WRITE setAreaCode NOTIFY areaCodeChanged)
    Q_PROPERTY(QString countryCode READ countryCode WRITE setCountryCode NOTIFY countryCodeChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString countryName READ countryName WRITE setCountryName NOTIFY countryNameChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
public:
    explicit VInternationalAreaCode(QObject* parent = nullptr);

    // Takes "Id", "CountryCode", "CountryName" and "AreaCode" where present, silently.
    void fillInfo(const QJsonObject& json);

    QString areaCode() const;
    QString countryCode() const;
    QString id() const;
    QString countryName() const;
    int recordState() const;

public slots:
    void setAreaCode(QString areaCode);
    void setCountryCode(QString countryCode);
    void setId(QString id);
    void setCountryName(QString countryName);
    void setRecordState(int recordState);

signals:
    void areaCodeChanged(QString areaCode);
    void countryCodeChanged(QString countryCode);
    void idChanged(QString id);
    void countryNameChanged(QString countryName);
    void recordStateChanged(int recordState);

private:
    QString m_areaCode;
    QString m_countryCode;
    QString m_id;
    QString m_countryName;
    int m_recordState = 0;
};
