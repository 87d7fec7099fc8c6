#pragma once

#include "VProjectBaseInfo.h"

// A site-supervision record of a project.
class VLiveInfo : public VProjectBaseInfo
{
    Q_OBJECT
    Q_PROPERTY(int isDelete READ isDelete WRITE setIsDelete NOTIFY isDeleteChanged)
public:
    explicit VLiveInfo(VProjectInfo* projectInfo = nullptr, QObject* parent = nullptr);

    int isDelete() const;

public slots:
    void fillInfo(QJsonObject json) override;
    void setIsDelete(int isDelete);

signals:
    void isDeleteChanged(int isDelete);

private:
    int m_isDelete = 0;
};
