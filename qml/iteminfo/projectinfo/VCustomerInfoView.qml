import QtQuick 2.15
import "../../utility"
import "../../rs/VConstant.js" as VC
import "VProjectInfoRules.js" as Rules

// The customer editor of a new project: name, address and the owner's data.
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

    spacing: 8

    function values() {
        return { "name": nameField.text, "address": addressField.text, "owner": ownerField.text,
                 "phone": phoneField.text, "requirement": requirementField.text,
                 "qq": qqField.text, "wechat": wechatField.text, "email": emailField.text };
    }
    // The form filled from a project and its customer.
    function fill(project) {
        if (!project)
            return;
        var c = project.customer;
        nameField.text = project.name;
        addressField.text = project.address;
        ownerField.text = project.owner;
        phoneField.text = c ? c.phone : "";
        requirementField.text = c ? c.remark : "";
        qqField.text = c ? c.QQ : "";
        wechatField.text = c ? c.WX : "";
        emailField.text = c ? c.email : "";
    }
    // Whether the form differs from the project.
    function differs(project) {
        if (!project)
            return false;
        var c = project.customer;
        var v = values();
        return v.name !== project.name || v.address !== project.address || v.owner !== project.owner
                || (c !== null && (v.phone !== c.phone || v.requirement !== c.remark || v.qq !== c.QQ
                                   || v.wechat !== c.WX || v.email !== c.email));
    }
    // The form's values written into the project and its customer.
    function apply(project) {
        var v = values();
        var owner = v.owner.trim();
        project.name = Rules.defaultName(v.name, v.address, owner);
        project.address = v.address.trim();
        project.owner = owner;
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
    }
    // The first failing check, "" when all pass.
    function check() {
        return Rules.checkCustomer(values());
    }
    // The creation suite of the project with its customer.
    function suite(kind) {
        var v = values();
        var owner = v.owner.trim();
        var project = { "Name": Rules.defaultName(v.name, v.address, owner),
                        "Address": v.address.trim(), "Owner": owner,
                        "CustomerRegistration": kind, "State": 1, "RecordState": 1 };
        var customer = { "CustomerName": owner, "Name": owner, "Phone": v.phone.trim(),
                         "Address": v.address.trim(), "QQ": v.qq.trim(), "WX": v.wechat.trim(),
                         "Email": v.email.trim(), "Remark": v.requirement, "RecordState": 1 };
        return { "Entities": [{ "EntityName": "VProject", "Rows": [project] },
                              { "EntityName": "VCustomer", "Rows": [customer] }] };
    }

    VTextField { id: nameField; width: editor.width; title: "名称"; placeholderText: Rules.DEFAULT_NAME_HINT; maximumLength: 50 }
    VTextField { id: addressField; width: editor.width; title: "地址"; maximumLength: 100 }
    VTextField { id: ownerField; width: editor.width; title: "业主"; maximumLength: 30 }
    VTextField { id: phoneField; width: editor.width; title: "业主电话"; maximumLength: 20 }
    VTextField { id: requirementField; width: editor.width; title: "业主要求"; maximumLength: 200 }
    VTextField { id: qqField; width: editor.width; title: "QQ"; maximumLength: 12 }
    VTextField { id: wechatField; width: editor.width; title: "微信号"; maximumLength: 20 }
    VTextField { id: emailField; width: editor.width; title: "邮箱"; maximumLength: 50 }
}
