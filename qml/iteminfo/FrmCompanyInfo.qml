import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../MainApp.js" as APP
import "companyinfo"

// A company's window: its picture, name and details.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property string mPeerId: ""
    property var mCompanyInfo: mService && mPeerId.length > 0 ? mService.getCompanyInfo(mPeerId)
                                                             : null
    property alias face: face
    property alias nameText: nameText
    property alias infoView: infoView

    width: VC.DIALOG_GROUPWIDTH
    height: VC.DIALOG_GROUPHEIGHT
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: mCompanyInfo ? mCompanyInfo.briefName : ""

    // The window manager forgets the window as it goes.
    function close() {
        if (mPeerId.length > 0)
            APP.removePeerInfo(mPeerId);
        window.deleteWindow();
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    Item {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: window.close()
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: window.windowTitle
        color: "transparent"
        closeMouseArea.onClicked: window.close()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    VRoundImage {
        id: face
        x: 24
        anchors.top: titleBar.bottom
        anchors.topMargin: 10
        width: 64
        height: 64
        image.cache: false
        source: window.mCompanyInfo ? VF.getPictureUrl(window.mCompanyInfo.faceImageCache) : ""
    }
    Text {
        id: nameText
        anchors.left: face.right
        anchors.leftMargin: 14
        anchors.verticalCenter: face.verticalCenter
        width: 300
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: window.mCompanyInfo ? window.mCompanyInfo.name : ""
        font.family: VC.FontFamily_simsun
        font.pointSize: 12
    }

    VSeparator {
        id: separator
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: face.bottom
        anchors.topMargin: 12
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: separator.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 1
        color: "white"
        VCompanyInfoView {
            id: infoView
            anchors.fill: parent
            mCompanyInfo: window.mCompanyInfo
            mWindow: window
        }
    }
}
