import QtQuick 2.15
import "../../../rs/VConstant.js" as VC

// Same names at the target of a move, copy, upload or drag-upload.
VCloudOptionDialog {
    property int mSameCount: 0
    mTitle: "确认替换"
    mText: "目标位置已存在 " + mSameCount + " 个同名项目。"
    mCancelOption: -1
    mChoices: [
        { "text": "替换", "option": VC.CLOUDITEM_OPTION_REPLACE },
        { "text": "跳过", "option": VC.CLOUDITEM_OPTION_SKIP },
        { "text": "取消", "option": -1 }
    ]
}
