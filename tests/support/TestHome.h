#pragma once
// A temporary home folder for one test, in memory where /dev/shm is writable:
// each commit of the local store syncs its file.

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class TestHome : public QTemporaryDir
{
public:
    explicit TestHome(const QString& name) : QTemporaryDir(templateFor(name)) {}

    // Makes the folder $HOME; false when it could not be made.
    bool use()
    {
        if (!isValid())
            return false;
        qputenv("HOME", QFile::encodeName(path()));
        return true;
    }

private:
    static QString templateFor(const QString& name)
    {
        const QString shm = QStringLiteral("/dev/shm");
        return QFileInfo(shm).isWritable()
                   ? shm + QLatin1Char('/') + name + QStringLiteral("-XXXXXX")
                   : QString();
    }
};
