/*
 * Declares the flow that saves edited group members in turn and answers with a success signal
 * carrying the member or an error signal carrying its group.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VGroupInfo;
class VGroupMember;

struct VSaveMemberInfoRequest
{
    // Clears itself when the member is destroyed; the entry neither owns the member nor keeps it
    // alive.
    QPointer<VGroupMember> target;
};

// Writes one edited group or project-group member to the server; every error
// names the member's group.
class VSaveMemberInfoFlow : public VQueuedRequestFlow<VSaveMemberInfoRequest>
{
    Q_OBJECT
public:
    using Request = VSaveMemberInfoRequest;

    explicit VSaveMemberInfoFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VGroupMember* member);

    void onSaveMemberInfoSuccess(QJsonObject json);
    void onSaveMemberInfoError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void saveMemberInfoSuccess(VGroupMember* member);
    // The group is null when the member no longer exists by the time the error is reported.
    void saveMemberInfoError(int code, QString error, QString data, VGroupInfo* group);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
