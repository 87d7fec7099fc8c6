import QtQuick 2.15
import QtQuick.Window 2.15
import "../../rs/VConstant.js" as VC
import "../../rs/VInputRule.js" as VR

// Recent accounts under the account field, newest first.
Window {
    id: accountList
    property var mService: KOBUService
    property var mUser: KOBUUser
    property var accounts: []
    property int hoverIndex: 0
    readonly property int maxRows: 10
    signal accountChosen(var row)
    signal accountRemoved(var row)

    flags: Qt.FramelessWindowHint | Qt.Popup | Qt.WindowStaysOnTopHint
    width: 240
    height: rowsColumn.height + 2
    color: "white"

    // The accounts of the facade; an empty answer hides the pop-up.
    function reload() {
        var list = mService && mService.getLoginedUserInfo ? mService.getLoginedUserInfo() : [];
        setAccounts(list);
    }
    function setAccounts(list) {
        var rows = [];
        for (var i = 0; list && i < list.length && rows.length < maxRows; ++i)
            rows.push(list[i]);
        accounts = rows;
        hoverIndex = 0;
        if (rows.length === 0)
            close();
    }
    function shownAccount(row) {
        return row.mobile ? VR.maskMobile(row.mobile) : row.account;
    }
    function choose(index) {
        var row = accounts[index];
        close();
        accountChosen(row);
    }
    function remove(index) {
        var row = accounts[index];
        var rows = accounts.slice();
        rows.splice(index, 1);
        accounts = rows;
        if (hoverIndex >= rows.length)
            hoverIndex = Math.max(0, rows.length - 1);
        if (mService && mService.removeLoginedUserInfo)
            mService.removeLoginedUserInfo(row.account);
        accountRemoved(row);
        if (rows.length === 0)
            close();
    }

    onActiveChanged: if (!active) close()

    Rectangle {
        anchors.fill: parent
        border.color: "#c0c0c0"
        color: "transparent"
        z: 1
    }
    Column {
        id: rowsColumn
        x: 1
        y: 1
        width: parent.width - 2
        Repeater {
            model: accountList.accounts
            delegate: Rectangle {
                id: row
                readonly property bool highlighted: index === accountList.hoverIndex
                objectName: "accountRow" + index
                width: rowsColumn.width
                height: highlighted ? 48 : 40
                color: highlighted ? VC.COLOR_THEME_TITLE : "white"
                Behavior on height { NumberAnimation { duration: 200 } }
                Image {
                    id: face
                    x: 8
                    width: row.height - 12
                    height: width
                    anchors.verticalCenter: parent.verticalCenter
                    source: modelData.faceImage ? modelData.faceImage : "qrc:/resources/images/friend.png"
                }
                Column {
                    anchors.left: face.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "nickText"
                        text: modelData.nickName || ""
                        textFormat: Text.PlainText
                        visible: row.highlighted
                        color: "white"
                        font.pixelSize: 12
                    }
                    Text {
                        objectName: "accountText"
                        text: accountList.shownAccount(modelData)
                        textFormat: Text.PlainText
                        color: row.highlighted ? "white" : "#333333"
                        font.pixelSize: 12
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: accountList.hoverIndex = index
                    onClicked: accountList.choose(index)
                }
                Image {
                    objectName: "deleteIcon"
                    width: 12
                    height: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.highlighted
                    source: "qrc:/resources/images/login_delete.png"
                    MouseArea {
                        anchors.fill: parent
                        onClicked: accountList.remove(index)
                    }
                }
            }
        }
    }
}
