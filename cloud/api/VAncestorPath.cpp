#include "VAncestorPath.h"

#include "VCloudFolder.h"

int VAncestorPath::find(const QString& parentId) const
{
    for (int i = qMin(start, path.size() - 1); i >= 0; --i) {
        if (path.at(i)->id() == parentId)
            return i;
    }
    return -1;
}

void VAncestorPath::place(int parentIndex, VCloudFolder* folder)
{
    start = parentIndex + 1;
    if (path.size() > parentIndex + 1)
        path[parentIndex + 1] = folder;
    else
        path.append(folder);
}
