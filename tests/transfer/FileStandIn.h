#pragma once
// Stands in for the cloud file in transfer tests: the slots a transfer calls,
// each recorded on the thread that owns the object.

#include <QList>
#include <QObject>

class FileStandIn : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QList<int> marksOn;
    QList<int> marksOff;
    qint64 progressTotal = 0;
    qint64 progressDeltaSum = 0;
    int progressReports = 0;
    int startNotices = 0;
    qulonglong haveDownloadedBytes = 0;

public slots:
    void setFileStatusOn(int mark) { marksOn << mark; }
    void setFileStatusOff(int mark) { marksOff << mark; }
    void setHaveDownloadedBytes(qulonglong bytes) { haveDownloadedBytes = bytes; }
    void emitstartDownload() { ++startNotices; }
    void emitdownloadProgress(qlonglong received, qlonglong total, qlonglong delta)
    {
        Q_UNUSED(total)
        progressTotal = received;
        progressDeltaSum += delta;
        ++progressReports;
    }
};
