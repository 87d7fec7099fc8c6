#pragma once

#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"
#include "VHttpJsonListener.h"

class VCloudFolder;

// The common shape of the flows that change the tree (deletions, renames,
// moves, copies): a head whose governing folder is shared asks for the
// user's right first (step 0, "Data" 2 the only permit), then sends its
// operation (step 1). Both steps share the request timer and the retries.
class VCloudTreeFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    using VCloudBaseFlow::VCloudBaseFlow;

public slots:
    void onGetFolderShareModeSuccess(QJsonObject json);

protected:
    enum Step
    {
        ShareStep = 0,
        OperationStep = 1
    };
    // A share-right answer for an item that no longer exists.
    enum
    {
        ItemGoneMode = -99
    };

    // setup with the share step on m_listener and the operation step on listener.
    void setupTree(VCloudUser* user, VCloudAPIService* api, const Texts& texts,
                   const char* operationSuccessSlot, const char* errorSlot,
                   const char* timeoutSlot);

    // False when the head cannot go on although its objects live (a parent being
    // deleted, a lost parent); it is then dropped quietly.
    virtual bool stillWanted(Record& record);
    // The head is dropped without an answer (also what a flow restores then).
    virtual void dropQuietly(Record& record);
    // The folder whose share state governs the right; null: no check.
    virtual VCloudFolder* rightFolder(Record& record) = 0;
    virtual void sendShareRequest(Record& record, VCloudFolder* folder) = 0;
    virtual void sendOperation(Record& record) = 0;
    // Answer 2: by default the operation goes out.
    virtual void permitted(Record& record);
    // Any answer but 2: by default the failure (code, the refusal or, for -99, the
    // not-found text, "操作失败") and then a forced refresh of the checked folder.
    virtual void refuse(Record& record, VCloudFolder* checked, int mode);
    // What refuse reports: the flow's own code and its texts.
    virtual int refusalCode() const;
    virtual QString refusalText(int mode) const = 0;
    virtual const char* refusalLog() const = 0;

    // The start of an operation's success slot: false when the reply is late or
    // the head is gone or no longer wanted (then handled).
    bool takeOperationReply(const QJsonObject& json);
    // Ends the head now with a failure, as if the server had answered it.
    void fail(int code, const QString& error);
    // A forced refresh of the folder, without the file location.
    static void refresh(VCloudFolder* folder);
    // The folder takes the change's "LastModifyDate" and "LastModifyPersonId".
    static void stampFolder(VCloudFolder* folder, const QJsonObject& data);
    // A cancellation that answers nobody but undoes every dropped record (dropQuietly).
    void cancelAllQuietly();

    void sendRecord(Record& record) override;
    void sendStep(int step) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;

    VHttpJsonListener listener;

    // Drops the head quietly and starts the next one (also from sendRecord).
    void dropHeadNow();
    // Only drops it (a cancellation: the request cycle starts the next one).
    void dropHeadQuietly();
};
