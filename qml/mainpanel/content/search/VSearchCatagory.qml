import QtQuick 2.15
import "../../../rs/VConstant.js" as VC
import "../../../utility"

// One category of matches: title with an arrow, then its matches.
Column {
    id: category
    property var entry: null
    property int categoryIndex: -1
    property var view: null
    property bool folded: false
    property alias details: details

    width: parent ? parent.width : 0

    Rectangle {
        width: category.width
        height: 26
        color: VC.COLOR_THEME_CONTENT
        VLabel {
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            text: category.entry ? category.entry.title : ""
            textFormat: Text.PlainText
            color: VC.COLOR_SIGNTEXT_FONT
        }
        Image {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            source: category.folded ? "qrc:/resources/images/list_arrow_down.png"
                                    : "qrc:/resources/images/list_arrow_up.png"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: category.folded = !category.folded
            }
        }
    }

    Column {
        width: category.width
        visible: !category.folded
        Repeater {
            id: details
            model: category.entry ? category.entry.matches : []
            VSearchDetail {
                width: category.width
                match: modelData
                mService: category.view ? category.view.mService : null
                selected: category.view !== null
                          && category.view.selectedCategory === category.categoryIndex
                          && category.view.selectedMatch === index
                onPressed: category.view.select(category.categoryIndex, index)
                onDoubleClicked: category.view.openMatch(modelData, true)
                onRightClicked: category.view.showMenu(modelData)
                onSourceEntered: category.view.showSource(button, source)
                onSourceExited: category.view.sourceExited()
                onSourceClicked: category.view.openSource(source)
            }
        }
    }
}
