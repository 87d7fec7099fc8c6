#include "VQmlRegistration.h"

#include <QtQml>
#include <cstdint>

#include "VCloudApp.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VDictionary.h"
#include "VServiceUrl.h"
#include "VSystemTrayIcon.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace VQmlRegistration {

void registerMetaTypes()
{
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<uint32_t>("uint32_t");
}

void registerQmlTypes()
{
    // One row per type; keep the table's order when adding rows.
    qmlRegisterType<VSystemTrayIcon>("VWindow", 1, 0, "VSystemTrayIcon");
    qmlRegisterType<VTolVaneApp>("VTolVane", 1, 0, "VTolVaneApp");
    qmlRegisterType<VTolVaneService>("VTolVane", 1, 0, "VTolVaneService");
    qmlRegisterType<VServiceUrl>("VTolVane", 1, 0, "VServiceUrl");
    qmlRegisterType<VDictionary>("VTolVane", 1, 0, "VDictionary");
    qmlRegisterType<VTolVaneUser>("VPeerInfo", 1, 0, "VTolVaneUser");
    qmlRegisterType<VCloudApp>("VCloud", 1, 0, "VCloudApp");
    qmlRegisterType<VCloudSystem>("VCloud", 1, 0, "VCloudSystem");
    qmlRegisterType<VCloudStorage>("VStorage", 1, 0, "VCloudStorage");
}

}  // namespace VQmlRegistration
