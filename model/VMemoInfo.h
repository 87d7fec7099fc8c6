/*
 * Describes a memo as a project record: it takes over the base record's fields and child lists and
 * adds a title, a link, a publish date and one more child list, the sign-offs. Filling, saving and
 * clearing go through the base's virtual methods, so code that holds only a VProjectBaseInfo still
 * reaches the memo's versions. Each property reports changes by its own signal, and the sign-off
 * list has separate signals for moved, cleared, removed and added rows.
 */
#pragma once

#include "VProjectBaseInfo.h"

class VProjectSign;

// A memo of a project, with the users who must sign it off.
class VMemoInfo : public VProjectBaseInfo
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(int isNeedSign READ isNeedSign WRITE setIsNeedSign NOTIFY isNeedSignChanged)
    Q_PROPERTY(int linkType READ linkType WRITE setLinkType NOTIFY linkTypeChanged)
    Q_PROPERTY(QString linkId READ linkId WRITE setLinkId NOTIFY linkIdChanged)
    Q_PROPERTY(QString linkContent READ linkContent WRITE setLinkContent NOTIFY linkContentChanged)
    Q_PROPERTY(
        QDateTime publishDate READ publishDate WRITE setPublishDate NOTIFY publishDateChanged)
    Q_PROPERTY(int signCount READ signCount NOTIFY signCountChanged)
    Q_PROPERTY(int signedCount READ signedCount NOTIFY signedCountChanged)
public:
    explicit VMemoInfo(VProjectInfo* projectInfo = nullptr, QObject* parent = nullptr);

    QString title() const;
    int isNeedSign() const;
    int linkType() const;
    QString linkId() const;
    QString linkContent() const;
    QDateTime publishDate() const;
    int signCount() const;
    int signedCount() const;

    void fillProjectSigns(QJsonObject json);
    QJsonObject getProjectSignSuite();

public slots:
    void fillInfo(QJsonObject json) override;
    QJsonObject getJson() override;
    QJsonObject getEntities() override;
    // VProjectBaseInfo::clearAll calls clear() virtually, so for a memo that call arrives here
    // too.
    void clear() override;

    void setIsNeedSign(int isNeedSign);
    void setTitle(QString title);
    void setLinkContent(QString linkContent);
    void setLinkId(QString linkId);
    void setLinkType(int linkType);
    void setPublishDate(QDateTime publishDate);

    VProjectSign* getProjectSign(int index);
    VProjectSign* getProjectSignByUserId(QString userId);
    void addProjectSign(VProjectSign* projectSign, int index);
    void addProjectSign(VProjectSign* projectSign);
    void insertProjectSign(int index, VProjectSign* projectSign);
    void removeProjectSign(VProjectSign* projectSign);
    void removeProjectSignByUserId(QString userId);
    void moveProjectSign(VProjectSign* projectSign, int pos);
    VProjectSign* addProjectSign(QJsonObject json);
    VProjectSign* addProjectSignByUserId(QString userId);
    void saveProjectSignList(QString data);
    VProjectLog* createProjectLog(int actionType, QString userId, QString content);

signals:
    void memoInfoLoaded();
    void isNeedSignChanged(int isNeedSign);
    void titleChanged(QString title);
    void linkTypeChanged(int linkType);
    void linkIdChanged(QString linkId);
    void linkContentChanged(QString linkContent);
    void publishDateChanged(QDateTime publishDate);
    void signCountChanged(int count);
    // Carries no number, unlike signCountChanged, so a receiver has to read signedCount() again.
    void signedCountChanged();
    void projectSignMove(int from, int to);
    void projectSignClear();
    void projectSignReduce(int index);
    void projectSignIncrease(int index, VProjectSign* projectSign);

private:
    void clearProjectSigns();

    QString m_title;
    // An int, not a flag: the initial 2 counts as true in a plain condition, so compare it with
    // the exact value.
    int m_isNeedSign = 2;
    QString m_linkContent;
    QString m_linkId;
    int m_linkType = 0;
    QDateTime m_publishDate;
    // List and hooks form a pair, the same arrangement the base class uses for files, posts and
    // logs.
    VRecordChildList<VProjectSign> m_signs;
    VProjectRecordList::Hooks<VProjectSign> m_signHooks;
};
