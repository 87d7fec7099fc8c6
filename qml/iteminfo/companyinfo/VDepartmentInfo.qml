import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../utility"

// One of the user's departments under its company in the selection list.
Rectangle {
    id: entry
    property var listView: null
    property var company: null
    property string departmentId: ""
    property string departmentName: ""
    readonly property bool selected: listView !== null && listView.mClickedId === "D" + departmentId

    width: parent ? parent.width : 0
    height: 32
    color: selected ? VC.COLOR_PEER_CLICKED : (area.containsMouse ? VC.COLOR_PEER_HOVERED
                                                                 : "transparent")
    Image {
        id: icon
        x: 25
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        source: "qrc:/resources/images/department.png"
    }
    VLabel {
        anchors.left: icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: entry.departmentName
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: entry.listView.selectDepartment(entry.company, entry.departmentId,
                                                   entry.departmentName)
    }
}
