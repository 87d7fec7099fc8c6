#include "VLocalDBService.h"

#include <QDebug>

#include "VLibraryPath.h"

namespace {
using InitFunc = const char* (*)(const char*, const char*, const char*);
}

VLocalDBService::VLocalDBService()
{
    const QString file = VLibraryPath::libraryFile(QStringLiteral("vdbaccess"));
    if (!load(file))
        qDebug() << "加载本地数据库代理dll失败！" << file << errorString();
}

void VLocalDBService::setup(const QString& connectionName, const QString& entitySchema,
                            const QString& upgradeFolder)
{
    m_connectionName = connectionName;
    auto init = reinterpret_cast<InitFunc>(resolve("init"));
    if (!init)
        return;
    init(connectionName.toUtf8().constData(), entitySchema.toUtf8().constData(),
         upgradeFolder.toUtf8().constData());
}

QString VLocalDBService::connectionName() const
{
    return m_connectionName;
}
