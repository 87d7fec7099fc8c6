import QtQuick 2.15

// The notice after a download of several items.
VCloudOptionDialog {
    property string mPath: ""
    mTitle: "下载完成"
    mText: "下载完成：" + mPath
    mCancelOption: 0
    mChoices: [{ "text": "确定", "option": 0 }]
}
