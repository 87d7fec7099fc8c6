import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../utility"

// The company's documents tab: a placeholder label.
Item {
    id: view
    property var mCompanyInfo: null
    property int mFontPointSize: VC.FontPointSize_9

    function setup() {}
    function teardown() {}

    VLabel {
        anchors.centerIn: parent
        text: "文档"
        font.pointSize: view.mFontPointSize
    }
}
