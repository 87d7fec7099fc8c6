import QtQuick 2.15

// A project's window opened on one tab; the window manager keeps no
// reference to it, so closing it touches no other window of the project.
FrmProjectInfo {
    property var mProjectInfo: null
    property int mIdx: 0

    mPeerId: mProjectInfo ? String(mProjectInfo.id) : ""
    mTabIndex: mIdx
    mForget: function () {}
}
