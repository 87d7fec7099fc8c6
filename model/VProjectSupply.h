#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class VPeerInfo;
class VProjectInfo;

// The sales record of a project: its source, the contract amounts, who signed it
// and when.
class VProjectSupply : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString customerId READ customerId WRITE setCustomerId NOTIFY customerIdChanged)
    Q_PROPERTY(
        QString projectSource READ projectSource WRITE setProjectSource NOTIFY projectSourceChanged)
    Q_PROPERTY(QString projectSourceInfo READ projectSourceInfo WRITE setProjectSourceInfo NOTIFY
                   projectSourceInfoChanged)
    Q_PROPERTY(QDateTime houseAmountDate READ houseAmountDate WRITE setHouseAmountDate NOTIFY
                   houseAmountDateChanged)
    Q_PROPERTY(QString houseAmountRemark READ houseAmountRemark WRITE setHouseAmountRemark NOTIFY
                   houseAmountRemarkChanged)
    Q_PROPERTY(int signMode READ signMode WRITE setSignMode NOTIFY signModeChanged)
    Q_PROPERTY(
        QString signPersonId READ signPersonId WRITE setSignPersonId NOTIFY signPersonIdChanged)
    Q_PROPERTY(QString signPersonName READ signPersonName WRITE setSignPersonName NOTIFY
                   signPersoNamenChanged)
    Q_PROPERTY(QDateTime signDate READ signDate WRITE setSignDate NOTIFY signDateChanged)
    Q_PROPERTY(double signTotal READ signTotal WRITE setSignTotal NOTIFY signTotalChanged)
    Q_PROPERTY(QString signRemark READ signRemark WRITE setSignRemark NOTIFY signRemarkChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(double designTotal READ designTotal WRITE setDesignTotal NOTIFY designTotalChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(double softOutfitTotal READ softOutfitTotal WRITE setSoftOutfitTotal NOTIFY
                   softOutfitTotalChanged)
    Q_PROPERTY(QDateTime recordDate READ recordDate WRITE setRecordDate NOTIFY recordDateChanged)
    Q_PROPERTY(VPeerInfo* signPerson READ signPerson NOTIFY signPersonChanged)
    Q_PROPERTY(QString projectSourceOrder READ projectSourceOrder WRITE setProjectSourceOrder NOTIFY
                   projectSourceOrderChanged)
    Q_PROPERTY(QDateTime projectSourceDate READ projectSourceDate WRITE setProjectSourceDate NOTIFY
                   projectSourceDateChanged)
    Q_PROPERTY(double projectSourceCost READ projectSourceCost WRITE setProjectSourceCost NOTIFY
                   projectSourceCostChanged)
public:
    explicit VProjectSupply(VProjectInfo* project = nullptr, QObject* parent = nullptr);

    // Reads the sales columns of a project row.
    void fillInfo(QJsonObject json);
    QJsonObject getJson(bool isCreateLog);

    VProjectInfo* project() const;
    QString id() const;
    QString customerId() const;
    QString projectSource() const;
    QString projectSourceInfo() const;
    QDateTime houseAmountDate() const;
    QString houseAmountRemark() const;
    int signMode() const;
    QString signPersonId() const;
    QString signPersonName() const;
    QDateTime signDate() const;
    double signTotal() const;
    QString signRemark() const;
    QString createPersonId() const;
    QDateTime createDate() const;
    double designTotal() const;
    int recordState() const;
    double softOutfitTotal() const;
    QDateTime recordDate() const;
    VPeerInfo* signPerson() const;
    QString projectSourceOrder() const;
    QDateTime projectSourceDate() const;
    double projectSourceCost() const;

public slots:
    void setId(QString id);
    void setCustomerId(QString customerId);
    void setProjectSource(QString projectSource);
    void setProjectSourceInfo(QString projectSourceInfo);
    void setHouseAmountDate(QDateTime houseAmountDate);
    void setHouseAmountRemark(QString houseAmountRemark);
    void setSignMode(int signMode);
    void setSignDate(QDateTime signDate);
    void setSignTotal(double signTotal);
    void setSignRemark(QString signRemark);
    void setCreatePersonId(QString createPersonId);
    void setCreateDate(QDateTime createDate);
    void setRecordState(int recordState);
    void setDesignTotal(double designTotal);
    void setSoftOutfitTotal(double softOutfitTotal);
    void setRecordDate(QDateTime recordDate);
    void setSignPersonId(QString signPersonId);
    void setSignPersonName(QString signPersonName);
    void setProjectSourceOrder(QString projectSourceOrder);
    void setProjectSourceDate(QDateTime projectSourceDate);
    void setProjectSourceCost(double projectSourceCost);

signals:
    void idChanged(QString id);
    void customerIdChanged(QString customerId);
    void projectSourceChanged(QString projectSource);
    void projectSourceInfoChanged(QString projectSourceInfo);
    void houseAmountDateChanged(QDateTime houseAmountDate);
    void houseAmountRemarkChanged(QString houseAmountRemark);
    void signModeChanged(int signMode);
    void signDateChanged(QDateTime signDate);
    void signTotalChanged(double signTotal);
    void signRemarkChanged(QString signRemark);
    void createPersonIdChanged(QString createPersonId);
    void createDateChanged(QDateTime createDate);
    void recordStateChanged(int recordState);
    void designTotalChanged(double designTotal);
    void softOutfitTotalChanged(double softOutfitTotal);
    void recordDateChanged(QDateTime recordDate);
    void signPersonIdChanged(QString signPersonId);
    void signPersoNamenChanged(QString signPersonName);
    void signPersonChanged(VPeerInfo* signPerson);
    void projectSourceOrderChanged(QString projectSourceOrder);
    void projectSourceDateChanged(QDateTime projectSourceDate);
    void projectSourceCostChanged(double projectSourceCost);

private:
    QString m_id;
    QString m_customerId;
    QString m_projectSource;
    QString m_projectSourceInfo;
    QDateTime m_houseAmountDate;
    QString m_houseAmountRemark;
    int m_signMode = 0;
    QDateTime m_signDate;
    double m_signTotal = 0.0;
    QString m_signRemark;
    QString m_createPersonId;
    QDateTime m_createDate;
    int m_recordState = 1;
    double m_designTotal = 0.0;
    QPointer<VProjectInfo> m_project;
    double m_softOutfitTotal = 0.0;
    QDateTime m_recordDate;
    QString m_signPersonName;
    QString m_signPersonId;
    QPointer<VPeerInfo> m_signPerson;
    QString m_projectSourceOrder;
    QDateTime m_projectSourceDate;
    double m_projectSourceCost = 0.0;
};
