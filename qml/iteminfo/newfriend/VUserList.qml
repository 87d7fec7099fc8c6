import QtQuick 2.15

// The people a search found.
ListView {
    id: list
    property var mService: null
    property var mUser: null
    signal addClicked(var peer)

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    delegate: VUserDetail {
        width: list.width
        peer: modelData
        mService: list.mService
        mUser: list.mUser
        onAddClicked: list.addClicked(peer)
    }
}
