import QtQuick 2.15
import "../rs/VConstant.js" as VC

// A text in the common font and colour.
Text {
    font.family: VC.FontFamily_simsun
    font.pointSize: VC.FontPointSize_9
    font.letterSpacing: VC.FontLetterSpacing
    color: VC.COLOR_TEXT_DEFAULT
}
