import QtQuick 2.15
import QtQuick.Controls 1.4

// The card of a received desktop-share invitation.
Rectangle {
    id: root
    property string mApplyId: ""
    signal accept(string applyId)
    signal reject(string applyId)

    width: 180
    height: 150
    radius: 8
    color: "#F4F8FC"
    border.color: "#D6E4F2"

    Column {
        anchors.centerIn: parent
        spacing: 10

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/resources/images/desktopShare.png"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "对方邀请你观看屏幕分享"
            textFormat: Text.PlainText
            font.pointSize: 9
            color: "#333333"
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16

            Button {
                id: rejectButton
                width: 40
                height: 20
                text: "拒绝"
                activeFocusOnTab: true
                KeyNavigation.tab: acceptButton
                onClicked: root.reject(root.mApplyId)
            }
            Button {
                id: acceptButton
                width: 40
                height: 20
                text: "接受"
                focus: true
                activeFocusOnTab: true
                KeyNavigation.tab: rejectButton
                onClicked: root.accept(root.mApplyId)
            }
        }
    }
}
