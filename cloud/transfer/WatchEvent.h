#pragma once

#include <QString>

// One change in the watched folder: action 1 added, 2 removed, 3 modified,
// 5 renamed (oldName to name). Names are relative to the watched folder.
struct WatchEvent
{
    enum
    {
        Added = 1,
        Removed = 2,
        Modified = 3,
        Renamed = 5
    };
    int action = 0;
    QString oldName;
    QString name;

    bool operator==(const WatchEvent& other) const
    {
        return action == other.action && oldName == other.oldName && name == other.name;
    }
};
