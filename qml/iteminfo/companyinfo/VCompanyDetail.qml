import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../utility"

// A company to pick (general edition): picture, name and address.
Rectangle {
    id: entry
    property var listView: null
    property var company: null
    property int rowIndex: -1
    readonly property bool selected: listView !== null && listView.mClickedIndex === rowIndex

    width: parent ? parent.width : 0
    height: 56
    color: selected ? VC.COLOR_PEER_CLICKED : (area.containsMouse ? VC.COLOR_PEER_HOVERED
                                                                 : "transparent")

    onCompanyChanged: {
        if (company && rowIndex === 0 && listView && listView.mClickedIndex === -1)
            listView.selectCompany(company, 0);
    }

    VRoundImage {
        id: face
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        source: entry.company ? VF.getPictureUrl(entry.company.faceImageCache) : ""
    }
    VLabel {
        id: name
        anchors.left: face.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 10
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: entry.company ? entry.company.name : ""
    }
    VLabel {
        anchors.left: name.left
        anchors.right: name.right
        anchors.top: name.bottom
        anchors.topMargin: 4
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: VC.COLOR_SIGNTEXT_FONT
        text: entry.company ? entry.company.address : ""
    }
    VSeparator {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: entry.listView.selectCompany(entry.company, entry.rowIndex)
    }
}
