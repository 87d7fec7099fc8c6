import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../MainApp.js" as APP
import "VApplyRules.js" as Rules

// The two tabs of the request window: friend requests and project requests,
// each made when first shown. The project tab carries a red dot while there
// are unread project requests and it has not been opened yet.
Item {
    id: content
    property var mService: KOBUService
    property int slideDuration: 200
    property bool hasUnreadProject: false
    property bool projectOpened: false
    readonly property bool redDot: hasUnreadProject && !projectOpened
    property alias tabView: tabView
    property var _shown: []

    function pageAt(index) {
        var tab = tabView.getTab(index);
        return tab ? tab.item : null;
    }

    function offline() {
        APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
    }

    function setActivePage(peerType) {
        var index = Rules.pageIndex(peerType);
        if (index >= 0 && index < tabView.count)
            tabView.currentIndex = index;
    }

    // Reloads the page of the peer type when it is the current one.
    function refreshApplys(peerType) {
        var index = Rules.pageIndex(peerType);
        if (index < 0 || index !== tabView.currentIndex || index >= tabView.count)
            return;
        var page = pageAt(index);
        if (page)
            page.load();
    }

    // Unread project requests whose sender is known and not blacklisted.
    function countUnread(rows) {
        var count = 0;
        for (var i = 0; i < rows.length; ++i) {
            if (!Rules.isUnread(rows[i]))
                continue;
            var peer = mService.getPeerInfo(rows[i], "SenderId");
            if (peer && !mService.isBlackContact(peer.id))
                ++count;
        }
        return count;
    }

    function _select(index) {
        var tab = tabView.getTab(index);
        if (!tab)
            return;
        // A page made now loads itself; one shown before is reloaded.
        var existed = _shown.indexOf(index) >= 0;
        if (!existed)
            _shown = _shown.concat([index]);
        tab.active = true;
        var page = tab.item;
        if (!page)
            return;
        slide.slideIn(page, tabView.width);
        if (existed)
            page.load();
    }

    Connections {
        target: content.mService
        ignoreUnknownSignals: true
        function onGetProjectAppliesSuccess(data) {
            content.hasUnreadProject = content.countUnread(Rules.rowsOf(VF.textOf(data))) > 0;
        }
    }

    VSlideAnimation {
        id: slide
        duration: content.slideDuration
    }

    TabView {
        id: tabView
        anchors.fill: parent
        frameVisible: false
        property bool started: false
        onCountChanged: {
            if (count === 2 && !started) {
                started = true;
                content._shown = [currentIndex];
                getTab(currentIndex).active = true;
            }
        }
        onCurrentIndexChanged: {
            if (started)
                content._select(currentIndex);
        }

        Tab {
            title: "朋友验证"
            active: false
            FrmApplyList {
                mService: content.mService
                mKind: Rules.FRIEND
            }
        }
        Tab {
            title: "项目系统消息"
            active: false
            FrmApplyList {
                mService: content.mService
                mKind: Rules.PROJECT
                onProjectAppliesShown: content.projectOpened = true
            }
        }

        style: TabViewStyle {
            tabsMovable: false
            frame: Rectangle { color: VC.COLOR_THEME_CONTENT }
            tabBar: Rectangle { color: VC.COLOR_THEME_CONTENT }
            tab: Item {
                implicitWidth: Math.max(80, title.contentWidth + 20)
                implicitHeight: 30
                Rectangle {
                    anchors.fill: parent
                    visible: styleData.selected
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: VC.COLOR_THEME_TITLE }
                        GradientStop { position: 1.0; color: VC.COLOR_THEME_CONTENT }
                    }
                }
                Text {
                    id: title
                    anchors.centerIn: parent
                    text: styleData.title
                    color: styleData.selected ? "white" : VC.COLOR_TEXT_DEFAULT
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                }
                Rectangle {
                    objectName: "redDot"
                    visible: styleData.index === 1 && content.redDot
                    anchors.top: parent.top
                    anchors.right: parent.right
                    width: 10
                    height: 10
                    radius: 5
                    opacity: 0.75
                    color: "red"
                }
            }
        }
    }

    Component.onCompleted: {
        if (mService && !mService.getProjectApplies())
            offline();
    }
}
