import QtQuick 2.15
import "../../../../MainApp.js" as APP
import "VMessageRules.js" as Rules

// A voice message: a bubble as wide as the message is long, with the seconds
// and a voice icon that animates while it plays. The animation ends when the
// player reports the end of playback (the application's playSoundStoped).
VMessagePerson {
    id: root
    readonly property var sound: Rules.soundInfo(messageInfo ? messageInfo.message : "")
    readonly property bool playing: animation.running
    property int frame: 0
    // The application object that relays the end of playback.
    property var application: APP.mMainApp
    property alias bubble: bubble
    property alias voiceIcon: voiceIcon

    avatarFallback: true

    function toggle() {
        if (sound.seconds <= 0 || !service)
            return false;
        if (!playing) {
            APP.stopPlaySound();
            service.playSound(sound.path);
            frame = 0;
            animation.start();
            if (page)
                page.mSoundPlaying = true;
        } else {
            service.stopPlaySound();
            stop();
        }
        return true;
    }
    function stop() {
        animation.stop();
        frame = 0;
        if (page)
            page.mSoundPlaying = false;
    }

    Connections {
        target: root.application
        ignoreUnknownSignals: true
        function onPlaySoundStoped() {
            if (root.playing)
                root.stop();
        }
    }

    Timer {
        id: animation
        interval: 300
        repeat: true
        onTriggered: root.frame = (root.frame + 1) % 4
    }

    BorderImage {
        id: bubble
        source: Rules.bubbleSource(2, root.mode, !root.fromOthers)
        border { left: 20; top: 20; right: 20; bottom: 20 }
        width: Rules.soundWidth(root.sound.seconds)
        height: 40
        Row {
            anchors.centerIn: parent
            spacing: 6
            layoutDirection: root.fromOthers ? Qt.LeftToRight : Qt.RightToLeft
            Image {
                id: voiceIcon
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                source: Rules.voiceFrame(root.mode, root.frame)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.sound.seconds + "″"
                color: root.fromOthers ? "black" : "white"
                font.pixelSize: 13
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.toggle()
        }
    }
}
