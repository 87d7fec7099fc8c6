import QtQuick 2.15
import "groupinfo"

// A chat group's information: every member may rename it and change its members.
FrmCustomGroupInfo {
    id: window
    mGroupInfo: mService && mPeerId.length > 0 ? mService.getGroupInfo(mPeerId) : null
    mCanOperationByCommon: true
}
