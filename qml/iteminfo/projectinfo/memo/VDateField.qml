import QtQuick 2.15
import QtQuick.Controls 1.4

// A day typed as yyyy-MM-dd; date() is null for anything else.
TextField {
    id: field
    width: 86
    placeholderText: "yyyy-MM-dd"
    inputMask: "9999-99-99"
    function date() {
        var m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
        if (!m)
            return null;
        var d = new Date(+m[1], +m[2] - 1, +m[3]);
        return d.getMonth() === +m[2] - 1 ? d : null;
    }
}
