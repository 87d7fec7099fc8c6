#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectGroup.h"
#include "VRequestFlow.h"

class VProjectInfo;

struct VGroupItemIndexRequest
{
    QPointer<VProjectGroup> target;  // the group to move
    QPointer<VProjectGroup> placed;  // the group whose place it takes
};

// Swaps the places (item indexes) of two groups of a project. The project's
// list order is left alone; it follows the indexes at the next load.
class VModifyProjectGroupItemIndexFlow : public VQueuedRequestFlow<VGroupItemIndexRequest>
{
    Q_OBJECT
public:
    enum
    {
        ModifyItemIndexErrorCode = 2053
    };

    explicit VModifyProjectGroupItemIndexFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    // A null project is ignored.
    void execute(VProjectInfo* project, VProjectGroup* projectGroupToMove,
                 VProjectGroup* projectGroupToBePlaced);

public slots:
    void onInnerModifyProjectGroupItemIndexSuccess(QJsonObject json);
    void onInnerModifyProjectGroupItemIndexError(int errorSource, int code, QString error,
                                                 QByteArray data);
    void onInnerConnectionTimeout();

signals:
    void modifyProjectGroupItemIndexSuccess(VProjectGroup* projectGroupToMove = nullptr,
                                            VProjectGroup* projectGroupToBePlaced = nullptr);
    void modifyProjectGroupItemIndexError(int code, QString error, QString data);

protected:
    void sendHead() override;
    bool headGone() const override;
    void reportError(const VGroupItemIndexRequest& request, int code, const QString& error,
                     const QString& data) override;
};
