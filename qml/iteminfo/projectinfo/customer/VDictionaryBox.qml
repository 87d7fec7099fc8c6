import QtQuick 2.15
import QtQuick.Controls 1.4

// A box of one dictionary group's entries [{text, value}]; nothing chosen
// while the value is not among them.
ComboBox {
    id: box
    property var entries: []
    model: entries.map(function (e) { return e.text; })
    function choose(value) {
        var at = entries.map(function (e) { return e.value; }).indexOf("" + value);
        currentIndex = at;
    }
    // The chosen entry's number, 0 for none.
    function value() {
        return currentIndex >= 0 && currentIndex < entries.length
                ? parseInt(entries[currentIndex].value, 10) || 0 : 0;
    }
}
