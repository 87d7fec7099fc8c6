#pragma once

#include "VPeerInfo.h"

// The peer of a person: a friend, a group member, any user known by id.
class VFriendInfo : public VPeerInfo
{
    Q_OBJECT
    Q_PROPERTY(QString nick READ nick WRITE setNick NOTIFY nickChanged)
    Q_PROPERTY(QString alias READ alias WRITE setAlias NOTIFY aliasChanged)
    Q_PROPERTY(QString mobilePhone READ mobilePhone WRITE setMobilePhone NOTIFY mobilePhoneChanged)
    Q_PROPERTY(QString remarkInfo READ remarkInfo WRITE setRemarkInfo NOTIFY remarkInfoChanged)
public:
    explicit VFriendInfo(QObject* parent = nullptr);

    // The remark name when there is one, else the nickname.
    QString name() const override;
    void fillInfo(QJsonObject json) override;

    QString nick() const;
    QString alias() const;
    QString mobilePhone() const;
    QString remarkInfo() const;

public slots:
    virtual void onSettingsChanged();

    void setNick(QString nick);
    void setAlias(QString alias);
    void setMobilePhone(QString mobilePhone);
    void setRemarkInfo(QString arg);

signals:
    void nickChanged();
    void aliasChanged();
    void mobilePhoneChanged();
    void remarkInfoChanged();

protected:
    QString m_nick;
    QString m_alias;
    QString m_mobilePhone;
    QString m_remarkInfo;
};
