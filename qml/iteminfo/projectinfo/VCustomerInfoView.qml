import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../MainApp.js" as APP
import "VProjectInfoRules.js" as Rules
import "memo"
import "customer"

// The customer editor of a project on three pages: the project (name, place,
// source, address), the owner's contact data and "more" (building, area,
// contract dates, ...). The short form (renovation industry) keeps name,
// place, address and owner on one page.
Column {
    id: editor
    property alias nameField: nameField
    property alias addressField: addressField
    property alias ownerField: ownerField
    property alias phoneField: phoneField
    property alias requirementField: requirementField
    property alias qqField: qqField
    property alias wechatField: wechatField
    property alias emailField: emailField

    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mApp: typeof KOBU !== "undefined" ? KOBU : null
    property bool shortForm: false
    // The project's source is edited with an existing project's sales record.
    property var supply: null
    property string companyId: ""
    property var sourceEntries: []
    property alias sourceBox: sourceBox
    property alias newSourceField: newSourceField
    // Codes of the province, city and district boxes, index for index.
    property var provinceCodes: [""]
    property var cityCodes: [""]
    property var areaCodes: [""]
    property alias provinceBox: provinceBox
    property alias cityBox: cityBox
    property alias areaBox: areaBox
    // 0 project, 1 contact, 2 more.
    property int page: 0
    property alias housingBox: housingBox
    property alias decorationBox: decorationBox
    property alias modeBox: modeBox
    property alias projectAreaField: projectAreaField
    property alias floorField: floorField
    property alias quoteField: quoteField
    property alias startField: startField
    property alias handOverField: handOverField
    property alias introductionField: introductionField

    spacing: 8

    // A dictionary group's entries for a box, the project's value chosen.
    function fillChoices(box, title, value) {
        var group = mApp && mApp.dictinary ? mApp.dictinary.getGroup(title) : "";
        box.entries = Rules.sourceEntries(group, "");
        box.choose(value);
    }
    function moreValues() {
        return { "area": projectAreaField.text, "floor": floorField.text, "quote": quoteField.text,
                 "housingType": housingBox.value(), "decorationType": decorationBox.value(),
                 "projectMode": modeBox.value(), "startText": startField.text,
                 "start": startField.date(), "handOverText": handOverField.text,
                 "handOver": handOverField.date(), "introduction": introductionField.text };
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
                editor.provinceCodes = e.codes;
            else if (cityType === VC.CITYTYPE_CITY)
                editor.cityCodes = e.codes;
            else
                editor.areaCodes = e.codes;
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
    Component.onCompleted: {
        loadCities(VC.CITYTYPE_PROVINCE, "", provinceBox, "省份", "");
        fillChoices(housingBox, VC.Dictionary_BuildingType, 0);
        fillChoices(decorationBox, VC.Dictionary_DecorateType, 0);
        fillChoices(modeBox, VC.Dictionary_DecorateMode, 0);
    }

    function values() {
        return { "name": nameField.text, "address": addressField.text, "owner": ownerField.text,
                 "phone": phoneField.text, "requirement": requirementField.text,
                 "qq": qqField.text, "wechat": wechatField.text, "email": emailField.text };
    }
    function loadSources() {
        var group = mApp && mApp.dictinary ? mApp.dictinary.getGroup(VC.Dictionary_ProjectSource) : "";
        sourceEntries = Rules.sourceEntries(group, "");
        selectSource();
        if (companyId.length === 0 || !mService
                || typeof mService.getDefinedDictionaryByConditions !== "function")
            return;
        var company = companyId;
        mService.getDefinedDictionaryByConditions(company, VC.DEFINEDDICTIONARYSOURCETYPE_REGISTERPROJECT,
                                                  function (code, text) {
            if (code !== 0 || company !== editor.companyId)
                return;
            editor.sourceEntries = Rules.sourceEntries(group, text);
            editor.selectSource();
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
    function addSource() {
        var name = newSourceField.text.trim();
        if (name.length === 0 || companyId.length === 0 || !mService)
            return false;
        if (!VF.checkString(name)) {
            APP.showWarning("项目来源", "项目来源输入不合法");
            return false;
        }
        mService.createDefinedDictionary(companyId, Rules.newSourceRow(companyId, name), function (code, text) {
            if (code !== 0)
                return;
            var r = Rules.insertSource(editor.sourceEntries, text);
            if (r.index < 0)
                return;
            editor.sourceEntries = r.entries;
            editor.sourceBox.currentIndex = r.index;
            editor.newSourceField.text = "";
        });
        return true;
    }

    // The form filled from a project and its customer.
    function fill(project) {
        if (!project)
            return;
        supply = project.projectSupply;
        companyId = project.companyId ? "" + project.companyId : "";
        if (supply)
            loadSources();
        var c = project.customer;
        nameField.text = project.name;
        var code = project.cityCode || "";
        loadCities(VC.CITYTYPE_PROVINCE, "", provinceBox, "省份", code.substr(0, 2));
        if (code.length >= 4)
            loadCities(VC.CITYTYPE_CITY, code.substr(0, 2), cityBox, "城市", code.substr(0, 4));
        if (code.length >= 6)
            loadCities(VC.CITYTYPE_AREA, code.substr(0, 4), areaBox, "区县", code);
        addressField.text = project.address;
        ownerField.text = project.owner;
        phoneField.text = c ? c.phone : "";
        requirementField.text = c ? c.remark : "";
        qqField.text = c ? c.QQ : "";
        wechatField.text = c ? c.WX : "";
        emailField.text = c ? c.email : "";
        fillChoices(housingBox, VC.Dictionary_BuildingType, project.housingType);
        fillChoices(decorationBox, VC.Dictionary_DecorateType, project.decorationType);
        fillChoices(modeBox, VC.Dictionary_DecorateMode, project.projectMode);
        projectAreaField.text = project.area;
        floorField.text = project.floor !== 0 ? "" + project.floor : "";
        quoteField.text = project.quote > 0 ? "" + project.quote : "";
        startField.text = Rules.dayText(project.pactStartDate);
        handOverField.text = Rules.dayText(project.pactCompletionDate);
        introductionField.text = project.introducation;
    }
    function moreDiffers(project) {
        var m = moreValues();
        var row = Rules.moreRow(m);
        return (row.ProjectArea || "") !== project.area
                || (row.Floor || 0) !== project.floor
                || (row.Quote || 0) !== project.quote
                || (m.housingType > 0 && m.housingType !== project.housingType)
                || (m.decorationType > 0 && m.decorationType !== project.decorationType)
                || (m.projectMode > 0 && m.projectMode !== project.projectMode)
                || (Rules.typedDay(m.startText) ? m.startText : "") !== Rules.dayText(project.pactStartDate)
                || (Rules.typedDay(m.handOverText) ? m.handOverText : "")
                   !== Rules.dayText(project.pactCompletionDate)
                || m.introduction !== project.introducation;
    }
    // Whether the form differs from the project.
    function differs(project) {
        if (!project)
            return false;
        var c = project.customer;
        var v = values();
        var s = project.projectSupply;
        return moreDiffers(project) || v.name !== project.name || v.address !== project.address || v.owner !== project.owner
                || (s !== null && supply === s && chosenSource() !== s.projectSource)
                || (c !== null && (v.phone !== c.phone || v.requirement !== c.remark || v.qq !== c.QQ
                                   || v.wechat !== c.WX || v.email !== c.email));
    }
    // The form's values written into the project and its customer; true when
    // the project's source changed (it is saved with the sales record).
    function apply(project) {
        var sourceChanged = false;
        var s = project.projectSupply;
        if (s && s === supply && chosenSource() !== s.projectSource) {
            s.projectSource = chosenSource();
            sourceChanged = true;
        }
        var v = values();
        var owner = v.owner.trim();
        project.name = Rules.defaultName(v.name, v.address, owner);
        project.address = v.address.trim();
        project.owner = owner;
        var place = city();
        if (place.code.length > 0) {
            project.cityCode = place.code;
            project.cityName = place.name;
        }
        if (!shortForm)
            applyMore(project);
        var c = project.customer;
        if (c) {
            c.userName = owner;
            c.phone = v.phone.trim();
            c.address = v.address.trim();
            c.remark = v.requirement;
            c.QQ = v.qq.trim();
            c.WX = v.wechat.trim();
            c.email = v.email.trim();
        }
        return sourceChanged;
    }
    function applyMore(project) {
        var m = moreValues();
        var row = Rules.moreRow(m);
        project.area = row.ProjectArea || "";
        project.floor = row.Floor || 0;
        project.quote = row.Quote || 0;
        if (m.housingType > 0)
            project.housingType = m.housingType;
        if (m.decorationType > 0)
            project.decorationType = m.decorationType;
        if (m.projectMode > 0)
            project.projectMode = m.projectMode;
        // An emptied field clears the date.
        project.pactStartDate = m.start ? m.start : new Date(NaN);
        project.pactCompletionDate = m.handOver ? m.handOver : new Date(NaN);
        project.introducation = m.introduction;
    }
    // The first failing check, "" when all pass; the failing field is shown.
    function check() {
        var refusal = shortForm ? Rules.checkShortProject(values()) : Rules.checkCustomer(values());
        if (refusal.length === 0 && !shortForm)
            refusal = Rules.checkMore(moreValues());
        showField(Rules.refusalField(refusal));
        return refusal;
    }
    // Turns to the page holding a field and focuses it.
    function showField(key) {
        var fields = { "name": [0, nameField], "address": [0, addressField], "owner": [1, ownerField],
                       "phone": [1, phoneField], "requirement": [1, requirementField], "qq": [1, qqField],
                       "wechat": [1, wechatField], "email": [1, emailField], "area": [2, projectAreaField],
                       "floor": [2, floorField], "quote": [2, quoteField], "start": [2, startField],
                       "handOver": [2, handOverField], "introduction": [2, introductionField] };
        var f = fields[key];
        if (!f)
            return;
        if (!shortForm)
            page = f[0];
        (f[1].field ? f[1].field : f[1]).forceActiveFocus();
    }
    // The creation suite of the project with its customer.
    function suite(kind) {
        var v = values();
        var owner = v.owner.trim();
        var project = { "Name": Rules.defaultName(v.name, v.address, owner),
                        "Address": v.address.trim(), "Owner": owner,
                        "CustomerRegistration": kind, "State": 1, "RecordState": 1,
                        "CityCode": city().code, "CityName": city().name };
        var customer = { "CustomerName": owner, "Name": owner, "Phone": v.phone.trim(),
                         "Address": v.address.trim(), "QQ": v.qq.trim(), "WX": v.wechat.trim(),
                         "Email": v.email.trim(), "Remark": v.requirement, "RecordState": 1 };
        if (shortForm)
            return { "Entities": [{ "EntityName": "VProject", "Rows": [project] }] };
        var more = Rules.moreRow(moreValues());
        for (var k in more)
            project[k] = more[k];
        return { "Entities": [{ "EntityName": "VProject", "Rows": [project] },
                              { "EntityName": "VCustomer", "Rows": [customer] }] };
    }

    Row {
        visible: !editor.shortForm
        spacing: 6
        Repeater {
            model: ["项目", "联系人", "更多"]
            delegate: VButton {
                width: 70
                height: 24
                text: modelData
                isdefaultStyle: editor.page !== index
                onClicked: editor.page = index
            }
        }
    }
    VTextField { id: nameField; visible: editor.page === 0; width: editor.width; title: "名称"; placeholderText: editor.shortForm ? "请输入项目名称" : Rules.DEFAULT_NAME_HINT; maximumLength: 50 }
    Row {
        visible: editor.page === 0
        spacing: 6
        ComboBox {
            id: provinceBox
            width: (editor.width - 12) / 3
            model: ["省份"]
            onActivated: {
                editor.clearBox(areaBox, "区县");
                if (index > 0)
                    editor.loadCities(VC.CITYTYPE_CITY, editor.provinceCodes[index], cityBox, "城市", "");
                else
                    editor.clearBox(cityBox, "城市");
            }
        }
        ComboBox {
            id: cityBox
            width: (editor.width - 12) / 3
            model: ["城市"]
            onActivated: {
                if (index > 0)
                    editor.loadCities(VC.CITYTYPE_AREA, editor.cityCodes[index], areaBox, "区县", "");
                else
                    editor.clearBox(areaBox, "区县");
            }
        }
        ComboBox {
            id: areaBox
            width: (editor.width - 12) / 3
            model: ["区县"]
        }
    }
    Row {
        visible: editor.page === 0 && editor.supply !== null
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
            model: editor.sourceEntries.map(function (e) { return e.text; })
        }
        VTextField {
            id: newSourceField
            visible: editor.companyId.length > 0
            width: editor.width - 130 - 60 - 70 - 18
            placeholderText: "新的来源"
            maximumLength: 20
        }
        VButton {
            visible: editor.companyId.length > 0
            width: 60
            height: 24
            text: "添加"
            onClicked: editor.addSource()
        }
    }
    VTextField { id: addressField; visible: editor.page === 0; width: editor.width; title: "地址"; maximumLength: 100 }
    VTextField { id: ownerField; visible: editor.shortForm || editor.page === 1; width: editor.width; title: "业主"; maximumLength: 30 }
    VTextField { id: phoneField; visible: !editor.shortForm && editor.page === 1; width: editor.width; title: "业主电话"; maximumLength: 20 }
    VTextField { id: requirementField; visible: !editor.shortForm && editor.page === 1; width: editor.width; title: "业主要求"; maximumLength: 200 }
    VTextField { id: qqField; visible: !editor.shortForm && editor.page === 1; width: editor.width; title: "QQ"; maximumLength: 12 }
    VTextField { id: wechatField; visible: !editor.shortForm && editor.page === 1; width: editor.width; title: "微信号"; maximumLength: 20 }
    VTextField { id: emailField; visible: !editor.shortForm && editor.page === 1; width: editor.width; title: "邮箱"; maximumLength: 50 }

    Grid {
        visible: !editor.shortForm && editor.page === 2
        columns: 2
        columnSpacing: 8
        rowSpacing: 8
        verticalItemAlignment: Grid.AlignVCenter
        Text { text: "房屋类型"; font.family: VC.FontFamily_simsun; font.pointSize: VC.FontPointSize_10 }
        VDictionaryBox { id: housingBox; width: 160 }
        Text { text: "装修类型"; font.family: VC.FontFamily_simsun; font.pointSize: VC.FontPointSize_10 }
        VDictionaryBox { id: decorationBox; width: 160 }
        Text { text: "装修方式"; font.family: VC.FontFamily_simsun; font.pointSize: VC.FontPointSize_10 }
        VDictionaryBox { id: modeBox; width: 160 }
        Text { text: "合同开工日期"; font.family: VC.FontFamily_simsun; font.pointSize: VC.FontPointSize_10 }
        VDateField { id: startField; width: 160 }
        Text { text: "合同交房日期"; font.family: VC.FontFamily_simsun; font.pointSize: VC.FontPointSize_10 }
        VDateField { id: handOverField; width: 160 }
    }
    VTextField { id: projectAreaField; visible: !editor.shortForm && editor.page === 2; width: 240; title: "面积(㎡)"; maximumLength: 10 }
    VTextField { id: floorField; visible: !editor.shortForm && editor.page === 2; width: 240; title: "楼层"; maximumLength: 4 }
    VTextField { id: quoteField; visible: !editor.shortForm && editor.page === 2; width: 240; title: "报价(元)"; maximumLength: 15 }
    VTextField { id: introductionField; visible: !editor.shortForm && editor.page === 2; width: editor.width; title: "项目简介"; maximumLength: 200 }
}
