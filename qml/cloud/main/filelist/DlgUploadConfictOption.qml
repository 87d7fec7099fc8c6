import QtQuick 2.15
import "../../CloudApp.js" as CLOUD
import "../../../rs/VConstant.js" as VC

// A version conflict of an upload: upload anyway, keep a backup or give up.
VCloudOptionDialog {
    property string mFileName: ""
    mTitle: "上传冲突"
    mText: "文件 " + mFileName + " 在服务器上已被他人修改。"
    mCancelOption: VC.UPLOADCONFICTOPTION_CANCEL
    mClose: function () { CLOUD.closeUploadConfictOption(); }
    mChoices: [
        { "text": "继续上传", "option": VC.UPLOADCONFICTOPTION_UPLOAD },
        { "text": "本地备份", "option": VC.UPLOADCONFICTOPTION_BACKUP },
        { "text": "放弃上传", "option": VC.UPLOADCONFICTOPTION_CANCEL }
    ]
}
