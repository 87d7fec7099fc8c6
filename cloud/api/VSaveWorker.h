#pragma once

#include <QObject>
#include <memory>

#include "SaveData.h"

class VCloudLocalDBService;
class VSaveGate;

// Runs the cloud cache writes on the save thread, in the order they were queued.
class VSaveWorker : public QObject
{
    Q_OBJECT
public:
    VSaveWorker(VCloudLocalDBService* localDBService, std::shared_ptr<VSaveGate> gate);

public slots:
    void doWork(SaveData data);

signals:
    void done(SaveData data);

private:
    VCloudLocalDBService* m_localDBService;
    std::shared_ptr<VSaveGate> m_gate;
};
