#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VGroupInfo;

struct VGetMembersRequest
{
    QPointer<VGroupInfo> target;
    QString page;
    int offset = 0;
};

// Fetches the members of a group, space or project group ten rows a page,
// merges them into the group and removes the members no page confirmed.
// Stoppable.
class VGetMembersFlow : public VQueuedRequestFlow<VGetMembersRequest>
{
    Q_OBJECT
public:
    using Request = VGetMembersRequest;
    enum
    {
        PageSize = 10
    };

    explicit VGetMembersFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

    static QString pageClause(int offset);
    // Drops every queued fetch and ignores what still arrives until the
    // next execute; the number dropped.
    int abortAll();

public slots:
    void execute(VGroupInfo* group);

    void onInnerGetMembersSuccess(QJsonObject json);
    void onInnerGetMembersError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getMembersSuccess(VGroupInfo* group);
    void getMembersError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    void handleCancelled() override;
};
