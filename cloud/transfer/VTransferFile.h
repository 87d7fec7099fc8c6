#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// What a transfer thread knows of a cloud file. Copied on the GUI thread when the transfer
// is queued; the ticket is how the GUI thread finds the file again (VTransferFiles).
struct VTransferFile
{
    // 0: no file.
    quint64 ticket = 0;
    QString id;
    QString name;
    QByteArray hash;
    qint64 size = 0;
    QString filePreview;
    QString fileUrl;
    int fileSource = 0;
    // The parent folder's sourceId (the project), empty without a parent.
    QString projectId;
    // The delete flag was set, or the parent folder was being deleted.
    bool deleting = false;

    bool isNull() const { return ticket == 0; }
};

Q_DECLARE_METATYPE(VTransferFile)
