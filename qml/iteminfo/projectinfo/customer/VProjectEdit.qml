import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../rs/VS.js" as VS
import "../../../rs/VFunction.js" as VF
import "../../../MainApp.js" as APP
import "../VProjectInfoRules.js" as Rules

// The project page of the customer editor: name, place, source and address.
Column {
    id: page
    property alias nameField: nameField
    property alias addressField: addressField
    property alias sourceBox: sourceBox
    property alias provinceBox: provinceBox
    property alias cityBox: cityBox
    property alias areaBox: areaBox

    property var mService: null
    property var mApp: null
    property bool shortForm: false
    // Set by a caller that does not offer the source "其他" (code 1000).
    property bool leaveOutOtherSource: false
    // The project's source is edited with an existing project's sales record.
    property var supply: null
    property string companyId: ""
    property var sourceEntries: []
    // Codes of the province, city and district boxes, index for index.
    property var provinceCodes: [""]
    property var cityCodes: [""]
    property var areaCodes: [""]
    property var sourceDialog: null

    spacing: 8

    Component.onCompleted: loadCities(VC.CITYTYPE_PROVINCE, "", provinceBox, "省份", "")
    Component.onDestruction: closeSourceDialog()

    function values() {
        return { "name": nameField.text, "address": addressField.text };
    }

    // Loads one box from the city lists (province 1, city 2, district 3).
    function loadCities(cityType, parentCode, box, title, keep) {
        if (!mService)
            return;
        mService.getCities(cityType, parentCode, function (code, text) {
            if (code !== 0)
                return;
            var e = Rules.cityEntries(text, title);
            if (cityType === VC.CITYTYPE_PROVINCE)
                page.provinceCodes = e.codes;
            else if (cityType === VC.CITYTYPE_CITY)
                page.cityCodes = e.codes;
            else
                page.areaCodes = e.codes;
            box.model = e.texts;
            var at = keep ? e.codes.indexOf(keep) : 0;
            box.currentIndex = at < 0 ? 0 : at;
        });
    }
    function clearBox(box, title) {
        box.model = [title];
        box.currentIndex = 0;
    }
    // The chosen place as the project keeps it.
    function city() {
        return Rules.cityChoice([provinceBox.currentText, cityBox.currentText, areaBox.currentText],
                                [provinceCodes[provinceBox.currentIndex] || "",
                                 cityCodes[cityBox.currentIndex] || "",
                                 areaCodes[areaBox.currentIndex] || ""]);
    }

    function loadSources() {
        var group = mApp && mApp.dictinary ? mApp.dictinary.getGroup(VC.Dictionary_ProjectSource) : "";
        sourceEntries = Rules.sourceEntries(group, "", leaveOutOtherSource);
        selectSource();
        if (companyId.length === 0 || !mService
                || typeof mService.getDefinedDictionaryByConditions !== "function")
            return;
        var company = companyId;
        mService.getDefinedDictionaryByConditions(company, VC.DEFINEDDICTIONARYSOURCETYPE_REGISTERPROJECT,
                                                  function (code, text) {
            if (code !== 0 || company !== page.companyId)
                return;
            page.sourceEntries = Rules.sourceEntries(group, text, page.leaveOutOtherSource);
            page.selectSource();
        });
    }
    function selectSource() {
        var value = supply ? supply.projectSource : "";
        var at = sourceEntries.map(function (e) { return e.value; }).indexOf(value);
        sourceBox.currentIndex = at < 0 ? -1 : at;
    }
    function chosenSource() {
        var i = sourceBox.currentIndex;
        return i >= 0 && i < sourceEntries.length ? sourceEntries[i].value : (supply ? supply.projectSource : "");
    }
    // A source of the user's own goes into the company's list and is chosen.
    function addSource(text) {
        var name = String(text === undefined || text === null ? "" : text).trim();
        if (name.length === 0 || companyId.length === 0 || !mService)
            return false;
        if (!VF.checkString(name)) {
            APP.showWarning("项目来源", "项目来源输入不合法");
            return false;
        }
        mService.createDefinedDictionary(companyId, Rules.newSourceRow(companyId, name), function (code, text) {
            if (code !== 0)
                return;
            var r = Rules.insertSource(page.sourceEntries, text);
            if (r.index < 0)
                return;
            page.sourceEntries = r.entries;
            page.sourceBox.currentIndex = r.index;
        });
        return true;
    }
    function showSourceDialog() {
        if (!sourceDialog) {
            sourceDialog = VS.makeObject(VC.ClassName_DlgSourceType, null) || null;
            if (!sourceDialog)
                return null;
            sourceDialog.accepted.connect(function (name) {
                if (page.addSource(name))
                    page.closeSourceDialog();
            });
            sourceDialog.rejected.connect(page.closeSourceDialog);
        }
        sourceDialog.show();
        sourceDialog.showFront();
        return sourceDialog;
    }
    function closeSourceDialog() {
        if (sourceDialog)
            sourceDialog.deleteWindow();
        sourceDialog = null;
    }

    function fill(project) {
        supply = project.projectSupply;
        companyId = project.companyId ? "" + project.companyId : "";
        if (supply)
            loadSources();
        nameField.text = project.name;
        var code = project.cityCode || "";
        loadCities(VC.CITYTYPE_PROVINCE, "", provinceBox, "省份", code.substr(0, 2));
        if (code.length >= 4)
            loadCities(VC.CITYTYPE_CITY, code.substr(0, 2), cityBox, "城市", code.substr(0, 4));
        if (code.length >= 6)
            loadCities(VC.CITYTYPE_AREA, code.substr(0, 4), areaBox, "区县", code);
        addressField.text = project.address;
    }
    function sourceDiffers(project) {
        var s = project.projectSupply;
        return s !== null && supply === s && chosenSource() !== s.projectSource;
    }
    // The chosen source written into the sales record; true when it changed.
    function applySource(project) {
        var s = project.projectSupply;
        if (!s || s !== supply || chosenSource() === s.projectSource)
            return false;
        s.projectSource = chosenSource();
        return true;
    }

    VTextField { id: nameField; width: page.width; title: "名称"; placeholderText: page.shortForm ? "请输入项目名称" : Rules.DEFAULT_NAME_HINT; maximumLength: 50 }
    Row {
        spacing: 6
        ComboBox {
            id: provinceBox
            width: (page.width - 12) / 3
            model: ["省份"]
            onActivated: {
                page.clearBox(areaBox, "区县");
                if (index > 0)
                    page.loadCities(VC.CITYTYPE_CITY, page.provinceCodes[index], cityBox, "城市", "");
                else
                    page.clearBox(cityBox, "城市");
            }
        }
        ComboBox {
            id: cityBox
            width: (page.width - 12) / 3
            model: ["城市"]
            onActivated: {
                if (index > 0)
                    page.loadCities(VC.CITYTYPE_AREA, page.cityCodes[index], areaBox, "区县", "");
                else
                    page.clearBox(areaBox, "区县");
            }
        }
        ComboBox {
            id: areaBox
            width: (page.width - 12) / 3
            model: ["区县"]
        }
    }
    Row {
        visible: page.supply !== null
        spacing: 6
        Text {
            width: 60
            anchors.verticalCenter: parent.verticalCenter
            text: "项目来源"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_10
        }
        ComboBox {
            id: sourceBox
            width: 130
            model: page.sourceEntries.map(function (e) { return e.text; })
        }
        VButton {
            objectName: "newSourceButton"
            visible: page.companyId.length > 0
            width: 70
            height: 24
            text: "新的来源"
            onClicked: page.showSourceDialog()
        }
    }
    VTextField { id: addressField; width: page.width; title: "地址"; maximumLength: 100 }
}
