import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/qml/rs/VConstant.js" as VC

// Constants that are contracts with Qt's values.
TestCase {
    name: "VConstant"

    function test_messageBoxButtonsAreQtValues_data() {
        return [
            { tag: "NoButton", value: VC.MessageBoxButton_NoButton, qt: DialogButtonBox.NoButton },
            { tag: "OK", value: VC.MessageBoxButton_OK, qt: DialogButtonBox.Ok },
            { tag: "Save", value: VC.MessageBoxButton_Save, qt: DialogButtonBox.Save },
            { tag: "Open", value: VC.MessageBoxButton_Open, qt: DialogButtonBox.Open },
            { tag: "Yes", value: VC.MessageBoxButton_Yes, qt: DialogButtonBox.Yes },
            { tag: "No", value: VC.MessageBoxButton_No, qt: DialogButtonBox.No },
            { tag: "Close", value: VC.MessageBoxButton_Close, qt: DialogButtonBox.Close },
            { tag: "Cancel", value: VC.MessageBoxButton_Cancel, qt: DialogButtonBox.Cancel },
            { tag: "Discard", value: VC.MessageBoxButton_Discard, qt: DialogButtonBox.Discard },
            { tag: "Help", value: VC.MessageBoxButton_Help, qt: DialogButtonBox.Help },
            { tag: "Apply", value: VC.MessageBoxButton_Apply, qt: DialogButtonBox.Apply }
        ];
    }
    function test_messageBoxButtonsAreQtValues(data) {
        compare(data.value, data.qt);
    }

    function test_buttonsCombine() {
        var both = VC.MessageBoxButton_OK + VC.MessageBoxButton_Cancel;
        compare(both, VC.MessageBoxButton_OK | VC.MessageBoxButton_Cancel);
        verify(both & VC.MessageBoxButton_OK);
        verify(both & VC.MessageBoxButton_Cancel);
        verify(!(both & VC.MessageBoxButton_Yes));
    }

    function test_newFileSuffixes() {
        compare(VC.DEFAULTNEWFILEDOCNAME + VC.DEFAULTNEWFILEDOCNAMESUFFIX, "文本文档.txt");
        compare(VC.DEFAULTNEWOLDMICROSOFTEXCELNAMESUFFIX, ".xls");
        compare(VC.UNDEFINED, undefined);
        compare(VC.PROJECTGROUP_INNERCODE_OTHER, "");
    }
}
