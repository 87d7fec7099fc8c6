import QtQuick 2.15
import QtQuick.Controls 1.4

// A box of one dictionary group's entries [{text, value}] after a first
// entry that chooses nothing, which stands while the value is not among them.
ComboBox {
    id: box
    property var entries: []
    model: ["请选择"].concat(entries.map(function (e) { return e.text; }))
    function choose(value) {
        var at = entries.map(function (e) { return e.value; }).indexOf("" + value);
        currentIndex = at + 1;
    }
    // The chosen entry's number, 0 for none.
    function value() {
        return currentIndex >= 1 && currentIndex <= entries.length
                ? parseInt(entries[currentIndex - 1].value, 10) || 0 : 0;
    }
}
