import QtQuick 2.15
import "../../utility"
import "VProjectInfoRules.js" as Rules
import "customer"

// The customer editor of a project on three pages: the project (name, place,
// source, address), the owner's contact data and "more" (building, area,
// contract dates, ...). The short form (renovation industry) keeps name,
// place, address and owner on one page.
Column {
    id: editor
    property alias nameField: projectPage.nameField
    property alias addressField: projectPage.addressField
    property alias sourceBox: projectPage.sourceBox
    property alias provinceBox: projectPage.provinceBox
    property alias cityBox: projectPage.cityBox
    property alias areaBox: projectPage.areaBox
    property alias ownerField: contactPage.ownerField
    property alias phoneField: contactPage.phoneField
    property alias requirementField: contactPage.requirementField
    property alias qqField: contactPage.qqField
    property alias wechatField: contactPage.wechatField
    property alias emailField: contactPage.emailField
    property alias housingBox: morePage.housingBox
    property alias decorationBox: morePage.decorationBox
    property alias modeBox: morePage.modeBox
    property alias projectAreaField: morePage.projectAreaField
    property alias floorField: morePage.floorField
    property alias quoteField: morePage.quoteField
    property alias startField: morePage.startField
    property alias handOverField: morePage.handOverField
    property alias introductionField: morePage.introductionField
    property alias projectPage: projectPage
    property alias contactPage: contactPage
    property alias morePage: morePage

    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mApp: typeof KOBU !== "undefined" ? KOBU : null
    property bool shortForm: false
    // Set by a caller that does not offer the source "其他" (code 1000).
    property bool leaveOutOtherSource: false
    // 0 project, 1 contact, 2 more.
    property int page: 0

    spacing: 8

    function values() {
        var p = projectPage.values();
        var c = contactPage.values();
        for (var k in p)
            c[k] = p[k];
        return c;
    }
    function moreValues() {
        return morePage.values();
    }
    function city() {
        return projectPage.city();
    }

    // The form filled from a project and its customer.
    function fill(project) {
        if (!project)
            return;
        projectPage.fill(project);
        contactPage.fill(project);
        morePage.fill(project);
    }
    // Whether the form differs from the project.
    function differs(project) {
        if (!project)
            return false;
        var v = values();
        return morePage.differs(project) || v.name !== project.name || v.address !== project.address
                || v.owner !== project.owner || projectPage.sourceDiffers(project)
                || contactPage.differs(project.customer);
    }
    // The form's values written into the project and its customer; true when
    // the project's source changed (it is saved with the sales record).
    function apply(project) {
        var sourceChanged = projectPage.applySource(project);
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
            morePage.apply(project);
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
        var place = city();
        var project = { "Name": Rules.defaultName(v.name, v.address, owner),
                        "Address": v.address.trim(), "Owner": owner,
                        "CustomerRegistration": kind, "State": 1, "RecordState": 1,
                        "CityCode": place.code, "CityName": place.name };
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
    VProjectEdit {
        id: projectPage
        width: editor.width
        visible: editor.page === 0 || editor.shortForm
        mService: editor.mService
        mApp: editor.mApp
        shortForm: editor.shortForm
        leaveOutOtherSource: editor.leaveOutOtherSource
    }
    VContactEdit {
        id: contactPage
        width: editor.width
        visible: editor.shortForm || editor.page === 1
        ownerOnly: editor.shortForm
    }
    VMoreEdit {
        id: morePage
        width: editor.width
        visible: !editor.shortForm && editor.page === 2
        mApp: editor.mApp
    }
}
