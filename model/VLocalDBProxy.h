#pragma once

#include <QString>
#include <QVariantList>

#include "VLibraryHolder.h"

struct VDBRows;
struct VDBChatPageQuery;
struct VDBChatPage;

// The only way into the local database library. Every export is resolved by
// name on each call, and every call, from the resolution to the copy of its
// reply, runs under one process-wide lock: the library hands out one reply
// buffer and its connections must not be used concurrently. With the library
// not loaded or an export missing, a call returns its neutral result.
class VLocalDBProxy : public VLibraryHolder
{
public:
    VLocalDBProxy() = default;

    void init(const QString& connectionName, const QString& configFile,
              const QString& upgradeFolder);
    bool connect(const QString& connectionName, const QString& databaseFile);
    void disConnect(const QString& connectionName);
    QString execSql(const QString& connectionName, const QString& sql);
    QString loadEntites(const QString& connectionName, const QString& entityName,
                        const QString& condition);
    QString saveEntites(const QString& connectionName, const QString& entityRows);
    // Several row sets in one transaction: {"Entities": [{"EntityName", "Rows"}, ...]}.
    QString saveEntitySuite(const QString& connectionName, const QString& entitySuite);
    QString getChatMessagePage(const QString& connectionName, const QString& pageQuery);
    // A read with positional parameters, its rows handed as values (VDBRows of
    // the library's header); false with its code and error set when it fails.
    bool loadRows(const QString& connectionName, const QString& sql, const QVariantList& params,
                  VDBRows* rows);
    // A history page's plan and the rows of its local days in one snapshot of
    // the file; false when there is no plan.
    bool loadChatPage(const QString& connectionName, const VDBChatPageQuery& query,
                      VDBChatPage* page);
};
