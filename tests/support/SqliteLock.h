#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

// Holds an exclusive lock on an SQLite file from a thread of its own for
// holdMs, so that a write on that file meanwhile waits: a slow save.
class SqliteLock
{
public:
    SqliteLock(const QString& file, int holdMs)
    {
        static std::atomic<int> serial{0};
        const QString name = QStringLiteral("sqlite-lock-%1").arg(++serial);
        m_thread = std::thread([this, file, name, holdMs] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                QSqlQuery lock(db);
                m_locked = db.open() && lock.exec(QStringLiteral("BEGIN EXCLUSIVE"));
                m_ready = true;
                if (m_locked) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                    lock.exec(QStringLiteral("ROLLBACK"));
                }
                lock.finish();
                db.close();
                m_released = true;
            }
            QSqlDatabase::removeDatabase(name);
        });
    }
    ~SqliteLock() { m_thread.join(); }

    // True once the lock is held; false when it could not be taken.
    bool waitLocked() const
    {
        while (!m_ready)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_locked;
    }
    bool released() const { return m_released; }

private:
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_locked{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};
