import QtQuick 2.15
import VPeerInfo 1.0
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "VGroupInfoRules.js" as RULES

// A group's name and members: rename, add and remove members, open a
// member's information or a chat, leave or dissolve the group.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property string mPeerId: ""
    property var mGroupInfo: null
    property bool mCanOperationByCommon: false
    property var mMemberInfo: null
    property string projectName: ""
    // Member objects shown as rows, and those the group inserted at a place.
    property var rows: []
    property var _placed: []
    property bool editing: false
    property int currentIndex: -1
    property alias nameLabel: nameLabel
    property alias nameField: nameField
    property alias editIcon: editIcon
    property alias addButton: addButton
    property alias memberList: memberList
    signal projectNameClicked()
    signal windowClosed()

    width: 480
    height: 560
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: mGroupInfo ? mGroupInfo.name : ""

    function userId() {
        return mUser ? String(mUser.id) : "";
    }

    function close() {
        windowClosed();
        if (mGroupInfo)
            APP.closePeerInfo(mGroupInfo);
        else if (mPeerId.length > 0)
            APP.removePeerInfo(mPeerId);
        window.deleteWindow();
    }

    function offlineWarning() {
        APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
    }

    // Supplied by the project-group variant.
    function projectGroupInfo_quitGroup(group) {
    }
    function projectGroupInfo_deleteGroup(id, isActive) {
    }

    // ---- members --------------------------------------------------------

    function _shown(member) {
        return member && (member.memberType !== 0 || _placed.indexOf(member) >= 0);
    }

    function rebuild() {
        var list = [];
        var g = mGroupInfo;
        for (var i = 0; g && i < g.memberCount; ++i) {
            var m = g.getMembers(i);
            if (_shown(m))
                list.push(m);
        }
        rows = list;
        if (currentIndex >= rows.length)
            currentIndex = -1;
    }

    function resetMembers() {
        _placed = [];
        rows = [];
        currentIndex = -1;
        var g = mGroupInfo;
        if (!g)
            return;
        if (!g.memberLoaded()) {
            if (!mService || !mService.getMemberList(g))
                offlineWarning();
        }
        rebuild();
    }

    property bool _ready: false
    onMGroupInfoChanged: if (_ready) resetMembers()
    Component.onCompleted: {
        _ready = true;
        resetMembers();
    }

    Connections {
        target: window.mGroupInfo
        ignoreUnknownSignals: true
        function onMemberIncrease(index, info) {
            // A member put at a place is shown whatever its type.
            if (index >= 0 && info)
                window._placed = window._placed.concat([info]);
            window.rebuild();
        }
        function onMemberReduce(index) { window.rebuild(); }
        function onMemberMove(from, to) { window.rebuild(); }
        function onMemberClear() {
            window._placed = [];
            window.rebuild();
        }
    }

    // ---- rename ---------------------------------------------------------

    function startRename() {
        if (!mGroupInfo || !mCanOperationByCommon)
            return;
        nameField.text = mGroupInfo.name;
        editing = true;
        nameField.forceActiveFocus();
    }

    function finishRename() {
        if (!editing || !mGroupInfo)
            return;
        editing = false;
        var outcome = RULES.renameOutcome(mGroupInfo.name, nameField.text);
        if (outcome.action === "empty") {
            nameField.text = mGroupInfo.name;
            APP.showWarning("提示", "群聊名称不能为空");
        } else if (outcome.action === "invalid") {
            APP.showWarning("提示", "群聊名称输入不合法");
        } else if (outcome.action === "send") {
            // The rename flow shows the new name and puts the old one back on failure.
            if (!mService || !mService.modifyGroupName(mGroupInfo, outcome.name))
                offlineWarning();
        }
    }

    // ---- member actions -------------------------------------------------

    function isOwn(member) {
        return member && member.peer && String(member.peer.id) === userId();
    }

    function icons(member) {
        return RULES.rowIcons(member ? member.peer : null, userId(),
                              mGroupInfo ? mGroupInfo.createPersonId : "", mCanOperationByCommon);
    }

    function showMemberInfo(member) {
        if (!member || !member.peer)
            return;
        if (isOwn(member)) {
            APP.showUserWindow();
            return;
        }
        var info = APP.showPeerInfo(member.peer);
        if (info && info.windowClosed)
            info.windowClosed.connect(window.close);
    }

    function startChat(member) {
        if (!member || !member.peer)
            return;
        APP.addChatRoom(member.peer.id, member.peer.peerType);
        close();
    }

    function activate(member) {
        if (!member || !member.peer)
            return;
        if (isOwn(member))
            APP.showUserWindow();
        else if (member.peer.peerType === VPeerInfo.Friend)
            startChat(member);
        else
            showMemberInfo(member);
    }

    function ask(action, name, onOk) {
        var q = RULES.question(action, mGroupInfo ? mGroupInfo.peerType : -1, name);
        if (!q)
            return null;
        var box = APP.showQuestion(q[0], q[1]);
        if (box) {
            box.clicked.connect(function (button) {
                if (button === VC.MessageBoxButton_OK)
                    onOk();
            });
        }
        return box;
    }

    function askRemove(member) {
        if (!member || !member.peer || !mGroupInfo)
            return;
        var group = mGroupInfo;
        ask("remove", member.name, function () {
            if (!window.mUser || !window.mUser.isOnline) {
                window.offlineWarning();
                return;
            }
            var done = group.peerType === VPeerInfo.Group
                    ? window.mService.removeMember(member.group ? member.group : group, member.peer)
                    : window.mService.removeProjectGroupMember(member);
            if (!done)
                window.offlineWarning();
        });
    }

    function askLeave() {
        var group = mGroupInfo;
        if (!group)
            return;
        ask("leave", group.name, function () {
            if (group.peerType === VPeerInfo.Group)
                APP.quitGroup(group, -1);
            else
                window.projectGroupInfo_quitGroup(group);
        });
    }

    function askDissolve() {
        var group = mGroupInfo;
        if (!group)
            return;
        ask("dissolve", group.name, function () {
            if (group.peerType === VPeerInfo.Group)
                APP.deleteGroup(group.id, -1, true);
            else
                window.projectGroupInfo_deleteGroup(group.id, true);
        });
    }

    // ---- layout ---------------------------------------------------------

    VWindowMainRectangle {
        anchors.fill: parent
    }

    Item {
        id: keys
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: window.close()
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: ""
        color: "transparent"
        closeMouseArea.onClicked: window.close()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    VRoundImage {
        id: picture
        x: 24
        anchors.top: titleBar.bottom
        anchors.topMargin: 10
        width: 64
        height: 64
        source: "qrc:/resources/images/group.png"
    }

    Item {
        id: nameArea
        anchors.left: picture.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.top: picture.top
        anchors.topMargin: 8
        height: 26
        Text {
            id: nameLabel
            visible: !window.editing
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - 24)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: window.mGroupInfo ? window.mGroupInfo.name : ""
            font.family: VC.FontFamily_simsun
            font.pointSize: 12
            MouseArea {
                anchors.fill: parent
                onClicked: window.startRename()
            }
        }
        Image {
            id: editIcon
            visible: !window.editing && window.mCanOperationByCommon
            anchors.left: nameLabel.right
            anchors.leftMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: "qrc:/resources/images/group_edit_name.png"
            MouseArea {
                anchors.fill: parent
                onClicked: window.startRename()
            }
        }
        Rectangle {
            visible: window.editing
            anchors.fill: parent
            border.color: VC.COLOR_THEME_TITLE
            color: "white"
            TextInput {
                id: nameField
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                selectByMouse: true
                maximumLength: RULES.NAME_MAX_LENGTH
                validator: RegExpValidator { regExp: /[^\\';]*/ }
                font.family: VC.FontFamily_simsun
                font.pointSize: 12
                onTextChanged: {
                    var cut = RULES.limitName(text);
                    if (cut !== text) {
                        var position = cursorPosition;
                        text = cut;
                        cursorPosition = Math.min(position, cut.length);
                    }
                }
                onEditingFinished: window.finishRename()
                Keys.onEscapePressed: window.close()
            }
        }
    }

    Text {
        id: projectLine
        anchors.left: nameArea.left
        anchors.top: nameArea.bottom
        anchors.topMargin: 6
        textFormat: Text.PlainText
        text: window.projectName
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
        font.underline: projectArea.containsMouse
        color: "#666666"
        MouseArea {
            id: projectArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: window.projectNameClicked()
        }
    }

    Item {
        id: buttonArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: picture.bottom
        anchors.topMargin: 10
        height: window.mCanOperationByCommon ? 36 : 0
        visible: window.mCanOperationByCommon
        VButton {
            id: addButton
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            text: "添加成员"
            onClicked: APP.showManageGroup(window.mGroupInfo, false)
        }
    }

    Rectangle {
        id: listFrame
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.top: buttonArea.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        border.color: VC.COLOR_OBJECT_BORDER_2
        color: "white"
        Rectangle {
            id: listHeader
            x: 1
            y: 1
            width: parent.width - 2
            height: 30
            color: "#f5f5f5"
            Text {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                text: "成员"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_10
            }
        }
        ListView {
            id: memberList
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: listHeader.bottom
            anchors.bottom: parent.bottom
            anchors.margins: 1
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: window.rows
            delegate: Rectangle {
                id: row
                property var member: modelData
                property var shown: window.icons(modelData)
                readonly property bool active: rowArea.containsMouse || window.currentIndex === index
                property alias iconRow: iconRow
                width: memberList.width
                height: 30
                color: window.currentIndex === index ? VC.COLOR_PEER_CLICKED
                                                     : (rowArea.containsMouse ? VC.COLOR_PEER_HOVERED : "white")
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        window.editing = false;
                        window.currentIndex = index;
                    }
                    onDoubleClicked: window.activate(row.member)
                }
                VRoundImage {
                    id: face
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    source: row.member && row.member.peer
                            ? (row.member.peer.faceImageCache || row.member.peer.defaultFaceImage) : ""
                }
                Text {
                    anchors.left: face.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 235
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: row.member && row.member.peer ? row.member.peer.name : ""
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                }
                Row {
                    id: iconRow
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    visible: row.active
                    Repeater {
                        model: [
                            { "key": "info", "source": "qrc:/resources/images/member_info.png", "tip": "查看资料" },
                            { "key": "chat", "source": "qrc:/resources/images/member_chat.png", "tip": "发起对话" },
                            { "key": "remove", "source": "qrc:/resources/images/member_delete.png", "tip": "移出成员" },
                            { "key": "exit", "source": "qrc:/resources/images/member_exit.png", "tip": "退出该群" },
                            { "key": "dissolve", "source": "qrc:/resources/images/projectgroup-dissolution.png", "tip": "解散该群" }
                        ]
                        Image {
                            objectName: modelData.key
                            visible: row.shown[modelData.key] === true
                            width: 20
                            height: 20
                            source: modelData.source
                            MouseArea {
                                anchors.fill: parent
                                hoverEnabled: true
                                onEntered: utility.showToolTip(modelData.tip)
                                onExited: utility.hideToolTip()
                                onClicked: {
                                    utility.hideToolTip();
                                    switch (modelData.key) {
                                    case "info": window.showMemberInfo(row.member); break;
                                    case "chat": window.startChat(row.member); break;
                                    case "remove": window.askRemove(row.member); break;
                                    case "exit": window.askLeave(); break;
                                    case "dissolve": window.askDissolve(); break;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
