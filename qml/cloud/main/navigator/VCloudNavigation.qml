import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../rs/VConstant.js" as VC
import "../../../utility"

// Navigation bar: back, forward, up, refresh, the path and the search field.
Rectangle {
    id: navigation
    property bool canBack: false
    property bool canForward: false
    property bool canUp: false
    property string path: ""
    property alias pathField: pathField
    property alias searchField: searchField
    signal backClicked()
    signal forwardClicked()
    signal upClicked()
    signal refreshClicked()
    signal pathEntered(string text)
    signal searchChanged(string text)

    height: 34
    color: "#FFFFFF"

    onPathChanged: {
        if (!pathField.activeFocus)
            pathField.text = path;
    }

    Row {
        id: buttons
        anchors.left: parent.left
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Repeater {
            model: [
                { "text": "\u25C0", "tip": "后退", "key": "back" },
                { "text": "\u25B6", "tip": "前进", "key": "forward" },
                { "text": "\u25B2", "tip": "向上", "key": "up" },
                { "text": "\u21BB", "tip": "刷新", "key": "refresh" }
            ]
            delegate: Rectangle {
                readonly property bool active: modelData.key === "back" ? navigation.canBack
                                             : modelData.key === "forward" ? navigation.canForward
                                             : modelData.key === "up" ? navigation.canUp : true
                width: 26
                height: 26
                radius: 3
                color: area.containsMouse && active ? "#E5F3FF" : "transparent"
                Text {
                    anchors.centerIn: parent
                    text: modelData.text
                    color: parent.active ? "#2C6DB5" : "#BBBBBB"
                    font.pixelSize: 13
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: parent.active
                    onClicked: {
                        if (modelData.key === "back")
                            navigation.backClicked();
                        else if (modelData.key === "forward")
                            navigation.forwardClicked();
                        else if (modelData.key === "up")
                            navigation.upClicked();
                        else
                            navigation.refreshClicked();
                    }
                }
            }
        }
    }

    TextField {
        id: pathField
        anchors.left: buttons.right
        anchors.leftMargin: 6
        anchors.right: searchField.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        height: 24
        onAccepted: navigation.pathEntered(text)
        onActiveFocusChanged: {
            if (!activeFocus)
                text = navigation.path;
        }
    }

    TextField {
        id: searchField
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 160
        height: 24
        placeholderText: "搜索..."
        onTextChanged: navigation.searchChanged(text)
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: VC.COLOR_THEME_SEPARATOR
    }
}
