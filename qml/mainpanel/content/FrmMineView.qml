import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "mine"

// The personal tab: the enterprise page or the plain one by edition.
Rectangle {
    id: view
    property var mApp: KOBU
    property var mService: KOBUService
    property var mUser: KOBUUser
    readonly property bool enterprise: mApp ? mApp.isEnterprise() : true
    property alias loader: loader

    color: VC.COLOR_THEME_MAINPANELCONTENT

    Component {
        id: plainPage
        FrmMine {
            mApp: view.mApp
            mUser: view.mUser
        }
    }
    Component {
        id: enterprisePage
        FrmMineEE {
            mApp: view.mApp
            mService: view.mService
            mUser: view.mUser
        }
    }
    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: view.enterprise ? enterprisePage : plainPage
    }
}
