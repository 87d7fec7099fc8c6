/*
 * Appends each logged message to one process-wide list under a mutex, and answers the queries from
 * copies of that list.
 */
#include "MessageLog.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_lock;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        // The lock ends with this block, before the previous handler runs, so a handler that reads
        // this log does not deadlock on g_lock.
        QMutexLocker locker(&g_lock);
        g_lines << text;
    }
    if (g_previous)
        g_previous(type, context, text);
}
}  // namespace

void MessageLog::install()
{
    clear();
    g_previous = qInstallMessageHandler(record);
}

void MessageLog::uninstall()
{
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}

void MessageLog::clear()
{
    QMutexLocker locker(&g_lock);
    g_lines.clear();
}

QStringList MessageLog::lines()
{
    QMutexLocker locker(&g_lock);
    return g_lines;
}

QString MessageLog::text()
{
    return lines().join(QLatin1Char('\n'));
}

bool MessageLog::contains(const QString& part)
{
    return count(part) > 0;
}

// An empty part is found in every line, so it counts them all.
int MessageLog::count(const QString& part)
{
    int n = 0;
    for (const QString& line : lines())
        n += line.contains(part) ? 1 : 0;
    return n;
}
