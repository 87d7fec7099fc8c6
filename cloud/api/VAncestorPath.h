#pragma once

#include <QList>
#include <QString>

class VCloudFolder;

// One folder per depth of a level-ordered folder list: entry 0 is the root,
// entry k the folder last placed at depth k.
struct VAncestorPath
{
    QList<VCloudFolder*> path;
    int start = 0;

    // The depth of the parent, searched from the last placed depth back; -1 when missing.
    int find(const QString& parentId) const;
    void place(int parentIndex, VCloudFolder* folder);
};
