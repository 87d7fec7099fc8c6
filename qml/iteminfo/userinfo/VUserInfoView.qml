import QtQuick 2.15
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "VUserInfoRules.js" as Rules

// Read-only view of the user's own record.
Item {
    id: view
    property var mApp: null
    property var mUser: null
    readonly property int labelWidth: 70
    readonly property bool spaceCardVisible: mUser !== null && ("" + mUser.spaceId).length > 0
                                             && !(mApp && mApp.industry === VC.INDUSTRYCODE_XSHY)
    // Name of a dictionary entry; empty when the group does not list it.
    function dictionaryName(group, value) {
        var dictionary = mApp ? mApp.dictinary : null;
        return dictionary ? "" + dictionary.getGroupName(group, value) : "";
    }
    function roleText() {
        var dictionary = mApp ? mApp.dictinary : null;
        return Rules.roleNames(mUser.role,
                               Rules.groupNames(dictionary ? dictionary.getGroup("用户角色") : ""));
    }

    implicitHeight: column.height

    Column {
        id: column
        spacing: 7

        Repeater {
            model: [
                { "title": "帐     号：", "value": view.mUser.account },
                { "title": "昵     称：", "value": view.mUser.nick },
                { "title": "角     色：", "value": view.roleText() }
            ]
            delegate: row
        }

        Row {
            spacing: 10
            VLabel { width: view.labelWidth; text: "我的名片：" }
            QrIcon {
                id: cardIcon
                onClicked: APP.showQRCode(1, "我的名片", null, view.mUser.id)
            }
        }

        Row {
            spacing: 10
            visible: view.spaceCardVisible
            VLabel { width: view.labelWidth; text: "空间名片：" }
            QrIcon {
                onClicked: APP.showQRCode(4, "空间名片", null, view.mUser.spaceId)
            }
        }

        Repeater {
            model: [
                { "title": "性     别：", "value": Rules.sexText(view.mUser.sex) },
                { "title": "城     市：", "value": view.mUser.cityName },
                { "title": "地     址：", "value": view.mUser.address },
                { "title": "工作年限：", "value": view.dictionaryName("工作年限", view.mUser.workingLife) },
                { "title": "联系电话：", "value": view.mUser.phone },
                { "title": "电子邮箱：", "value": view.mUser.email },
                { "title": "      QQ：", "value": view.mUser.qq }
            ]
            delegate: row
        }
    }

    Component {
        id: row
        Row {
            spacing: 10
            VLabel { width: view.labelWidth; text: modelData.title }
            VLabel {
                width: 300
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: modelData.value === undefined || modelData.value === null ? ""
                                                                                : "" + modelData.value
            }
        }
    }

    component QrIcon: Item {
        signal clicked()
        width: 16
        height: 16
        Grid {
            anchors.fill: parent
            columns: 4
            Repeater {
                model: [1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1]
                Rectangle {
                    width: 4
                    height: 4
                    color: modelData ? "#333" : "transparent"
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: parent.clicked()
        }
    }
}
