#pragma once

#include "VGroupMember.h"

// A member of a space, with its membership state and customer-service flag.
class VSpaceMember : public VGroupMember
{
    Q_OBJECT
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int isCustomerService READ isCustomerService WRITE setIsCustomerService NOTIFY
                   isCustomerServiceChanged)
public:
    explicit VSpaceMember(QObject* parent = nullptr);

    int state() const;
    int isCustomerService() const;

public slots:
    QJsonObject getJson() override;
    void fillInfo(QJsonObject json) override;

    void setState(int state);
    void setIsCustomerService(int isCustomerService);

signals:
    void stateChanged();
    void isCustomerServiceChanged();

private:
    int m_state = 0;
    int m_isCustomerService = 0;
};
