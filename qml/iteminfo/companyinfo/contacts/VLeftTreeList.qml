import QtQuick 2.15
import "../../../utility"

// The department tree of a company.
Item {
    id: tree
    property var root: null
    property var selected: null
    property alias rootNode: rootLoader
    signal selectedItemChanged(var department)

    function select(department) {
        selected = department;
        selectedItemChanged(department);
    }

    function setRoot(department) {
        root = null;
        root = department;
        if (department)
            select(department);
    }

    VScrollView {
        Column {
            width: tree.width
            Loader {
                id: rootLoader
                width: tree.width
                active: tree.root !== null
                source: "VLeftTreeNode.qml"
                onLoaded: {
                    item.tree = tree;
                    item.isRoot = true;
                    item.expanded = true;
                    item.department = tree.root;
                }
            }
        }
    }
}
