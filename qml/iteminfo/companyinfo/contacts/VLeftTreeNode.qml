import QtQuick 2.15
import "../../../rs/VConstant.js" as VC
import "../../../utility"

// One department of the tree with its child departments below it; the
// children follow the department's signals.
Column {
    id: node
    property var department: null
    property var tree: null
    property int level: 0
    property bool isRoot: false
    property bool expanded: false
    // Bumped on the department's signals, so the shown count is read again.
    property int revision: 0
    property alias children_: childModel

    width: parent ? parent.width : 0

    function countText() {
        revision;
        return department ? department.name + " (" + department.showEmployeeCount + ")" : "";
    }

    onDepartmentChanged: {
        childModel.clear();
        if (!department)
            return;
        for (var i = 0; i < department.departmentCount; ++i)
            childModel.append({ "dept": department.getDepartment(i) });
    }

    Connections {
        target: node.department
        ignoreUnknownSignals: true
        function onDepartmentIncrease(index, child) {
            if (index < 0 || index > childModel.count)
                childModel.append({ "dept": child });
            else
                childModel.insert(index, { "dept": child });
            node.revision++;
        }
        function onDepartmentReduce(index) {
            if (index >= 0 && index < childModel.count)
                childModel.remove(index);
            node.revision++;
        }
        function onDepartmentMove(from, to) {
            if (from >= 0 && to >= 0 && from < childModel.count && to < childModel.count)
                childModel.move(from, to, 1);
        }
        function onMemberIncrease() { node.revision++; }
        function onMemberReduce() { node.revision++; }
        function onShowEmployeeCountChanged() { node.revision++; }
    }

    ListModel { id: childModel }

    Rectangle {
        width: node.width
        height: 36
        color: node.tree && node.tree.selected === node.department ? VC.COLOR_PEER_CLICKED
                : (area.containsMouse ? VC.COLOR_PEER_HOVERED : "transparent")
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: node.tree.select(node.department)
        }
        Image {
            id: expander
            x: node.level * 22
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            visible: childModel.count > 0
            source: "qrc:/resources/images/arraw_right.png"
            rotation: node.expanded ? 0 : -90
            Behavior on rotation { NumberAnimation { duration: 120 } }
            MouseArea {
                anchors.fill: parent
                onClicked: node.expanded = !node.expanded
            }
        }
        Image {
            id: icon
            x: node.level * 22 + 24
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            source: node.isRoot ? "qrc:/resources/images/company_nav.png"
                    : (node.department && node.department.departmentType === 2
                       ? "qrc:/resources/images/department_nav.png"
                       : "qrc:/resources/images/comapny_sub_nav.png")
        }
        VLabel {
            anchors.left: icon.right
            anchors.leftMargin: 4
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: node.countText()
        }
    }

    Column {
        width: node.width
        visible: node.expanded
        Repeater {
            model: childModel
            Loader {
                width: node.width
                source: "VLeftTreeNode.qml"
                onLoaded: {
                    item.tree = node.tree;
                    item.level = node.level + 1;
                    item.department = model.dept;
                }
            }
        }
    }
}
