import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../../rs/VConstant.js" as VC
import "../../utility"
import "space"

// The space tab: the spaces the user manages and those he follows, each
// page made when its tab is first shown.
Rectangle {
    id: view
    property var mService: KOBUService
    property var mUser: KOBUUser
    property int slideDuration: 200
    property alias tabView: tabView

    color: VC.COLOR_THEME_MAINPANELCONTENT

    function pageAt(index) {
        var tab = tabView.getTab(index);
        return tab ? tab.item : null;
    }

    function _select(index) {
        var tab = tabView.getTab(index);
        if (!tab)
            return;
        tab.active = true;
        if (mService) {
            if (index === VC.SPACETAB_INDEX_MANAGER)
                mService.refreshSpacesList();
            else if (index === VC.SPACETAB_INDEX_ATTENTION)
                mService.refreshAttentionSpacesList();
        }
        if (tab.item)
            slide.slideIn(tab.item, tabView.width);
    }

    VSlideAnimation {
        id: slide
        duration: view.slideDuration
    }

    TabView {
        id: tabView
        anchors.fill: parent
        frameVisible: false
        property bool started: false
        onCountChanged: {
            if (count === 2 && !started) {
                started = true;
                getTab(currentIndex).active = true;
            }
        }
        onCurrentIndexChanged: if (started) view._select(currentIndex)

        Tab {
            title: "我管理的空间"
            active: false
            FrmMySpace {
                mService: view.mService
                mUser: view.mUser
            }
        }
        Tab {
            title: "我关注的空间"
            active: false
            FrmAttentionSpace {
                mService: view.mService
                mUser: view.mUser
            }
        }

        style: VSpaceTabStyle {}
    }
}
