#pragma once

#include "VGroupInfo.h"

// A personal or company space feed: a group with type, owner, introduction and memo.
class VSpaceInfo : public VGroupInfo
{
    Q_OBJECT
    Q_PROPERTY(int spaceType READ spaceType WRITE setSpaceType NOTIFY spaceTypeChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(
        QString introduction READ introduction WRITE setIntroduction NOTIFY introductionChanged)
    Q_PROPERTY(QString memo READ memo WRITE setMemo NOTIFY memoChanged)
public:
    explicit VSpaceInfo(QObject* parent = nullptr);

    // Company spaces (type 2) keep their pictures on the main file server.
    QString getFaceImageUrl() override;
    void fillInfo(QJsonObject json) override;

    int spaceType() const;
    QString userId() const;
    QString introduction() const;
    QString memo() const;

public slots:
    VGroupMember* createMember() override;

    void setSpaceType(int spaceType);
    void setUserId(QString userId);
    void setIntroduction(QString introduction);
    void setMemo(QString memo);

signals:
    void spaceTypeChanged();
    void userIdChanged(QString userId);
    void introductionChanged(QString intro);
    void memoChanged(QString memo);

private:
    int m_spaceType = 1;
    QString m_userId;
    QString m_introduction;
    QString m_memo;
};
