import QtQuick 2.15
import QtQuick.Window 2.15
import "../../rs/VConstant.js" as VC

// International area codes under the area-code field.
Window {
    id: areaCodeList
    property var mUser: KOBUUser
    property var codes: []
    property int hoverIndex: 0
    signal areaCodeChosen(var code)

    flags: Qt.FramelessWindowHint | Qt.Popup | Qt.WindowStaysOnTopHint
    width: 240
    height: Math.min(codesView.contentHeight, 300) + 2
    color: "white"

    function reload() {
        var rows = [];
        try {
            var json = JSON.parse(mUser.getAreaCodeJsonString());
            rows = json && json.Rows ? json.Rows : [];
        } catch (e) {
            rows = [];
        }
        codes = rows;
        hoverIndex = 0;
        if (rows.length === 0)
            close();
    }
    function choose(index) {
        var code = String(codes[index].AreaCode);
        close();
        areaCodeChosen(code);
    }

    onActiveChanged: if (!active) close()

    Rectangle {
        anchors.fill: parent
        border.color: "#c0c0c0"
        color: "transparent"
        z: 1
    }
    ListView {
        id: codesView
        x: 1
        y: 1
        width: parent.width - 2
        height: parent.height - 2
        clip: true
        model: areaCodeList.codes
        delegate: Rectangle {
            readonly property bool highlighted: index === areaCodeList.hoverIndex
            width: codesView.width
            height: highlighted ? 40 : 30
            color: highlighted ? "#e8f0fb" : "white"
            Behavior on height { NumberAnimation { duration: 100 } }
            Text {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.CountryName || ""
                font.pixelSize: 12
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: "+" + modelData.AreaCode
                font.pixelSize: 12
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: areaCodeList.hoverIndex = index
                onClicked: areaCodeList.choose(index)
            }
        }
    }
}
