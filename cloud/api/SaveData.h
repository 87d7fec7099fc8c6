#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QStringList>
#include <QVector>

// One row of a batch of answer rows: written as a folder (kind 1) or a file
// (kind 2), with recordState as its RecordState where >= 0.
struct SaveRow
{
    QJsonObject row;
    int kind = 0;
    int recordState = -1;
};

// One queued write of the cloud cache: the row or key in data, what to do in type
// (0 storage, 1 folder, 2 file, 3 delete folder, 4 delete file, 5 delete storage,
// 6 a batch of folder and file rows, 7 the answer rows in rows). The worker hands
// it back with the ids whose rows it could not write.
struct SaveData
{
    QJsonObject data;
    int type = -1;
    quint64 serial = 0;
    QStringList failedIds;
    // Where >= 0, the row's RecordState as the worker writes it: the row itself stays
    // shared with the answer it came from instead of being copied to carry it.
    int recordState = -1;
    // Type 7: written a transaction per kind, and emptied before the data comes back.
    QVector<SaveRow> rows;
};

Q_DECLARE_METATYPE(SaveData)
