import QtQuick 2.15
import "../../../MainApp.js" as APP
import "VContactRules.js" as Rules

// The companies tab.
FrmPeerGroupList {
    id: tab
    property var mRoot: APP.mMainApp
    mKind: Rules.COMPANY

    function refresh() {
        if (mService)
            mService.refreshCompanyList();
    }

    Component.onCompleted: {
        if (mService)
            mService.getCompanyList();
    }

    Connections {
        target: tab.mService
        ignoreUnknownSignals: true
        function onGetCompanyListSuccess(data) { tab.showList(data); }
        function onCreateCompanySuccess(info, index) {
            if (info)
                tab.insertPeer(Rules.COMPANY, info.id, index);
        }
        function onCompanyDeleted(id) {
            tab.removePeer(Rules.COMPANY, id, -1);
            if (tab.mService)
                tab.mService.deleteCompany(id, false);
        }
    }
    Connections {
        target: tab.mRoot
        ignoreUnknownSignals: true
        // The company's information window goes first.
        function onQuitCompany(peer, index) {
            if (!peer)
                return;
            APP.closePeerInfo(peer);
            APP.removeProjectInfo(Rules.COMPANY, peer.id);
            tab.removePeer(Rules.COMPANY, peer.id, index);
            if (tab.mService && typeof tab.mService.quitCompany === "function")
                tab.mService.quitCompany(peer);
        }
    }
}
