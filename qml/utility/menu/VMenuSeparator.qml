import QtQuick 2.15
import "../../rs/VConstant.js" as VC

// Separator of the pop-up check menu; joins mParent as soon as it has one.
Item {
    id: separator
    readonly property int mType: 2
    property var mParent: null
    property bool _added: false

    function _join() {
        if (!_added && mParent) {
            _added = true;
            mParent.addSeparator(separator);
        }
    }

    onMParentChanged: _join()
    Component.onCompleted: _join()

    width: mParent ? mParent.width - 2 : 138
    height: 9

    Rectangle {
        anchors.centerIn: parent
        width: (separator.mParent ? separator.mParent.width : 140) - 10
        height: 1
        color: VC.COLOR_THEME_SEPARATOR
    }
}
