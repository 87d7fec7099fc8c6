/*
 * Builds a cloud folder tree from QML maps: a row is converted to a JSON object and handed to the
 * JSON loader of the storage or of a folder. The test passes the folder returned by makeRoot or
 * addFolder back in as the parent of the next row.
 */
#include "CloudTreeFixture.h"

#include <QCoreApplication>
#include <QtQml>

#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"

namespace {
void registerFixture()
{
    qmlRegisterType<CloudTreeFixture>("TolvaneTest", 1, 0, "CloudTreeFixture");
}
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFixture)

CloudTreeFixture::CloudTreeFixture(QObject* parent)
    : QObject(parent), m_storage(new VCloudStorage(this))
{
    m_storage->setId(QStringLiteral("s-test"));
}

VCloudFolder* CloudTreeFixture::makeRoot(const QVariantMap& row)
{
    m_storage->loadRoot(QJsonObject::fromVariantMap(row));
    return m_storage->root();
}

VCloudFolder* CloudTreeFixture::addFolder(VCloudFolder* parent, const QVariantMap& row)
{
    // A null parent adds nothing and returns null, so a failed earlier step reaches the test as a
    // null folder.
    return parent ? parent->addFolderFromJson(QJsonObject::fromVariantMap(row)) : nullptr;
}

VCloudFile* CloudTreeFixture::addFile(VCloudFolder* parent, const QVariantMap& row)
{
    return parent ? parent->addFileFromJson(QJsonObject::fromVariantMap(row), false) : nullptr;
}

void CloudTreeFixture::addShare(VCloudFolder* folder, const QVariantMap& row)
{
    if (folder)
        folder->addShareInfo(QJsonObject::fromVariantMap(row));
}

void CloudTreeFixture::removeFolder(VCloudFolder* folder)
{
    if (folder)
        folder->deleteSelf(false, true);
}
