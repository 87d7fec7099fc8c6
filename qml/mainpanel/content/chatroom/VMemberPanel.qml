import QtQuick 2.15
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP
import "VChatRoomRules.js" as Rules

// The members (or a department's employees) of a room, in the right bar.
// Rows follow the group's or department's change signals, matched by identity.
Rectangle {
    id: panel
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    // A group, project group or department.
    property var source: null
    property bool department: false
    // Company rooms list informal members too.
    property bool withInformal: false
    // Group and department rooms test the blacklist before opening a chat.
    property bool checkBlacklist: true
    // Project rooms load nothing on a change of room: only change signals fill the list.
    property bool loadOnChange: true
    property alias memberModel: memberModel
    property alias memberList: memberList
    signal memberMenu(var member)

    color: "white"

    function wantedRows() {
        if (!source)
            return [];
        if (!department)
            return Rules.panelMembers(source, withInformal);
        var out = [];
        for (var i = 0; i < source.employeeCount; ++i) {
            var e = source.getEmployee(i);
            if (e)
                out.push(e);
        }
        return out;
    }
    function resync() {
        Rules.syncRows(memberModel, wantedRows());
    }
    function _peerOf(member) {
        return member ? (member.peer !== undefined ? member.peer : member) : null;
    }
    function openChat(member) {
        var peer = _peerOf(member);
        if (!peer)
            return;
        if (checkBlacklist && mService && mService.isBlackContact(peer.id))
            return;
        APP.addChatRoom(peer.id, peer.peerType);
    }

    onSourceChanged: {
        memberModel.clear();
        if (!source || !mService || !loadOnChange)
            return;
        if (!department && !source.memberLoaded()) {
            if (!mService.getMemberList(source))
                APP.showWarning("操作失败", "您已处于离线状态,请检查网络连接");
            return;
        }
        resync();
        if (department && typeof source.needRefreshEmployee === "function" && source.needRefreshEmployee()
                && typeof mService.getDepartmentEmployee === "function")
            mService.getDepartmentEmployee(source);
    }

    Connections {
        target: panel.source
        ignoreUnknownSignals: true
        function onMemberIncrease(index, info) { panel.resync(); }
        function onMemberReduce(index) { panel.resync(); }
        function onMemberMove(from, to) { panel.resync(); }
        function onMemberClear() { panel.memberModel.clear(); }
        function onEmployeeIncrease() { panel.resync(); }
        function onEmployeeReduce() { panel.resync(); }
        function onEmployeeMove() { panel.resync(); }
        function onEmployeeClear() { panel.memberModel.clear(); }
        function onEmployeeCountChanged() { panel.resync(); }
    }

    ListView {
        id: memberList
        anchors.fill: parent
        clip: true
        model: ListModel { id: memberModel }
        delegate: Rectangle {
            readonly property var peer: panel._peerOf(obj_info)
            width: ListView.view.width
            height: 30
            color: rowArea.pressed ? VC.COLOR_PEER_CLICKED
                                   : (rowArea.containsMouse ? VC.COLOR_PEER_HOVERED : "transparent")
            VRoundImage {
                id: face
                x: 6
                width: 24
                height: 24
                anchors.verticalCenter: parent.verticalCenter
                source: parent.peer ? parent.peer.faceImageCache : ""
            }
            Text {
                anchors.left: face.right
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font.pointSize: VC.FontPointSize_9
                text: !parent.peer ? "" : (panel.department || !parent.peer.account
                                           ? parent.peer.name
                                           : parent.peer.name + "(" + parent.peer.account + ")")
            }
            MouseArea {
                id: rowArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: {
                    if (mouse.button === Qt.RightButton)
                        panel.memberMenu(obj_info);
                }
                onDoubleClicked: panel.openChat(obj_info)
            }
        }
    }
}
