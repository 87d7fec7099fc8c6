import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15
import VFileDialog 1.0
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../MainApp.js" as APP
import "imageviewer/VImageRules.js" as RULES

// One picture on the whole screen: zoom, drag, rotation, save as, copy,
// the containing folder, deletion of cloud pictures, and stepping through
// the pictures of the same source.
VWindow {
    id: dlg
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mCloudSystem: typeof VCLOUDSYS !== "undefined" ? VCLOUDSYS : null
    property var mOpenUrl: function (url) { Qt.openUrlExternally(url); }
    property int mFrom: 0
    property string mFromId: ""
    property bool bShowDelete: false
    property string imageSource: ""
    property string mPreview: ""
    property string mPicId: ""
    property int mChatRoomPeerType: 0
    property string mProjectId: ""
    property real mFactor: RULES.FACTOR
    property real mPercent: 0.9
    property bool mShowTips: false
    // How long the first/last tip and the zoom figure stay (tests shorten them).
    property int mTipInterval: 2000
    property int mPercentInterval: 500
    property real zoomScale: mPercent
    property real angle: 0
    readonly property bool loading: picture.status === Image.Loading
    readonly property bool failed: picture.status === Image.Error
    readonly property bool canDelete: RULES.canDelete(
        mFrom, mUser && mUser.isOnline, bShowDelete,
        mFrom === RULES.CLOUD && mCloudSystem ? mCloudSystem.getCloudFile(mPicId) : null,
        mFrom === RULES.CLOUD && mCloudSystem ? mCloudSystem.getCloudFolder(mFromId) : null)
    property alias picture: picture
    property alias failText: failText
    property alias tipText: tipText
    property alias percentText: percentText
    property alias menu: menu
    property alias deleteButton: deleteButton
    signal prePic(int from, string fromId, string picId, int chatRoomPeerType, string projectId)
    signal nextPic(int from, string fromId, string picId, int chatRoomPeerType, string projectId)
    signal saveAs(string src, string dest)
    signal deleteImage(int from, string fromId, string picId, string localpath)

    x: 0
    y: 0
    width: Screen.desktopAvailableWidth
    height: Screen.desktopAvailableHeight
    visible: true
    noBorder: true
    removable: false
    windowGlow: false
    centered: false
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "black"
    windowTitle: mService && imageSource.length > 0 ? mService.getFileName(VF.decodeLocalFile(imageSource)) : ""

    function reInit(from, fromId, picId, picPath, preview, showDelete, chatRoomPeerType, projectId) {
        angle = 0;
        mFrom = from;
        mFromId = fromId === undefined || fromId === null ? "" : String(fromId);
        mPicId = picId === undefined || picId === null ? "" : String(picId);
        bShowDelete = showDelete === true;
        mChatRoomPeerType = chatRoomPeerType === undefined ? 0 : Number(chatRoomPeerType);
        mProjectId = projectId === undefined || projectId === null ? "" : String(projectId);
        var path = picPath === undefined || picPath === null ? "" : String(picPath);
        var thumb = preview === undefined || preview === null ? "" : String(preview);
        mPreview = thumb === path ? "" : thumb;
        imageSource = path;
        load();
    }

    function load() {
        zoomScale = mPercent;
        picture.source = RULES.pictureUrl(imageSource);
        picture.x = Qt.binding(function () { return (stage.width - picture.width) / 2; });
        picture.y = Qt.binding(function () { return (stage.height - picture.height) / 2; });
    }

    function showTip(text) {
        tipText.text = text;
        tipBox.visible = true;
        tipTimer.restart();
    }
    function getPrePicError() { showTip("已经是第一张图片哦"); }
    function getNextPicError() { showTip("已经是最后一张图片哦"); }

    function previous() {
        if (!loading)
            prePic(mFrom, mFromId, mPicId, mChatRoomPeerType, mProjectId);
    }
    function next() {
        if (!loading)
            nextPic(mFrom, mFromId, mPicId, mChatRoomPeerType, mProjectId);
    }

    function zoomStep(up) {
        zoomScale = RULES.zoom(zoomScale, up);
        percentBox.visible = true;
        percentTimer.restart();
    }

    function rotate(degrees) {
        if (!loading)
            angle += degrees;
    }

    function localPath() {
        return VF.decodeLocalFile(RULES.pictureUrl(imageSource));
    }

    function copyPicture() {
        if (mService && imageSource.length > 0)
            mService.saveImageToClipBoard(localPath());
    }

    function openFolder() {
        if (imageSource.length > 0)
            mOpenUrl(VF.encodeLocalFile(utility.absolutePath(localPath())));
    }

    // The save dialog, or null while there is nothing to save.
    function startSaveAs() {
        if (loading || imageSource.length === 0 || failed)
            return null;
        var source = localPath();
        var saver = saveComponent.createObject(saveHost, {
            "filename": RULES.proposedName(new Date()),
            "nameFilters": [RULES.nameFilter(imageSource)] });
        saver.accepted.connect(function () {
            dlg.saveAs(source, VF.decodeLocalFile(saver.fileUrl));
            saver.destroy();
        });
        saver.rejected.connect(function () { saver.destroy(); });
        saver.open();
        return saver;
    }

    function askDelete() {
        if (canDelete)
            deleteImage(mFrom, mFromId, mPicId, imageSource);
    }

    function close() {
        APP.closeImage();
    }

    // A chat room answers a step by handing the next picture's path.
    onImageSourceChanged: if (mFrom === RULES.CHATROOM) load()

    Timer {
        id: tipTimer
        interval: dlg.mTipInterval
        onTriggered: tipBox.visible = false
    }
    Timer {
        id: percentTimer
        interval: dlg.mPercentInterval
        onTriggered: percentBox.visible = false
    }

    Item {
        id: saveHost
    }
    Component {
        id: saveComponent
        VFileSaveDialog {
            title: "图片另存为"
        }
    }

    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: dlg.close()
        Keys.onLeftPressed: dlg.previous()
        Keys.onUpPressed: dlg.previous()
        Keys.onRightPressed: dlg.next()
        Keys.onDownPressed: dlg.next()
        Keys.onPressed: {
            if (event.key === Qt.Key_PageUp) {
                dlg.previous();
                event.accepted = true;
            } else if (event.key === Qt.Key_PageDown) {
                dlg.next();
                event.accepted = true;
            }
        }

        // Stepping by the half of the window the mouse is released on.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            onReleased: {
                if (mouse.x < width / 2)
                    dlg.previous();
                else
                    dlg.next();
            }
            onWheel: dlg.zoomStep(wheel.angleDelta.y > 0)
        }

        Item {
            id: stage
            anchors.centerIn: parent
            width: parent.width
            height: parent.height

            Image {
                id: thumb
                anchors.centerIn: parent
                visible: dlg.loading && dlg.mPreview.length > 0
                source: dlg.mPreview.length > 0 ? RULES.pictureUrl(dlg.mPreview) : ""
                asynchronous: true
            }

            Image {
                id: picture
                // A picture that reaches the screen is fitted into 0.9 of it.
                readonly property real fit: implicitWidth >= stage.width || implicitHeight >= stage.height
                                            ? Math.min(0.9 * stage.width / implicitWidth,
                                                       0.9 * stage.height / implicitHeight)
                                            : 1.0
                x: (stage.width - width) / 2
                y: (stage.height - height) / 2
                asynchronous: true
                autoTransform: true
                visible: status === Image.Ready
                fillMode: Image.PreserveAspectFit
                width: implicitWidth * fit
                height: implicitHeight * fit
                scale: dlg.zoomScale
                rotation: dlg.angle
                Behavior on rotation {
                    NumberAnimation { duration: 200 }
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    drag.target: picture
                    drag.minimumX: -8192
                    drag.maximumX: 8192
                    drag.minimumY: -8192
                    drag.maximumY: 8192
                    onClicked: if (mouse.button === Qt.RightButton) menu.popup()
                    onWheel: dlg.zoomStep(wheel.angleDelta.y > 0)
                }
            }

            Column {
                anchors.centerIn: parent
                spacing: 10
                visible: dlg.failed
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: "qrc:/resources/images/loadFail.png"
                }
                Text {
                    id: failText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "无法显示此图片"
                    color: "white"
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_10
                }
            }
        }

        Rectangle {
            id: percentBox
            anchors.centerIn: parent
            visible: false
            width: percentText.implicitWidth + 24
            height: 36
            radius: 4
            color: "#80000000"
            Text {
                id: percentText
                anchors.centerIn: parent
                text: RULES.percentText(dlg.zoomScale)
                color: "red"
                font.pointSize: 16
            }
        }

        Rectangle {
            id: tipBox
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height / 2 - 80
            visible: false
            width: tipRow.implicitWidth + 30
            height: 40
            radius: 4
            color: "white"
            Row {
                id: tipRow
                anchors.centerIn: parent
                spacing: 8
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/resources/images/remind_clnblue.png"
                }
                Text {
                    id: tipText
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_10
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            textFormat: Text.PlainText
            text: dlg.windowTitle
            color: "white"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_10
        }

        Row {
            id: toolbar
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 10
            spacing: 10
            Repeater {
                model: [
                    { "key": "left", "tip": "向左旋转", "source": "qrc:/resources/images/image_rotate_left.png" },
                    { "key": "right", "tip": "向右旋转", "source": "qrc:/resources/images/image_rotate_right.png" },
                    { "key": "save", "tip": "另存为", "source": "qrc:/resources/images/image_save.png" }
                ]
                ToolIcon {
                    key: modelData.key
                    tip: modelData.tip
                    source: modelData.source
                }
            }
            ToolIcon {
                id: deleteButton
                visible: dlg.canDelete
                key: "delete"
                tip: "删除"
                source: "qrc:/resources/images/image_delete.png"
            }
            ToolIcon {
                key: "close"
                tip: "关闭"
                source: "qrc:/resources/images/image_close.png"
            }
        }
    }

    component ToolIcon: Rectangle {
        id: tool
        property string key: ""
        property string tip: ""
        property string source: ""
        width: 32
        height: 32
        radius: 4
        color: iconArea.containsMouse ? "#555555" : "#333333"
        Image {
            anchors.centerIn: parent
            source: tool.source
        }
        MouseArea {
            id: iconArea
            anchors.fill: parent
            hoverEnabled: true
            onEntered: utility.showToolTip(tool.tip)
            onExited: utility.hideToolTip()
            onClicked: {
                utility.hideToolTip();
                switch (tool.key) {
                case "left": dlg.rotate(-90); break;
                case "right": dlg.rotate(90); break;
                case "save": dlg.startSaveAs(); break;
                case "delete": dlg.askDelete(); break;
                case "close": dlg.close(); break;
                }
            }
        }
    }

    VStyleMenu {
        id: menu
        MenuItem { text: "复制图片"; onTriggered: dlg.copyPicture() }
        MenuItem { text: "图片另存为"; onTriggered: dlg.startSaveAs() }
        MenuItem { text: "打开所在位置"; onTriggered: dlg.openFolder() }
        MenuItem { text: "向左旋转"; onTriggered: dlg.rotate(-90) }
        MenuItem { text: "向右旋转"; onTriggered: dlg.rotate(90) }
        MenuItem { text: "删除"; visible: dlg.canDelete; onTriggered: dlg.askDelete() }
    }
}
