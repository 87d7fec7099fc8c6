import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import "../../CloudApp.js" as CLOUD
import "../VCloudRules.js" as Rules
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF
import "../../../utility"

// The pop-up under the user's face: nickname, used and total storage, the
// two service links and "退出".
VWindow {
    id: popup
    property var mCloudApp: VCLOUD
    property var mStorage: VSTORAGE
    property var mApp: KOBU
    property var mServiceUrl: mApp ? mApp.serviceUrl : null
    property var mOpenExternally: function (url) { Qt.openUrlExternally(url); }
    property int mLeaveInterval: 10
    property alias nickName: nickName
    property alias usedText: usedText
    property alias totalText: totalText
    readonly property bool hovered: area.containsMouse || upgradeArea.containsMouse
                                    || feedbackArea.containsMouse || quitArea.containsMouse

    width: 200
    height: 150
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    centered: false
    windowGlow: false
    color: "transparent"
    visible: true

    onHoveredChanged: {
        if (hovered)
            leaveTimer.stop();
        else
            leaveTimer.restart();
    }

    Timer {
        id: leaveTimer
        interval: popup.mLeaveInterval
        onTriggered: CLOUD.closeCloudPeerInfo()
    }

    // Opens a link of the service configuration; only web addresses.
    function openLink(url) {
        if (!Rules.isWebUrl(url)) {
            console.log("FrmPeerInfo: link refused");
            return false;
        }
        mOpenExternally(url);
        return true;
    }

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
        border.color: "#19578B"

        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
        }

        Column {
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 8
            Text {
                id: nickName
                width: parent.width
                text: popup.mCloudApp && popup.mCloudApp.user ? popup.mCloudApp.user.nickName : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                font.bold: true
            }
            Text {
                id: usedText
                text: "已使用：" + VF.getShowFileSize(popup.mStorage ? popup.mStorage.usedSize : 0)
                textFormat: Text.PlainText
                font.pixelSize: 12
            }
            Text {
                id: totalText
                text: "总容量：" + VF.getShowFileSize(popup.mStorage ? popup.mStorage.maxSize : 0)
                textFormat: Text.PlainText
                font.pixelSize: 12
            }
            Row {
                spacing: 14
                Text {
                    text: "容量升级"
                    color: upgradeArea.containsMouse ? "#F08300" : VC.COLOR_THEME_TITLE
                    font.pixelSize: 12
                    font.underline: upgradeArea.containsMouse
                    MouseArea {
                        id: upgradeArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: popup.openLink(popup.mServiceUrl
                                                  ? popup.mServiceUrl.cloudCapacityUpgrade : "")
                    }
                }
                Text {
                    text: "反馈建议"
                    color: feedbackArea.containsMouse ? "#F08300" : VC.COLOR_THEME_TITLE
                    font.pixelSize: 12
                    font.underline: feedbackArea.containsMouse
                    MouseArea {
                        id: feedbackArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: popup.openLink(popup.mServiceUrl
                                                  ? popup.mServiceUrl.cloudFeedBackSuggestion : "")
                    }
                }
            }
            Text {
                text: "退出"
                color: quitArea.containsMouse ? "#F08300" : "#666666"
                font.pixelSize: 12
                MouseArea {
                    id: quitArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        CLOUD.closeCloudPeerInfo();
                        CLOUD.closeCloudMainWindow();
                    }
                }
            }
        }
    }
}
