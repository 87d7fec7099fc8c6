import QtQuick 2.15
import QtQuick.Controls 1.4

// A box of {text, value} entries.
ComboBox {
    id: box
    property var entries: []
    model: entries.map(function (e) { return e.text; })
    function currentValue() {
        return currentIndex >= 0 && currentIndex < entries.length ? entries[currentIndex].value : "";
    }
}
