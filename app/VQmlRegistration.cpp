/*
 * Makes the program's C++ types known to Qt by name: value types to the meta-type system and
 * QObject classes to QML. VStartup::start calls both functions before it creates the first
 * QQmlComponent, because the loader thread then starts compiling documents that look these names
 * up. The module and type strings are a contract with the QML files: a changed string still
 * compiles here and shows up only when a document that uses the old name is loaded.
 */
#include "VQmlRegistration.h"

#include <QtQml>
#include <cstdint>

#include "VChatRecords.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VCloudApp.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudShareInfo.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VCloudUser.h"
#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VDepartmentMember.h"
#include "VDictionary.h"
#include "VDownloadImage.h"
#include "VEmployee.h"
#include "VExternalContact.h"
#include "VFileOpenDialog.h"
#include "VFileSaveDialog.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VImage.h"
#include "VInternationalAreaCode.h"
#include "VLiveInfo.h"
#include "VMemoInfo.h"
#include "VMenu.h"
#include "VMenuItem.h"
#include "VMenuSeparator.h"
#include "VMessageBox.h"
#include "VPeerInfo.h"
#include "VProjectBaseInfo.h"
#include "VProjectFile.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VProjectLog.h"
#include "VProjectMember.h"
#include "VProjectPost.h"
#include "VProjectSign.h"
#include "VReadingReminder.h"
#include "VServiceUrl.h"
#include "VShortcut.h"
#include "VSpaceInfo.h"
#include "VSvgView.h"
#include "VSystemTrayIcon.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VWindow.h"

