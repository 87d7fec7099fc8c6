import QtQuick 2.15
import "VNewGroupRules.js" as RULES

// A category of the contact tree, without a header: groups of people are
// foldable, everyone else is a person row.
Column {
    id: category
    property var panel: null
    property int catagory: 0
    property var peers: []
    readonly property bool foldable: RULES.isFoldable(catagory)

    Repeater {
        model: category.peers
        Loader {
            width: category.width
            sourceComponent: category.foldable ? groupRow : personRow
            property var rowPeer: modelData
        }
    }

    Component {
        id: groupRow
        VPeerGroup {
            width: category.width
            panel: category.panel
            group: parent ? parent.rowPeer : null
        }
    }
    Component {
        id: personRow
        VPeerDetail {
            width: category.width
            panel: category.panel
            peer: parent ? parent.rowPeer : null
        }
    }
}
