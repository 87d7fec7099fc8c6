#pragma once

#include <QJsonObject>
#include <QObject>
#include <QVariantMap>

class VCloudFile;
class VCloudFolder;
class VCloudStorage;

// A real cloud storage with a tree the QML tests build row by row.
class CloudTreeFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VCloudStorage* storage READ storage CONSTANT)
public:
    explicit CloudTreeFixture(QObject* parent = nullptr);

    VCloudStorage* storage() const { return m_storage; }

    // The storage root from a folder row ("Id", "FolderName", "FolderType", ...).
    Q_INVOKABLE VCloudFolder* makeRoot(const QVariantMap& row);
    // A child folder of parent from a folder row.
    Q_INVOKABLE VCloudFolder* addFolder(VCloudFolder* parent, const QVariantMap& row);
    // A file of parent from a file row.
    Q_INVOKABLE VCloudFile* addFile(VCloudFolder* parent, const QVariantMap& row);
    // A share entry of folder from a server row ("Id", "ShareTargetType", ...).
    Q_INVOKABLE void addShare(VCloudFolder* folder, const QVariantMap& row);
    // Takes a folder out of the tree (as a deletion would).
    Q_INVOKABLE void removeFolder(VCloudFolder* folder);

private:
    VCloudStorage* m_storage;
};
