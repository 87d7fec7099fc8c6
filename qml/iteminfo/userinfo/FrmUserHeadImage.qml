import QtQuick 2.15
import QtQuick.Controls 1.4
import VUtility 1.0
import VFileDialog 1.0
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../MainApp.js" as APP
import "VUserInfoRules.js" as Rules
import "VHeadImageCrop.js" as Crop

// "更换头像": a square of the picture chosen with a frame becomes the face image.
VWindow {
    id: window
    property var mUser: KOBUUser
    property var mService: KOBUService
    property string imagePath: mUser ? mUser.getOriginalFaceImage() : ""
    // The picture's place in the work area and the frame, in work-area pixels.
    property var picture: ({ "x": 0, "y": 0, "width": 0, "height": 0, "scale": 0 })
    property var frame: ({ "x": 0, "y": 0, "size": 0 })
    property real initialSize: 0
    property real frameScale: 1
    property alias workArea: workArea
    property alias slider: slider
    property alias sourceImage: sourceImage
    property alias titleBar: titleBar
    // Called with the saved file's path.
    signal saved(string path)

    width: 700
    height: 550
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "更换头像"

    function closeWindow() {
        window.deleteWindow();
    }

    function layoutPicture() {
        var w = sourceImage.implicitWidth;
        var h = sourceImage.implicitHeight;
        picture = Crop.fitPicture(w, h, workArea.width, workArea.height);
        frame = Crop.initialFrame(picture);
        initialSize = frame.size;
        frameScale = 1;
        slider.value = 1;
    }
    function moveFrameBy(dx, dy) {
        frame = Crop.moveFrame(frame, dx, dy, picture);
    }
    function setFrameScale(scale) {
        frameScale = Math.max(slider.minimumValue, Math.min(scale, slider.maximumValue));
        frame = Crop.scaleFrame(frame, initialSize, frameScale, picture);
        if (slider.value !== frameScale)
            slider.value = frameScale;
    }

    function chooseFile(path) {
        if (!path)
            return;
        if (!mService.isValidImage(path)) {
            APP.showWarning("上传头像", "图片格式错误或图片大小超出最大限制（10M），请重新选择");
            return;
        }
        imagePath = path;
    }

    // Empty when the user id is not a plain file name.
    function targetPath() {
        if (!Crop.isPlainName(mUser.id))
            return "";
        return mUser.localCachePath() + "/" + mUser.id + ".png";
    }
    function saveFailed(path) {
        console.log("FrmUserHeadImage: the face image could not be saved", path);
        APP.showWarning("上传头像", "保存头像失败");
    }

    // The framed square, as large as the frame, written as PNG and uploaded.
    function confirm() {
        if (!mUser.isOnline) {
            APP.showWarning(Rules.OFFLINE_TITLE, Rules.OFFLINE_TEXT);
            return;
        }
        if (!(frame.size > 0))
            return;
        var path = targetPath();
        if (path.length === 0) {
            saveFailed(mUser.id);
            return;
        }
        var size = Math.round(frame.size);
        var started = cropView.grabToImage(function (result) {
            if (!result.saveToFile(path)) {
                window.saveFailed(path);
                return;
            }
            window.mService.uploadFacceImage(path);
            window.saved(path);
            window.closeWindow();
        }, Qt.size(size, size));
        if (!started)
            saveFailed(path);
    }

    VShortcut {
        shortcut: "Escape"
        target: window
        onTrigger: window.closeWindow()
    }

    // Made when first needed: the platform dialog is a widget.
    property var fileDialog: null
    function openFileDialog() {
        if (!fileDialog)
            fileDialog = fileDialogComponent.createObject(body);
        if (fileDialog)
            fileDialog.open();
    }
    Component {
        id: fileDialogComponent
        VFileOpenDialog {
            title: "请选择图片"
            nameFilters: ["图片文件(*.bmp;*.jpg;*.jpeg;*.png;*.gif)"]
            onAccepted: window.chooseFile(VF.decodeLocalFile(fileUrl.toString()))
        }
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "更换头像"
        color: "transparent"
        minimizeIconVisible: false
        closeMouseArea.onClicked: window.closeWindow()
    }

    VContent {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: buttonArea.top

        VButton {
            id: localButton
            x: 20
            y: 10
            text: "本地照片"
            onClicked: window.openFileDialog()
        }

        Rectangle {
            id: workArea
            x: 20
            y: localButton.y + localButton.height + 10
            width: 460
            height: body.height - y - 15
            color: "#e8e8e8"
            clip: true

            Image {
                id: sourceImage
                x: window.picture.x
                y: window.picture.y
                width: window.picture.width
                height: window.picture.height
                source: VF.getShowUrl(window.imagePath)
                cache: false
                smooth: true
                onStatusChanged: if (status === Image.Ready) window.layoutPicture()
            }

            // Darkened outside the frame.
            Rectangle {
                x: 0; y: 0; width: workArea.width; height: window.frame.y
                color: "#80000000"
            }
            Rectangle {
                x: 0; y: window.frame.y + window.frame.size
                width: workArea.width; height: workArea.height - y
                color: "#80000000"
            }
            Rectangle {
                x: 0; y: window.frame.y; width: window.frame.x; height: window.frame.size
                color: "#80000000"
            }
            Rectangle {
                x: window.frame.x + window.frame.size; y: window.frame.y
                width: workArea.width - x; height: window.frame.size
                color: "#80000000"
            }

            Rectangle {
                id: frameItem
                x: window.frame.x
                y: window.frame.y
                width: window.frame.size
                height: window.frame.size
                color: "transparent"
                border.color: "red"
                border.width: 0.5
            }

            // Dragging moves the frame, the wheel scales it.
            MouseArea {
                id: dragArea
                property point last: Qt.point(0, 0)
                anchors.fill: parent
                cursorShape: Qt.SizeAllCursor
                onPressed: last = Qt.point(mouse.x, mouse.y)
                onPositionChanged: {
                    window.moveFrameBy(mouse.x - last.x, mouse.y - last.y);
                    last = Qt.point(mouse.x, mouse.y);
                }
                onWheel: window.setFrameScale(window.frameScale + (wheel.angleDelta.y > 0 ? 0.1 : -0.1))
            }
        }

        Column {
            x: workArea.x + workArea.width + 30
            y: workArea.y
            spacing: 10

            VLabel { text: "预览：" }

            // The framed square; the preview shows it at 100 × 100.
            Item {
                id: cropView
                width: Math.max(1, window.frame.size)
                height: width
                clip: true
                visible: false
                Image {
                    x: window.picture.x - window.frame.x
                    y: window.picture.y - window.frame.y
                    width: window.picture.width
                    height: window.picture.height
                    source: sourceImage.source
                    cache: false
                    smooth: true
                }
            }

            Rectangle {
                width: 102
                height: 102
                color: "white"
                border.color: VC.COLOR_OBJECT_BORDER
                ShaderEffectSource {
                    x: 1
                    y: 1
                    width: 100
                    height: 100
                    sourceItem: cropView
                    live: true
                    hideSource: true
                }
            }
            VLabel { text: "100×100" }

            Item { width: 1; height: 20 }

            Slider {
                id: slider
                width: 150
                minimumValue: 0
                maximumValue: 1
                stepSize: 0.01
                value: 1
                onValueChanged: if (Math.abs(value - window.frameScale) > 0.0001)
                                    window.setFrameScale(value)
            }
        }
    }

    VButtonArea {
        id: buttonArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Row {
            anchors.right: parent.right
            anchors.rightMargin: VC.Button_RightMargin
            anchors.verticalCenter: parent.verticalCenter
            spacing: VC.Button_RightSpacing
            VButton {
                text: "确定"
                isdefaultStyle: false
                onClicked: window.confirm()
            }
            VButton {
                text: "取消"
                onClicked: window.closeWindow()
            }
        }
    }
}
