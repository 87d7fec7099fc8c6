#pragma once

#include <QJsonObject>
#include <QString>

class VProjectInfo;

// The facade's project objects as the project flows see them; the facade
// registers itself at set-up.
class VProjectInfoProvider
{
public:
    virtual ~VProjectInfoProvider();

    // The shared project object of a row (its "Id", or the field idField
    // names), made from the row when there is none yet; null for an empty row.
    virtual VProjectInfo* getProjectInfo(QJsonObject json, QString idField) = 0;

    // The registered provider, or null.
    static VProjectInfoProvider* instance();
    // Registers provider (null: none); a provider unregisters itself when it goes.
    static void setInstance(VProjectInfoProvider* provider);
};
