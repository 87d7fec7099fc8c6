#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>

#include "VCloudTreeFlow.h"

// Moves a set of folders and files into another folder on the server: the
// source's right, the target's right (each only when shared), then the move;
// the phase stays in the record, so a retry repeats only the step that failed.
// Both folders are then refreshed.
class VMoveChildListFlow : public VCloudTreeFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2097
    };
    using VCloudTreeFlow::VCloudTreeFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    // settled, when given, hears once whether the server moved the items.
    void execute(VCloudFolder* parent, VCloudFolder* newParent, QJsonObject entities,
                 std::function<void(bool moved)> settled = {});

signals:
    void moveChildListSuccess(VCloudFolder* parent, VCloudFolder* newParent, QJsonObject entities);
    void moveChildListError(int code, QString error, QByteArray data);

public slots:
    void onMoveChildListSuccess(QJsonObject json);
    void onMoveChildListError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct Request;
    static Request& request(Record& record);
    VCloudFolder* rightFolder(Record& record) override;
    void sendRecord(Record& record) override;
    void sendShareRequest(Record& record, VCloudFolder* folder) override;
    void sendOperation(Record& record) override;
    void permitted(Record& record) override;
    QString refusalText(int mode) const override;
    const char* refusalLog() const override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void dropQuietly(Record& record) override;
};
