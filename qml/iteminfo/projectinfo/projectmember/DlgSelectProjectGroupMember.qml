import QtQuick 2.15
import "../../"
import "../../../MainApp.js" as APP

// Maintains the members of a project group: the member picker of the group
// windows on the project group.
FrmNewGroup {
    property var mProjectGroup: null
    // Passed by the window manager; the picker's lists do not depend on it.
    property string mCompanyId: ""

    mGroup: mProjectGroup
    mForget: function () { APP.closeManageProjectGroup(); }
}
