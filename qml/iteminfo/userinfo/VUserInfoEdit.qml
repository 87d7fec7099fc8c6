import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../utility"
import "../../utility/combobox"
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../MainApp.js" as APP
import "VUserInfoRules.js" as Rules

// Edit form of the user's own record.
FocusScope {
    id: form
    property var mApp: null
    property var mUser: null
    property var mService: null
    property bool changed: false
    property bool _filling: false
    property int provinceLoadDelay: 10
    property string _wantedProvince: ""
    property string _wantedCity: ""
    // Only a city the user chose is saved; an untouched one keeps its code.
    property bool _cityEdited: false
    property var _alive: ({ "alive": true })
    readonly property int fieldWidth: 300
    readonly property int labelWidth: 70
    property alias nickField: nickField
    property alias roleBox: roleBox
    property alias maleBox: maleBox
    property alias femaleBox: femaleBox
    property alias provinceBox: provinceBox
    property alias cityBox: cityBox
    property alias addressField: addressField
    property alias workingLifeBox: workingLifeBox
    property alias phoneField: phoneField
    property alias emailField: emailField
    property alias qqField: qqField
    signal saveRequested()

    implicitWidth: labelWidth + 10 + fieldWidth
    implicitHeight: column.height

    function markChanged() {
        if (!_filling)
            changed = true;
    }

    // The entries of a dictionary group as {text, value}, by value.
    function dictionaryEntries(group) {
        var dictionary = mApp ? mApp.dictinary : null;
        return Rules.groupEntries(dictionary ? dictionary.getGroup(group) : "");
    }

    function _indexOf(model, value) {
        for (var i = 0; i < model.length; ++i) {
            if ("" + model[i].value === "" + value)
                return i;
        }
        return -1;
    }

    function fill() {
        _filling = true;
        nickField.text = mUser.nick;
        maleBox.checked = mUser.sex === 1;
        femaleBox.checked = mUser.sex === 2;
        roleBox.model = dictionaryEntries("用户角色");
        roleBox.setSelectValues(mUser.role);
        roleBox.isChanged = false;
        phoneField.text = mUser.phone;
        emailField.text = mUser.email;
        qqField.text = mUser.qq;
        addressField.text = mUser.address;
        var years = dictionaryEntries("工作年限");
        workingLifeBox.model = years;
        workingLifeBox.currentIndex = _indexOf(years, mUser.workingLife);
        var codes = Rules.splitCityCode(mUser.cityCode);
        _wantedProvince = codes.province;
        _wantedCity = codes.city;
        if (codes.city.length > 0) {
            // Shown at once; the lists follow when they arrive.
            cityBox.model = [{ "text": mUser.cityName, "value": codes.city }];
            cityBox.currentIndex = 0;
        }
        _cityEdited = false;
        _filling = false;
        changed = false;
    }

    function loadCities(type, parentCode) {
        var alive = _alive;
        mService.getCities(type, parentCode, function (code, text) {
            if (alive.alive && code === 0)
                form._onCities(type, parentCode, text);
        });
    }
    function _rowsOf(text) {
        var rows = [];
        try {
            var data = JSON.parse(text);
            var list = data && data.Rows ? data.Rows : [];
            for (var i = 0; i < list.length; ++i)
                rows.push({ "text": "" + list[i].NameC, "value": "" + list[i].Code });
        } catch (e) {
            rows = [];
        }
        return rows;
    }
    function _onCities(type, parentCode, text) {
        var rows = _rowsOf(text);
        var wasFilling = _filling;
        _filling = true;
        if (type === 1) {
            provinceBox.model = rows;
            provinceBox.currentIndex = _indexOf(rows, _wantedProvince);
            if (provinceBox.currentIndex >= 0)
                loadCities(2, _wantedProvince);
        } else if (provinceBox.currentValue === parentCode) {
            cityBox.model = rows;
            cityBox.currentIndex = _indexOf(rows, _wantedCity);
            if (cityBox.currentIndex < 0 && rows.length === 1) {
                cityBox.currentIndex = 0;
                if (!wasFilling && _wantedCity.length === 0)
                    changed = true;
            }
        }
        _filling = wasFilling;
    }
    function chooseProvince(index) {
        _wantedProvince = "" + provinceBox.currentValue;
        _wantedCity = "";
        cityBox.model = [];
        cityBox.currentIndex = -1;
        _cityEdited = true;
        markChanged();
        loadCities(2, _wantedProvince);
    }

    function values() {
        return { "nick": nickField.text, "address": addressField.text, "phone": phoneField.text,
                 "email": emailField.text, "qq": qqField.text };
    }

    // Checks, writes the values into the user object and saves; true once the save started.
    function save() {
        var error = Rules.checkEdit(values());
        if (error.length > 0) {
            APP.showWarning("编辑个人信息", error);
            return false;
        }
        if (!mUser.isOnline) {
            APP.showWarning(Rules.OFFLINE_TITLE, Rules.OFFLINE_TEXT);
            return false;
        }
        // A save changes only what was edited.
        var texts = [["nick", nickField], ["phone", phoneField], ["email", emailField],
                     ["qq", qqField], ["address", addressField]];
        for (var i = 0; i < texts.length; ++i) {
            if (texts[i][1].text !== "" + mUser[texts[i][0]])
                mUser[texts[i][0]] = VF.trim(texts[i][1].text);
        }
        var sex = maleBox.checked ? 1 : (femaleBox.checked ? 2 : 0);
        if (sex !== mUser.sex)
            mUser.sex = sex;
        if (roleBox.isChanged)
            mUser.role = roleBox.getSelectValues();
        if (workingLifeBox.currentIndex >= 0 && workingLifeBox.currentValue !== mUser.workingLife)
            mUser.workingLife = workingLifeBox.currentValue;
        if (_cityEdited) {
            var hasCity = cityBox.currentIndex >= 0;
            mUser.cityCode = hasCity ? "" + cityBox.currentValue : "";
            mUser.cityName = hasCity ? cityBox.currentText : "";
        }
        if (!mService.saveUserInfo()) {
            APP.showWarning(Rules.OFFLINE_TITLE, Rules.OFFLINE_TEXT);
            return false;
        }
        changed = false;
        return true;
    }

    Component.onCompleted: {
        fill();
        provinceTimer.start();
    }
    Component.onDestruction: _alive.alive = false

    Timer {
        id: provinceTimer
        interval: form.provinceLoadDelay
        onTriggered: form.loadCities(1, "")
    }

    Keys.onReturnPressed: form.saveRequested()
    Keys.onEnterPressed: form.saveRequested()

    ExclusiveGroup {
        id: sexGroup
    }

    Column {
        id: column
        spacing: 10

        VTextField {
            id: nickField
            width: form.implicitWidth
            title: "昵     称："
            label.width: form.labelWidth
            focus: true
            onInputAccept: form.saveRequested()
            onInputChanged: {
                var cut = Rules.limitNick(text);
                if (cut !== text) {
                    var cursor = Math.min(field.cursorPosition, cut.length);
                    field.text = cut;
                    field.cursorPosition = cursor;
                    return;
                }
                form.markChanged();
            }
        }

        Row {
            spacing: 10
            VLabel {
                width: form.labelWidth
                anchors.verticalCenter: parent.verticalCenter
                text: "角     色："
            }
            VMultiCheckBox {
                id: roleBox
                width: form.fieldWidth
                onIsChangedChanged: if (isChanged) form.markChanged()
            }
        }

        Row {
            spacing: 10
            height: VC.TextEdit_Height
            VLabel {
                width: form.labelWidth
                anchors.verticalCenter: parent.verticalCenter
                text: "性     别："
            }
            RadioButton {
                id: maleBox
                anchors.verticalCenter: parent.verticalCenter
                text: "男"
                exclusiveGroup: sexGroup
                onCheckedChanged: form.markChanged()
            }
            RadioButton {
                id: femaleBox
                anchors.verticalCenter: parent.verticalCenter
                text: "女"
                exclusiveGroup: sexGroup
                onCheckedChanged: form.markChanged()
            }
        }

        Row {
            spacing: 10
            VLabel {
                width: form.labelWidth
                anchors.verticalCenter: parent.verticalCenter
                text: "城     市："
            }
            VComboBox {
                id: provinceBox
                width: (form.fieldWidth - 10) / 2
                model: []
                onSingleClicked: form.chooseProvince(index)
            }
            VComboBox {
                id: cityBox
                width: (form.fieldWidth - 10) / 2
                model: []
                onSingleClicked: {
                    form._cityEdited = true;
                    form.markChanged();
                }
            }
        }

        VTextField {
            id: addressField
            onInputAccept: form.saveRequested()
            width: form.implicitWidth
            title: "地     址："
            label.width: form.labelWidth
            maximumLength: Rules.ADDRESS_MAX_LENGTH
            onInputChanged: form.markChanged()
        }

        Row {
            spacing: 10
            VLabel {
                width: form.labelWidth
                anchors.verticalCenter: parent.verticalCenter
                text: "工作年限："
            }
            VComboBox {
                id: workingLifeBox
                width: form.fieldWidth
                model: []
                onSingleClicked: form.markChanged()
            }
        }

        VTextField {
            id: phoneField
            onInputAccept: form.saveRequested()
            width: form.implicitWidth
            title: "联系电话："
            label.width: form.labelWidth
            maximumLength: Rules.PHONE_MAX_LENGTH
            placeholderText: "最大长度20位"
            validator: RegularExpressionValidator { regularExpression: /[0-9-]*/ }
            onInputChanged: form.markChanged()
        }

        VTextField {
            id: emailField
            onInputAccept: form.saveRequested()
            width: form.implicitWidth
            title: "电子邮箱："
            label.width: form.labelWidth
            maximumLength: Rules.EMAIL_MAX_LENGTH
            placeholderText: "例如：name@example.com"
            onInputChanged: form.markChanged()
        }

        VTextField {
            id: qqField
            onInputAccept: form.saveRequested()
            width: form.implicitWidth
            title: "      QQ："
            label.width: form.labelWidth
            maximumLength: Rules.QQ_MAX_LENGTH
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            onInputChanged: form.markChanged()
        }
    }
}
