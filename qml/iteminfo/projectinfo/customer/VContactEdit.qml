import QtQuick 2.15
import "../../../utility"

// The contact page of the customer editor: the owner and the owner's
// contact data. The short form keeps only the owner.
Column {
    id: page
    property alias ownerField: ownerField
    property alias phoneField: phoneField
    property alias requirementField: requirementField
    property alias qqField: qqField
    property alias wechatField: wechatField
    property alias emailField: emailField
    property bool ownerOnly: false

    spacing: 8

    function values() {
        return { "owner": ownerField.text, "phone": phoneField.text, "requirement": requirementField.text,
                 "qq": qqField.text, "wechat": wechatField.text, "email": emailField.text };
    }
    function fill(project) {
        var c = project.customer;
        ownerField.text = project.owner;
        phoneField.text = c ? c.phone : "";
        requirementField.text = c ? c.remark : "";
        qqField.text = c ? c.QQ : "";
        wechatField.text = c ? c.WX : "";
        emailField.text = c ? c.email : "";
    }
    function differs(customer) {
        var v = values();
        return customer !== null && (v.phone !== customer.phone || v.requirement !== customer.remark
                                     || v.qq !== customer.QQ || v.wechat !== customer.WX
                                     || v.email !== customer.email);
    }

    VTextField { id: ownerField; width: page.width; title: "业主"; maximumLength: 30 }
    VTextField { id: phoneField; visible: !page.ownerOnly; width: page.width; title: "业主电话"; maximumLength: 20 }
    VTextField { id: requirementField; visible: !page.ownerOnly; width: page.width; title: "业主要求"; maximumLength: 200 }
    VTextField { id: qqField; visible: !page.ownerOnly; width: page.width; title: "QQ"; maximumLength: 12 }
    VTextField { id: wechatField; visible: !page.ownerOnly; width: page.width; title: "微信号"; maximumLength: 20 }
    VTextField { id: emailField; visible: !page.ownerOnly; width: page.width; title: "邮箱"; maximumLength: 50 }
}
