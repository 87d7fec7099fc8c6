#pragma once

// Exports of the local database library, resolved by name at run time.
// Every text is NUL-terminated UTF-8; a null pointer reads as the empty text.
// A returned text is compact JSON owned by the library and stays valid until
// the calling thread's next call into the library: copy it at once.

extern "C" {
using VDBInitFunc = void (*)(const char* connectionName, const char* configFile,
                             const char* upgradeFolder);
using VDBConnectFunc = bool (*)(const char* connectionName, const char* databaseFile);
using VDBDisConnectFunc = void (*)(const char* connectionName);
using VDBExecSqlFunc = const char* (*)(const char* connectionName, const char* sql);
using VDBLoadEntitesFunc = const char* (*)(const char* connectionName, const char* entityName,
                                           const char* condition);
using VDBSaveEntitesFunc = const char* (*)(const char* connectionName, const char* entityRows);
using VDBSaveEntitySuiteFunc = const char* (*)(const char* connectionName, const char* entitySuite);
using VDBGetChatMessagePageFunc = const char* (*)(const char* connectionName,
                                                  const char* pageQuery);
}

// Export names, as resolved with QLibrary::resolve.
#define VDB_INIT "init"
#define VDB_CONNECT "connect"
#define VDB_DISCONNECT "disConnect"
#define VDB_EXECSQL "execSql"
#define VDB_LOADENTITES "loadEntites"
#define VDB_SAVEENTITES "saveEntites"
#define VDB_SAVEENTITYSUITE "saveEntitySuite"
#define VDB_GETCHATMESSAGEPAGE "getChatMessagePage"
