import QtQuick 2.15
import "../../CloudApp.js" as CLOUD
import "../../../rs/VConstant.js" as VC

// Same names among the files to upload: replace them, skip them or stop.
VCloudOptionDialog {
    property string mFolderName: ""
    property int mSameFileCount: 0
    property int mSameDirCount: 0
    mTitle: "上传"
    mText: "目标目录 " + mFolderName + " 中已存在 "
           + (mSameDirCount > 0 ? mSameDirCount + " 个同名文件夹" : "")
           + (mSameDirCount > 0 && mSameFileCount > 0 ? "和 " : "")
           + (mSameFileCount > 0 ? mSameFileCount + " 个同名文件" : "") + "。"
    mCancelOption: -1
    mClose: function () { CLOUD.closeUploadSameOption(); }
    mChoices: [
        { "text": "替换", "option": VC.CLOUDITEM_OPTION_REPLACE },
        { "text": "跳过", "option": VC.CLOUDITEM_OPTION_SKIP },
        { "text": "取消", "option": -1 }
    ]
}
