import QtQuick 2.15
import "../VProjectInfoRules.js" as Rules

// The "more" page of the customer data, read only.
VInfoRows {
    property var project: null

    function fields() {
        var p = project;
        if (!p)
            return [];
        return [["面积", p.area], ["合同开工日期", Rules.dayText(p.pactStartDate)],
                ["合同交房日期", Rules.dayText(p.pactCompletionDate)], ["项目简介", p.introducation]];
    }
    rows: project ? fields() : []
}
