import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "../../utility"

// A company's details: brief name, name, QR card, address and description.
Flickable {
    id: view
    property var mCompanyInfo: null
    property int mFontPointSize: VC.FontPointSize_9
    // The window the QR card is placed over.
    property var mWindow: null
    readonly property int labelWidth: 80
    property alias grid: grid
    property alias qrIcon: qrIcon

    clip: true
    contentWidth: width
    contentHeight: grid.height + 30
    boundsBehavior: Flickable.StopAtBounds

    function text(name) {
        var value = mCompanyInfo ? mCompanyInfo[name] : "";
        return value === undefined || value === null ? "" : String(value);
    }

    function showCard() {
        if (!mCompanyInfo)
            return null;
        return APP.showQRCode(VC.QRTYPE_COMPANY, "公司名片", mWindow, mCompanyInfo.id);
    }

    function teardown() {}

    Grid {
        id: grid
        x: 15
        y: 15
        width: view.width - 30
        columns: 2
        rowSpacing: 10
        columnSpacing: 10
        readonly property int valueWidth: Math.max(0, width - view.labelWidth - columnSpacing)

        Label { text: "公司简称：" }
        Value { text: view.text("briefName") }
        Label { text: "公司名称：" }
        Value { text: view.text("name"); wrapMode: Text.Wrap }
        Label { text: "公司名片：" }
        Item {
            width: grid.valueWidth
            height: 40
            Image {
                id: qrIcon
                width: 40
                height: 40
                source: "qrc:/resources/images/company_qrcode.png"
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: view.showCard()
                }
            }
        }
        Label { text: "公司地址：" }
        Value { text: view.text("address"); wrapMode: Text.Wrap }
        Label { text: "公司简介：" }
        Value { text: view.text("description"); wrapMode: Text.Wrap }
    }

    component Label: VLabel {
        width: view.labelWidth
        font.pointSize: view.mFontPointSize
    }
    component Value: VLabel {
        width: grid.valueWidth
        textFormat: Text.PlainText
        font.pointSize: view.mFontPointSize
    }
}
