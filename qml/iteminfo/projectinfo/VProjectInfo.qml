import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "VProjectInfoRules.js" as Rules
import "memo/VRecordRules.js" as RecordRules

// The information tab: the project's record and its customer data, all as
// plain text.
Flickable {
    id: info
    property var project: null
    property var mService: null
    property var mApp: typeof KOBU !== "undefined" ? KOBU : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property bool editing: false
    readonly property bool renovation: mApp !== null && mApp.industry === VC.INDUSTRYCODE_XSHY
    readonly property bool usesNodes: project !== null && project.isShowNode === 1
    readonly property bool changed: editing && (editor.differs(project) || nodeChanged())
    property alias nodeBox: nodeBox
    property alias editorForm: editor
    property string lastRefusal: ""

    function edit() {
        editor.fill(project);
        loadNodes();
        editing = true;
    }
    // The node library of the project's company, or the system's.
    function loadNodes() {
        nodeBox.entries = RecordRules.nodeEntries("");
        nodeBox.currentIndex = 0;
        if (!usesNodes || !mService || typeof mService.getConstructionNodeLib !== "function")
            return;
        var p = project;
        var lib = RecordRules.nodeLibrary(p.companyId);
        mService.getConstructionNodeLib(lib.libType, lib.companyId, function (code, text) {
            if (code !== 0 || p !== info.project)
                return;
            var entries = RecordRules.nodeEntries(text);
            nodeBox.entries = entries;
            var at = entries.map(function (e) { return e.value; }).indexOf(p.constructionNodeId);
            nodeBox.currentIndex = at > 0 ? at : 0;
        });
    }
    function chosenNode() {
        var i = nodeBox.currentIndex;
        return usesNodes && i > 0 && i < nodeBox.entries.length ? nodeBox.entries[i] : null;
    }
    function nodeChanged() {
        var node = chosenNode();
        return node !== null && node.value !== project.constructionNodeId;
    }
    function cancel() {
        editing = false;
    }
    // True when the edits were checked and sent.
    function save() {
        if (!editing)
            return true;
        if (!mUser || !mUser.isOnline) {
            lastRefusal = VC.OFFLINE_ERROR;
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return false;
        }
        var refusal = editor.check();
        if (refusal.length > 0) {
            lastRefusal = refusal;
            APP.showWarning("项目信息", refusal);
            return false;
        }
        var sourceChanged = editor.apply(project);
        var node = chosenNode();
        if (node && node.value !== project.constructionNodeId) {
            project.constructionNodeId = node.value;
            project.constructionNodeTitle = node.text;
            project.constructionNodeItemIndex = node.index;
        }
        if (!mService.saveProjectInfo(project))
            return false;
        if (sourceChanged && typeof mService.updateProjectSupply === "function")
            mService.updateProjectSupply(project);
        editing = false;
        return true;
    }

    function fields() {
        return project ? infoView.fields() : [];
    }

    clip: true
    contentHeight: (info.editing ? nodeRow.height + editor.height + 8 : column.height) + 20

    Row {
        id: nodeRow
        x: 16
        y: 12
        visible: info.editing && info.usesNodes
        height: visible ? 26 : 0
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "施工节点"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_10
        }
        ComboBox {
            id: nodeBox
            property var entries: []
            width: 200
            model: entries.map(function (e) { return e.text; })
        }
    }

    VCustomerInfoView {
        id: editor
        shortForm: info.renovation
        x: 16
        y: nodeRow.y + nodeRow.height + (nodeRow.visible ? 8 : 0)
        width: info.width - 32
        visible: info.editing
    }

    Column {
        id: column
        visible: !info.editing
        x: 16
        y: 12
        width: info.width - 32
        spacing: 8
        VProjectInfoView {
            id: infoView
            width: column.width
            project: info.project
            mApp: info.mApp
            usesNodes: info.usesNodes
        }
        VProjectInfoView_XS {
            visible: info.renovation
            width: column.width
            project: info.renovation ? info.project : null
        }
    }
}
