import QtQuick 2.15

// The user agreement of the industry edition.
FrmUserAgreement {
    mTitle: "Kesto用户协议（行业版）"
}
