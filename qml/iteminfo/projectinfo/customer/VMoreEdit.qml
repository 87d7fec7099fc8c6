import QtQuick 2.15
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../VProjectInfoRules.js" as Rules
import "../memo"

// The "more" page of the customer editor: building, area, contract dates.
Column {
    id: page
    property alias housingBox: housingBox
    property alias decorationBox: decorationBox
    property alias modeBox: modeBox
    property alias projectAreaField: projectAreaField
    property alias floorField: floorField
    property alias quoteField: quoteField
    property alias startField: startField
    property alias handOverField: handOverField
    property alias introductionField: introductionField
    property var mApp: null

    spacing: 8

    Component.onCompleted: {
        fillChoices(housingBox, VC.Dictionary_BuildingType, 0);
        fillChoices(decorationBox, VC.Dictionary_DecorateType, 0);
        fillChoices(modeBox, VC.Dictionary_DecorateMode, 0);
    }

    // A dictionary group's entries for a box, the project's value chosen.
    function fillChoices(box, title, value) {
        var group = mApp && mApp.dictinary ? mApp.dictinary.getGroup(title) : "";
        box.entries = Rules.sourceEntries(group, "");
        box.choose(value);
    }
    function values() {
        return { "area": projectAreaField.text, "floor": floorField.text, "quote": quoteField.text,
                 "housingType": housingBox.value(), "decorationType": decorationBox.value(),
                 "projectMode": modeBox.value(), "startText": startField.text,
                 "start": startField.date(), "handOverText": handOverField.text,
                 "handOver": handOverField.date(), "introduction": introductionField.text };
    }
    function fill(project) {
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
    function differs(project) {
        var m = values();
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
    function apply(project) {
        var m = values();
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

    Grid {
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
    VTextField { id: projectAreaField; width: 240; title: "面积(㎡)"; maximumLength: 10 }
    VTextField { id: floorField; width: 240; title: "楼层"; maximumLength: 4 }
    VTextField { id: quoteField; width: 240; title: "报价(元)"; maximumLength: 15 }
    VTextField { id: introductionField; width: page.width; title: "项目简介"; maximumLength: 200 }
}
