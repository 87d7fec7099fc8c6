#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"
#include "VHttpJsonListener.h"

class VCloudFile;
class VCloudFolder;
class VTolvaneAgent;

// Brings one folder up to date with the server: its own record first, then,
// as the version numbers say, its child folders, its files or both, merged
// into the tree and the cache. Project folders the user does not manage are
// filled from the project's share list, department folders from the
// department's list. One refresh at a time; no retries.
class VRefreshFolderFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2063,
        ParentRefreshCode = 1016
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    void init(VCloudUser* user, VCloudAPIService* api, VTolvaneAgent* agent);
    void execute(VCloudFolder* folder, bool forceRefresh = false, bool isFileLocation = false);

signals:
    void refreshFolderSuccess(VCloudFolder* folder, bool isFileLocation);
    void refreshFolderError(VCloudFolder* folder, int code, QString error, QString data);
    void refreshLocalFile(VCloudFile* file, QJsonObject json);
    void createFilePreview(VCloudFile* file);

public slots:
    void onGetFolderSuccess(QJsonObject json);
    void onGetChildsSuccess(QJsonObject json);
    void onGetSharesSuccess(QJsonObject json);
    void onRefreshFolderError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

protected:
    void sendRecord(Record& record) override;
    void sendStep(int step) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void handleCancelled() override;

private:
    struct Refresh;
    enum Step
    {
        FolderStep = 0,
        ChildStep = 1,
        ShareStep = 2
    };

    Refresh* current() const;
    // The refresh is over: its result, then the next one.
    void finish(bool ok);
    // A forced refresh of the parent instead of the head (the head leaves without a word).
    void handOverToParent(VCloudFolder* folder);
    bool applyFolderRow(VCloudFolder* folder, const QJsonObject& row);
    void updateFolderInfo(VCloudFolder* folder, const QJsonObject& row);
    void mergeLater(QJsonArray rows);
    void mergeChildren(QJsonArray rows);
    void mergeProjectFolders(const QJsonObject& data);
    void mergeShareFolders(VCloudFolder* folder, const QJsonObject& data);
    // Moves a known folder under folder (unless it stays in the parent that shares it) or
    // makes a new one from the row; the row's RecordState is set to 4.
    VCloudFolder* placeFolder(VCloudFolder* folder, QJsonObject& row, bool keepSharedInParent,
                              bool* created);
    // The share rights of a folder shared by somebody else.
    void takeShare(VCloudFolder* folder, const QJsonObject& row);
    void removeChild(VCloudFolder* folder, const QString& id);
    bool usesShareList(VCloudFolder* folder) const;
    void setVersions(VCloudFolder* folder);

    VTolvaneAgent* agent = nullptr;
    VHttpJsonListener childListener;
    VHttpJsonListener shareListener;
};
