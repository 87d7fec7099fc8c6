import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 1.4
import "../../rs/VConstant.js" as VC
import ".."

// A box showing the checked entries of a {text, value} list model; a click
// opens a grid of check boxes below it.
FocusScope {
    id: root
    property var model: null
    // value (as text) -> true for every checked entry
    property var selectValues: ({})
    property string text: ""
    property bool isChanged: false
    property var popup: null
    readonly property int cellWidth: 90
    readonly property int cellHeight: 26

    implicitWidth: 180
    implicitHeight: VC.TextEdit_Height

    function count() {
        if (!model)
            return 0;
        return model.count !== undefined ? model.count : (model.length || 0);
    }
    function entry(index) {
        return model.get ? model.get(index) : model[index];
    }
    function isSelected(value) {
        return selectValues[String(value)] === true;
    }
    function _collect(field, separator) {
        var parts = [];
        for (var i = 0; i < count(); ++i) {
            var e = entry(i);
            if (isSelected(e.value))
                parts.push(String(e[field]));
        }
        return parts.join(separator);
    }
    function getSelectValues() {
        return _collect("value", ";");
    }
    function getSelectTexts() {
        return _collect("text", ",");
    }
    function setSelectValues(values) {
        var wanted = {};
        var parts = values === undefined || values === null ? [] : String(values).split(";");
        for (var i = 0; i < parts.length; ++i) {
            if (parts[i].length > 0)
                wanted[parts[i]] = true;
        }
        var selected = {};
        for (var j = 0; j < count(); ++j) {
            var key = String(entry(j).value);
            if (wanted[key])
                selected[key] = true;
        }
        selectValues = selected;
        refreshText();
    }
    function toggle(value) {
        var selected = {};
        for (var key in selectValues)
            selected[key] = selectValues[key];
        var k = String(value);
        if (selected[k])
            delete selected[k];
        else
            selected[k] = true;
        selectValues = selected;
        isChanged = true;
        refreshText();
    }
    function refreshText() {
        text = getSelectTexts();
    }
    function openPopup() {
        // The frame lies at the box's origin: its parent's place is the box's.
        var pos = utility.itemDesktopPos(boxFrame);
        if (!popup)
            popup = popupComponent.createObject(root);
        popup.x = pos.x;
        popup.y = pos.y + root.height;
        popup.show();
        popup.requestActivate();
    }

    function closePopup() {
        if (popup && popup.visible)
            popup.close();
    }

    Keys.onEscapePressed: {
        if (popup && popup.visible)
            closePopup();
        else
            event.accepted = false;
    }

    onModelChanged: refreshText()
    Component.onDestruction: if (popup) popup.destroy()

    // While the pop-up shows, a press anywhere else in the box's window closes it.
    MouseArea {
        id: outside
        objectName: "multiCheckOutside"
        parent: root.Window.window ? root.Window.window.contentItem : root
        anchors.fill: parent
        z: 10000
        visible: root.popup !== null && root.popup.visible
        onPressed: root.closePopup()
    }

    Rectangle {
        id: boxFrame
        anchors.fill: parent
        color: "white"
        border.width: 1
        border.color: area.containsMouse ? VC.COLOR_THEME_TITLE : VC.COLOR_OBJECT_BORDER

        VLabel {
            anchors.left: parent.left
            anchors.leftMargin: 5
            anchors.right: parent.right
            anchors.rightMargin: 5
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: root.text
        }

        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                root.forceActiveFocus();
                root.openPopup();
            }
        }
    }

    Component {
        id: popupComponent
        Window {
            id: window
            readonly property int columns: Math.max(1, Math.floor(root.width / root.cellWidth))
            flags: Qt.SplashScreen | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
            width: columns * root.cellWidth + 2
            height: Math.max(1, Math.ceil(root.count() / columns)) * root.cellHeight + 2
            color: "white"
            onActiveChanged: if (!active) close()

            Rectangle {
                width: window.width
                height: window.height
                color: "transparent"
                border.width: 1
                border.color: VC.COLOR_OBJECT_BORDER
            }

            Item {
                id: keys
                objectName: "multiCheckKeys"
                anchors.fill: parent
                focus: true
                Keys.onEscapePressed: window.close()
            }

            Grid {
                x: 1
                y: 1
                columns: window.columns
                Repeater {
                    model: root.model
                    // A list model and a script array alike: the entry by index.
                    delegate: Item {
                        readonly property var item: root.entry(index)
                        readonly property var value: item ? item.value : undefined
                        width: root.cellWidth
                        height: root.cellHeight
                        CheckBox {
                            anchors.left: parent.left
                            anchors.leftMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            text: parent.item ? String(parent.item.text) : ""
                            checked: root.isSelected(parent.value)
                            onClicked: {
                                root.toggle(parent.value);
                                keys.forceActiveFocus();
                                // The click broke the binding; the map stays the truth.
                                checked = Qt.binding(function () {
                                    return root.isSelected(parent.value);
                                });
                            }
                        }
                    }
                }
            }
        }
    }
}
