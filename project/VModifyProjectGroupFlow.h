/*
 * Declares the rename of a project group and the record that carries it through the queue. The
 * group itself is changed by the success slot, so until the success signal a caller still reads
 * the old names from it. An error signal means this flow has left them as they were.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectGroup.h"
#include "VRequestFlow.h"

// Enough here, since only a pointer is declared; VProjectGroup needs its full header because
// QPointer converts it to QObject.
class VProjectInfo;

struct VModifyProjectGroupRequest
{
    // Becomes null by itself when the group is deleted, so a waiting request cannot hold a
    // dangling pointer.
    QPointer<VProjectGroup> target;
    QString projectId;  // copied when queued
    QString name;
    QString briefName;
};

// Renames a project group; the group takes the new name and brief name once
// the server accepted them.
class VModifyProjectGroupFlow : public VQueuedRequestFlow<VModifyProjectGroupRequest>
{
    Q_OBJECT
public:
    enum
    {
        ModifyProjectGroupErrorCode = 2050
    };

    explicit VModifyProjectGroupFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project, VProjectGroup* group, QString name, QString briefName);

public slots:
    void onInnerModifyProjectGroupSuccess(QJsonObject json);
    void onInnerModifyProjectGroupError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeout();

signals:
    void modifyProjectGroupSuccess(VProjectGroup* projectGroup = nullptr);
    void modifyProjectGroupError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VModifyProjectGroupRequest& request, int code, const QString& error,
                     const QString& data) override;
};
