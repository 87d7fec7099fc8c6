/*
 * Declares a QObject whose lookups and viewer events are public slots, so they can be called by
 * name through Qt's meta-object system as well as directly from C++.
 */
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class VProjectInfo;

// The cloud part's one way to the main facade: project names, accounts, member
// types, group memberships and the picture viewer. Asks at each call, keeps nothing.
class VTolvaneAgent : public QObject
{
    Q_OBJECT
public:
    explicit VTolvaneAgent(QObject* parent = nullptr);

public slots:
    // Can be null, so test the result before use; the name and account getters below do that
    // themselves.
    VProjectInfo* getProject(QString projectId);
    QString getProjectName(QString projectId);
    QString getCompanyName(QString companyId);
    QString getProjectAccount(QString projectId);
    QString getCompanyAccount(QString companyId);
    QString getAccount(QString id);
    int getProjectMemberType(QString projectId);
    QString getProjectGroupName(QString projectId, QString groupId);
    QString getMemberName(QString projectId, QString userId);
    // Ids joined with ';'. Empty while the groups are still being loaded, so ask again later.
    QString getProjectGroupIds(QString projectId, QString userId);
    QJsonObject getProjectListData();
    QJsonObject getProjectData(QString projectId);
    QString getTolvaneCloudFileUrl();

    void emitCloseImage();
    void emitGetPrePicError();
    void emitGetNextPicError();
    // The last two parameters are accepted but not passed on.
    void emitGetPrePicSuccess(int from, QString fromId, QString picId, QString picPath,
                              QString previewCache, bool bShowDelete = true,
                              int chatRoomPeerType = -1, QString projectId = QString());
    void emitGetNextPicSuccess(int from, QString fromId, QString picId, QString picPath,
                               QString previewCache, bool bShowDelete = true,
                               int chatRoomPeerType = -1, QString projectId = QString());
};
