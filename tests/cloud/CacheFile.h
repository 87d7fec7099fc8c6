#pragma once
// The cloud cache file of a user folder, read with plain SQL beside the library.

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QtDebug>

inline QString dbFile(const QString& folder)
{
    return QDir::homePath() + QStringLiteral("/.cloud/") + folder +
           QStringLiteral("/.CloudData.db");
}

// Plain SQL on the cache file beside the library, for fixtures and checks.
struct RawDb
{
    QString name;
    QSqlDatabase db;
    explicit RawDb(const QString& file)
    {
        static int n = 0;
        name = QStringLiteral("raw%1").arg(++n);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.open();
    }
    ~RawDb()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    bool exec(const QString& sql)
    {
        QSqlQuery q(db);
        const bool ok = q.exec(sql);
        if (!ok)
            qWarning() << sql << q.lastError().text();
        return ok;
    }
    int count(const QString& sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }
    QStringList column(const QString& sql)
    {
        QSqlQuery q(db);
        QStringList out;
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toString();
        out.sort();
        return out;
    }
};
