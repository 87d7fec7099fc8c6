import QtQuick 2.15
import "../../rs/VConstant.js" as VC

// A category of the search results: its title and the people found.
Column {
    id: category
    property var panel: null
    property string title: ""
    property var peers: []

    Text {
        x: 10
        height: 26
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: category.title
        color: "#888888"
        font.family: VC.FontFamily_simsun
        font.pointSize: 11
    }
    Repeater {
        model: category.peers
        VFilterPeerDetail {
            width: category.width
            panel: category.panel
            peer: modelData
        }
    }
}
