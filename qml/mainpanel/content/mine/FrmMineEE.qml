import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../space"

// The enterprise personal page: settings and the followed spaces.
Item {
    id: view
    property var mApp: KOBU
    property var mService: KOBUService
    property var mUser: KOBUUser
    property int slideDuration: 200
    property alias tabView: tabView

    function pageAt(index) {
        var tab = tabView.getTab(index);
        return tab ? tab.item : null;
    }

    function _select(index) {
        var tab = tabView.getTab(index);
        if (!tab)
            return;
        tab.active = true;
        if (index === VC.MINETAB_INDEX_SPACE && mService)
            mService.refreshAttentionSpacesList();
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
            title: "设置"
            active: false
            FrmMine {
                mApp: view.mApp
                mUser: view.mUser
            }
        }
        Tab {
            title: "空间"
            active: false
            FrmAttentionSpace {
                mService: view.mService
                mUser: view.mUser
            }
        }

        style: VSpaceTabStyle {}
    }
}
