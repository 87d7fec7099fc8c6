#pragma once

#include <QObject>

class VGetLastProductFileFlow;
class VGetSystemSettingFlow;

// The settings and latest-version flows of the facade; a child of the facade, as are the flows.
struct VSettingFlows : public QObject
{
    using QObject::QObject;

    VGetSystemSettingFlow* getSystemSetting;
    VGetLastProductFileFlow* getLastProductFile;
};
