#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

#include "SaveData.h"

class VCloudLocalDBService;
class VSaveGate;

// Runs the cloud cache writes on the save thread, in the order they were queued.
class VSaveWorker : public QObject
{
    Q_OBJECT
public:
    // Once stop is set (from any thread) no store call begins: the rows not
    // written come back as failed ids.
    VSaveWorker(VCloudLocalDBService* localDBService, std::shared_ptr<VSaveGate> gate,
                std::shared_ptr<std::atomic<bool>> stop = nullptr);

public slots:
    void doWork(SaveData data);

signals:
    void done(SaveData data);

private:
    static void saveRows(VCloudLocalDBService* db, SaveData& data,
                         const std::function<bool()>& stopped);

    VCloudLocalDBService* m_localDBService;
    std::shared_ptr<VSaveGate> m_gate;
    std::shared_ptr<std::atomic<bool>> m_stop;
};
