import QtQuick 2.15
import "../../../../rs/VConstant.js" as VC
import "../../../../MainApp.js" as APP
import "VMessageManageRules.js" as RULES

// A voice row: the bubble of its length; a click plays or stops it.
Column {
    id: row
    property var message: null
    property var mService: null
    property string timeText: ""
    readonly property var voice: RULES.splitVoice(message ? message.message : "")
    property bool playing: false
    property int step: 0
    width: parent ? parent.width : 400
    spacing: 4

    function toggle() {
        // A server row names no file here: nothing to play.
        if (voice.seconds <= 0 || voice.path === "")
            return;
        if (playing) {
            stop();
            if (mService)
                mService.stopPlaySound();
            return;
        }
        APP.stopPlaySound();
        if (mService)
            mService.playSound(voice.path);
        step = 0;
        playing = true;
        frames.restart();
    }

    function stop() {
        playing = false;
        frames.stop();
        step = 0;
    }

    Connections {
        target: APP.mMainApp
        ignoreUnknownSignals: true
        function onPlaySoundStoped() { row.stop(); }
    }

    Timer {
        id: frames
        interval: 500
        repeat: true
        onTriggered: {
            row.step += 1;
            if (row.step >= row.voice.seconds * 2)
                row.stop();
        }
    }

    Text {
        x: 10
        textFormat: Text.PlainText
        text: (row.message ? row.message.senderNickName : "") + "  " + row.timeText
        color: "#2E7BD0"
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
    Rectangle {
        id: bubble
        x: 20
        width: 70 + 2 * Math.max(0, row.voice.seconds)
        height: 28
        radius: 4
        color: "#DFF0FF"
        border.color: "#9CC8F0"
        Text {
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            // Four frames of the playing mark.
            text: ["◁", "◁)", "◁))", "◁)))"][row.playing ? row.step % 4 : 3]
            font.pointSize: VC.FontPointSize_9
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: row.voice.seconds + "\u2033"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
        }
        MouseArea {
            anchors.fill: parent
            onClicked: row.toggle()
        }
    }
}
