import QtQuick 2.15
import "../rs/VConstant.js" as VC
import "../rs/VS.js" as VS
import "../rs/Q.Project.js" as QProject

// Read-only date field that picks its date from a calendar pop-up.
FocusScope {
    id: root
    property string format: "yyyy-MM-dd"
    property alias text: field.text
    property alias font: field.font
    property alias field: field
    property var item: null
    property date maximumDate: new Date(3000, 11, 31)
    property date minimumDate: new Date(1900, 0, 1)
    property date selectedDate: new Date()
    signal clicked(var date)
    signal clear()

    width: 120
    height: 30

    // The first "yyyy", "MM" and "dd" of the format become year, month and day.
    function formatDate(date) {
        function pad2(n) { return n < 10 ? "0" + n : "" + n; }
        return format.replace("yyyy", "" + date.getFullYear())
                     .replace("MM", pad2(date.getMonth() + 1))
                     .replace("dd", pad2(date.getDate()));
    }

    function openCalendar() {
        var pos = utility.itemDesktopPos(root);
        var x = pos.x + root.width - 250;
        var y = pos.y + root.height;
        if (!item) {
            item = VS.makeObject(VC.ClassName_DlgCalendar, null, {
                "x": x, "y": y,
                "maximumDate": maximumDate, "minimumDate": minimumDate,
                "selectedDate": selectedDate
            });
            if (!item)
                return;
            item.doubleClickEvent.connect(function (date) {
                root.selectedDate = date;
                field.text = root.formatDate(date);
                root.clicked(date);
            });
        } else {
            item.x = x;
            item.y = y;
            item.maximumDate = maximumDate;
            item.minimumDate = minimumDate;
            item.selectedDate = selectedDate;
        }
        item.show();
        item.requestActivate();
    }

    Component.onDestruction: if (item) item.destroy()

    Rectangle {
        anchors.fill: parent
        color: "white"
        border.width: 1
        border.color: hover.hovered ? VC.COLOR_THEME_TITLE : VC.COLOR_OBJECT_BORDER
        HoverHandler { id: hover }
    }

    TextInput {
        id: field
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.right: clearButton.visible ? clearButton.left : icon.left
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        readOnly: true
        autoScroll: false
        clip: true
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
        font.letterSpacing: VC.FontLetterSpacing
        color: VC.COLOR_TEXT_DEFAULT
    }

    Image {
        id: clearButton
        anchors.right: icon.left
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/resources/images/cln_chatroom_colse.png"
        visible: field.length > 0
        MouseArea {
            anchors.fill: parent
            onClicked: {
                field.text = "";
                root.clear();
            }
        }
    }

    Image {
        id: icon
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/resources/images/calendar.png"
        opacity: iconArea.containsMouse ? 1 : 0.7
        MouseArea {
            id: iconArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.openCalendar()
        }
    }
}