namespace VQmlRegistration {

void registerMetaTypes()
{
    // A queued connection looks up an argument's type by the name written in the signal, so the
    // typedef's own spelling is registered. Without it, Qt refuses at run time to queue such a
    // signal.
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<VMsgLocator>("VMsgLocator");
    qRegisterMetaType<ImageMetaData>("ImageMetaData");
    qRegisterMetaType<LocalMessage>("LocalMessage");
    // Registering LocalMessage does not cover a vector of it; the container is a type of its own
    // and needs its full name, with std::, as signals spell it.
    qRegisterMetaType<std::vector<LocalMessage>>("std::vector<LocalMessage>");
}

// The arguments are the module, its major and minor version, and the name used in QML. That name
// equals the C++ class name in every named row but the first, where VWindow appears as
// VQuickWindow. Each class has to be a QObject that can be built without arguments, since QML may
// create it.
void registerQmlTypes()
{
    // One row per type; keep the table's order when adding rows.
    qmlRegisterType<VWindow>("VWindow", 1, 0, "VQuickWindow");
    // QWindow's revision-1 members (active, visibility, requestActivate) for QML.
    qmlRegisterRevision<QWindow, 1>("VWindow", 1, 0);
    // VRootContext::publishSystemTray casts the root object of VSystemTray.qml to this class and
    // fails if it is anything else.
    qmlRegisterType<VSystemTrayIcon>("VWindow", 1, 0, "VSystemTrayIcon");
    qmlRegisterType<VMenu>("VWindow", 1, 0, "VMenu");
    qmlRegisterType<VMenuSeparator>("VWindow", 1, 0, "VMenuSeparator");
    qmlRegisterType<VMenuItem>("VWindow", 1, 0, "VMenuItem");
    qmlRegisterType<VImage>("VWindow", 1, 0, "VImage");
    qmlRegisterType<VSvgView>("VWindow", 1, 0, "VSvgView");
    qmlRegisterType<VMessageBox>("VWindow", 1, 0, "VMessageBox");
    // A document needs an import for each module it uses: importing VWindow does not bring in the
    // types of VUtility.
    qmlRegisterType<VShortcut>("VUtility", 1, 0, "VShortcut");
    qmlRegisterType<VDownloadImage>("VUtility", 1, 0, "VDownloadImage");
    // The program's own instance reaches QML as the context property "KOBU"; an element of this
    // type declared in a document would be a separate object.
    qmlRegisterType<VTolVaneApp>("VTolVane", 1, 0, "VTolVaneApp");
    qmlRegisterType<VTolVaneService>("VTolVane", 1, 0, "VTolVaneService");
    qmlRegisterType<VServiceUrl>("VTolVane", 1, 0, "VServiceUrl");
    qmlRegisterType<VDictionary>("VTolVane", 1, 0, "VDictionary");
    qmlRegisterType<VTolVaneUser>("VPeerInfo", 1, 0, "VTolVaneUser");
    qmlRegisterType<VInternationalAreaCode>("VPeerInfo", 1, 0, "VInternationalAreaCode");
    qmlRegisterType<VFriendInfo>("VPeerInfo", 1, 0, "VFriendInfo");
    qmlRegisterType<VGroupInfo>("VPeerInfo", 1, 0, "VGroupInfo");
    qmlRegisterType<VSpaceInfo>("VPeerInfo", 1, 0, "VSpaceInfo");
    qmlRegisterType<VProjectInfo>("VPeerInfo", 1, 0, "VProjectInfo");
    qmlRegisterType<VProjectGroup>("VPeerInfo", 1, 0, "VProjectGroup");
    // Known as a type, so memos and site-live records pick the facade's
    // overloads taking a record.
    qmlRegisterAnonymousType<VProjectBaseInfo>("VPeerInfo", 1);
    qmlRegisterType<VMemoInfo>("VPeerInfo", 1, 0, "VMemoInfo");
    qmlRegisterType<VLiveInfo>("VPeerInfo", 1, 0, "VLiveInfo");
    qmlRegisterType<VProjectFile>("VPeerInfo", 1, 0, "VProjectFile");
    qmlRegisterType<VProjectSign>("VPeerInfo", 1, 0, "VProjectSign");
    qmlRegisterType<VProjectPost>("VPeerInfo", 1, 0, "VProjectPost");
    qmlRegisterType<VPeerInfo>("VPeerInfo", 1, 0, "VPeerInfo");
    qmlRegisterType<VChatRoom>("VPeerInfo", 1, 0, "VChatRoom");
    qmlRegisterType<VChatMessageInfo>("VPeerInfo", 1, 0, "VChatMessageInfo");
    qmlRegisterType<VChatMessageInfoList>("VPeerInfo", 1, 0, "VChatMessageInfoList");
    qmlRegisterType<VGroupMember>("VPeerInfo", 1, 0, "VGroupMember");
    qmlRegisterType<VProjectMember>("VPeerInfo", 1, 0, "VProjectMember");
    qmlRegisterType<VProjectLog>("VPeerInfo", 1, 0, "VProjectLog");
    qmlRegisterType<VReadingReminder>("VPeerInfo", 1, 0, "VReadingReminder");
    qmlRegisterType<VCompanyInfo>("VPeerInfo", 1, 0, "VCompanyInfo");
    qmlRegisterType<VEmployee>("VPeerInfo", 1, 0, "VEmployee");
    qmlRegisterType<VExternalContact>("VPeerInfo", 1, 0, "VExternalContact");
    qmlRegisterType<VDepartment>("VPeerInfo", 1, 0, "VDepartment");
    qmlRegisterType<VDepartmentMember>("VPeerInfo", 1, 0, "VDepartmentMember");
    // Both dialogs are items, so a document can place them inside another item, whose window
    // open() then uses as the dialog's parent.
    qmlRegisterType<VFileOpenDialog>("VFileDialog", 1, 0, "VFileOpenDialog");
    qmlRegisterType<VFileSaveDialog>("VFileDialog", 1, 0, "VFileSaveDialog");
    // As with VTolVaneApp, the shared objects of the first two classes are published by
    // VRootContext, as "VCLOUD" and "VCLOUDSYS".
    qmlRegisterType<VCloudApp>("VCloud", 1, 0, "VCloudApp");
    qmlRegisterType<VCloudSystem>("VCloud", 1, 0, "VCloudSystem");
    qmlRegisterType<VCloudUser>("VCloud", 1, 0, "VCloudUser");
    qmlRegisterType<VCloudStorage>("VStorage", 1, 0, "VCloudStorage");
    // Has no include under its own name above; the declaration comes in through one of the other
    // headers.
    qmlRegisterType<VCloudItem>("VStorage", 1, 0, "VCloudItem");
    qmlRegisterType<VCloudFolder>("VStorage", 1, 0, "VCloudFolder");
    qmlRegisterType<VCloudShareInfo>("VStorage", 1, 0, "VCloudShareInfo");
    qmlRegisterType<VCloudFile>("VStorage", 1, 0, "VCloudFile");
}

}  // namespace VQmlRegistration
