import QtQuick 2.15
import "../../../../utility"

// "选择参与远程人员": the people of a group, project group or department to
// invite to a remote demonstration.
VWindow {
    id: window
    property var mGroup: null
    property int mPeerType: 0
    property alias selectContent: content
    signal memberClicked(var members)

    width: 600
    height: 500
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    modality: Qt.ApplicationModal
    color: "transparent"
    windowTitle: "选择参与远程人员"

    Component.onCompleted: content.open()

    VWindowMainRectangle {
        anchors.fill: parent
    }
    VTitleBar {
        id: titleBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        text: "选择参与远程人员"
        closeMouseArea.onClicked: window.close()
    }
    VGroupMemberSelect {
        id: content
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focus: true
        mGroup: window.mGroup
        mPeerType: window.mPeerType
        onConfirmed: {
            window.close();
            window.memberClicked(members);
        }
        onCancelled: window.close()
    }
}
