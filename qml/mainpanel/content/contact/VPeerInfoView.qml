import QtQuick 2.15
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF
import "../../../utility"

// One contact row: face image, name, and the signature for people.
VPeerView {
    id: row
    property var peer: null
    property int peerType: 1
    property int rowIndex: -1
    readonly property bool person: peerType === 1 || peerType === 7 || peerType === 0
                                   || peerType === 5

    objectName: peer ? "peerRow_" + peer.id : ""
    width: parent ? parent.width : 0
    height: 50
    imgWidth: 36
    imgHeight: 36
    imgSource: peer ? VF.getPictureUrl(peer.faceImageCache ? peer.faceImageCache
                                                           : peer.defaultFaceImage) : ""
    peerName: peer ? peer.name : ""
    peerSign: person && peer ? peer.signText : ""
    onEntered: {
        if (person && peer && peer.signText.length > 0)
            utility.showPlainToolTip(peer.signText);
    }
    onExited: utility.hideToolTip()
}
