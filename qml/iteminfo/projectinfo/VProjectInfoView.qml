import QtQuick 2.15
import "customer"

// The information tab's view of a project and its customer data.
Column {
    id: view
    property var project: null
    property var mApp: null
    property bool usesNodes: false

    function fields() {
        return projectView.fields().concat(moreView.fields(), contactView.fields());
    }

    spacing: 8

    VProjectView { id: projectView; width: view.width; project: view.project; mApp: view.mApp; usesNodes: view.usesNodes }
    VMoreView { id: moreView; width: view.width; project: view.project }
    VContactView { id: contactView; width: view.width; project: view.project }
}
