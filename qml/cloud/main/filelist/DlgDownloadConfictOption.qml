import QtQuick 2.15
import "../../CloudApp.js" as CLOUD
import "../../../rs/VConstant.js" as VC

// A version conflict of a download: overwrite, keep a backup or keep the local copy.
VCloudOptionDialog {
    property string mFileName: ""
    mTitle: "下载冲突"
    mText: "本地文件 " + mFileName + " 已修改，服务器上有新的版本。"
    mCancelOption: VC.DOWNLOADCONFICTOPTION_CANCEL
    mClose: function () { CLOUD.closeDownloadConfictOption(); }
    mChoices: [
        { "text": "覆盖", "option": VC.DOWNLOADCONFICTOPTION_OVERRIDE },
        { "text": "本地备份", "option": VC.DOWNLOADCONFICTOPTION_BACKUP },
        { "text": "不覆盖", "option": VC.DOWNLOADCONFICTOPTION_CANCEL }
    ]
}
