import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import ".."

// Drop-down choice over a list model of {text, value} entries.
FocusScope {
    id: root
    property alias title: titleLabel.text
    property int currentIndex: -1
    property var currentValue: 0
    property string currentText: ""
    property var model: null
    property var comboBoxItem: null
    property int borderWidth: 1
    property alias font: valueText.font
    property int textLeftMagin: 10
    property bool hovered: mouseArea.containsMouse
    property bool pressed: false
    readonly property int rowHeight: VC.TextEdit_Height
    readonly property int visibleRows: 5
    signal accepted
    signal singleClicked(var index)
    signal openOrClose(var isOpen)

    implicitWidth: 160
    implicitHeight: VC.TextEdit_Height
    activeFocusOnTab: true

    function count() {
        if (!model)
            return 0;
        return model.count !== undefined ? model.count : (model.length || 0);
    }
    function entry(index) {
        if (index < 0 || index >= count())
            return null;
        return model.get ? model.get(index) : model[index];
    }
    function refreshCurrent() {
        var e = entry(currentIndex);
        currentText = e ? e.text : "";
        currentValue = e ? e.value : 0;
    }
    function open() {
        if (comboBoxItem)
            return;
        var pos = utility.itemDesktopPos(frame);
        var rows = Math.max(1, Math.min(visibleRows, count()));
        comboBoxItem = popupComponent.createObject(root, {
            "x": pos.x, "y": pos.y + frame.height,
            "width": frame.width, "height": rows * rowHeight + 2
        });
        pressed = true;
        comboBoxItem.show();
        comboBoxItem.requestActivate();
    }
    function close() {
        pressed = false;
        if (comboBoxItem) {
            var popup = comboBoxItem;
            comboBoxItem = null;
            popup.close();
            popup.destroy();
        }
    }

    onCurrentIndexChanged: refreshCurrent()
    onModelChanged: refreshCurrent()
    Component.onCompleted: refreshCurrent()
    Component.onDestruction: close()

    Connections {
        target: root.model && root.model.count !== undefined ? root.model : null
        ignoreUnknownSignals: true
        function onCountChanged() { root.refreshCurrent(); }
        function onDataChanged() { root.refreshCurrent(); }
    }

    Keys.onDownPressed: open()

    Component {
        id: popupComponent
        VComboBoxComponent {
            combo: root
        }
    }

    VLabel {
        id: titleLabel
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
    }

    Rectangle {
        id: frame
        anchors.left: titleLabel.right
        anchors.leftMargin: titleLabel.text.length > 0 ? root.textLeftMagin : 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: VC.TextEdit_Height
        color: "white"
        border.width: root.borderWidth
        border.color: root.hovered || root.activeFocus ? VC.COLOR_THEME_TITLE : VC.COLOR_OBJECT_BORDER

        VLabel {
            id: valueText
            anchors.left: parent.left
            anchors.leftMargin: 5
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: root.currentText
        }

        Text {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            text: root.pressed ? "▲" : "▼"
            font.pointSize: VC.FontPointSize_8
            color: VC.COLOR_OBJECT_BORDER
        }

        MouseArea {
            id: mouseArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                root.forceActiveFocus();
                if (root.pressed)
                    root.close();
                else
                    root.open();
            }
        }
    }
}
