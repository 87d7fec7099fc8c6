import QtQuick 2.15
import "../../CloudApp.js" as CLOUD
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF
import "VCloudFileRules.js" as Rules

// The transfer of one list item: its progress and its reactions to the
// item's signals (shared by the icon and the detail item).
QtObject {
    id: state
    property var mItem: null
    property var mCloudSystem: VCLOUDSYS
    property var mUser: KOBUUser
    property bool active: false
    property int percent: 0
    property string kind: ""
    property real sent: 0
    // Opens a local file with the platform's opener.
    property var mOpenFile: function (path) { Qt.openUrlExternally(VF.encodeLocalFile(path)); }
    // Refreshes the folder that shows the item.
    signal refreshFolder()

    readonly property bool isFolder: mItem ? mItem.itemType === VC.ITEMTYPE_FOLDER : false

    function _finished() {
        active = false;
        percent = 0;
        if (mUser && mUser.hitMsgWhereTransfed && mCloudSystem)
            mCloudSystem.transfexSuccess("Kesto资料管理", "数据传输成功!");
    }

    function startUpload() {
        kind = "upload";
        sent = 0;
        percent = 0;
        active = true;
    }
    function uploadProgress(bytesSent, bytesTotal) {
        if (kind !== "upload")
            startUpload();
        var step = Rules.uploadStep(sent, bytesSent, mItem ? mItem.size : 0);
        sent = step.sent;
        percent = step.percent;
    }
    function startDownload() {
        kind = "download";
        percent = 0;
        active = true;
    }
    function downloadProgress(bytesRecv, bytesTotal) {
        if (kind !== "download")
            startDownload();
        percent = isFolder ? Rules.folderPercent(bytesRecv, bytesTotal)
                           : Rules.downloadPercent(bytesRecv, bytesTotal, mItem ? mItem.size : 0);
    }

    // A transfer error: the conflict dialog, a refresh, or nothing.
    function transferError(which, code, error) {
        active = false;
        percent = 0;
        var route = Rules.errorRoute(which, code);
        if (route === "refresh") {
            refreshFolder();
            return "refresh";
        }
        if (route.length === 0)
            return "";
        var item = mItem;
        var system = mCloudSystem;
        var props = { "mFileName": item ? item.name : "" };
        var dialog = route === "upload" ? CLOUD.showUploadConfictOption(props)
                                        : CLOUD.showDownloadConfictOption(props);
        if (dialog) {
            dialog.clicked.connect(function (option) {
                var call = Rules.conflictCall(route);
                if (system && typeof system[call] === "function")
                    system[call](item, option);
            });
        }
        return route;
    }

    function downloadFinished(absPath, needOpen) {
        _finished();
        if (!needOpen || !absPath)
            return;
        if (mCloudSystem && mItem && mCloudSystem.isImage(mItem)) {
            var folder = mItem.parent;
            CLOUD.showImage(VC.SOURCETYPE_CLOUD, folder ? folder.id : "", mItem.id,
                            VF.encodeLocalFile(absPath), "", true);
        } else {
            mOpenFile(absPath);
        }
    }

    property Connections _connections: Connections {
        target: state.mItem
        ignoreUnknownSignals: true
        function onStartUpload() { state.startUpload(); }
        function onUploadProgress(bytesSent, bytesTotal) { state.uploadProgress(bytesSent, bytesTotal); }
        function onUploadFinished(localFile, sourceUrl) { state._finished(); }
        function onUploadError(code, error) { state.transferError("upload", code, error); }
        function onStartDownload() { state.startDownload(); }
        function onDownloadProgress(bytesRecv, bytesTotal) {
            state.downloadProgress(bytesRecv, bytesTotal);
        }
        function onDownloadFinished(absPath, needOpen) { state.downloadFinished(absPath, needOpen); }
        function onDownloadFolderFinished(localPath) { state._finished(); }
        function onDownloadError(code, error) { state.transferError("download", code, error); }
    }
}
