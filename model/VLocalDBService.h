#pragma once

#include <QString>

#include "VLibraryHolder.h"

// The signed-in user's local store, over the run-time loaded vdbaccess library.
class VLocalDBService : public VLibraryHolder
{
public:
    VLocalDBService();

    void setup(const QString& connectionName, const QString& entitySchema,
               const QString& upgradeFolder);
    QString connectionName() const;

private:
    QString m_connectionName;
};
