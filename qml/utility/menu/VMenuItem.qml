import QtQuick 2.15
import "../../rs/VConstant.js" as VC

// Entry of the pop-up check menu; joins mParent once it has a title.
Rectangle {
    id: item
    readonly property int mType: 1
    property var mParent: null
    property bool mChecked: false
    property string mTitle: ""
    property int mCustomIndex: 0
    property var mMenuType: 0
    property bool _added: false

    function _join() {
        if (!_added && mParent && mTitle.length > 0) {
            _added = true;
            mParent.addItem(item);
        }
    }

    onMTitleChanged: _join()
    onMParentChanged: _join()
    Component.onCompleted: _join()

    width: mParent ? mParent.width - 2 : 138
    height: 30
    color: area.containsMouse && mParent ? mParent.mHoverdColor : "transparent"

    Text {
        id: check
        x: 8
        width: 14
        anchors.verticalCenter: parent.verticalCenter
        text: item.mChecked ? "√" : ""
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
        color: area.containsMouse ? "white" : VC.COLOR_TEXT_DEFAULT
    }
    Text {
        anchors.left: check.right
        anchors.leftMargin: 4
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: item.mTitle
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
        font.letterSpacing: VC.FontLetterSpacing
        color: area.containsMouse ? "white" : VC.COLOR_TEXT_DEFAULT
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (item.mParent) item.mParent.choose(item)
    }
}
