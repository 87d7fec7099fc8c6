/*
 * Reads and makes symbolic links through the POSIX calls, converting names to and from the file
 * system's encoding.
 */
#include "VSymLink.h"

#include <QFile>
#include <QVarLengthArray>

#include <unistd.h>

QString VSymLink::target(const QString& linkPath)
{
    const QByteArray path = QFile::encodeName(linkPath);
    QVarLengthArray<char, 4096> buffer(4096);
    const ssize_t n = ::readlink(path.constData(), buffer.data(), size_t(buffer.size()));
    // readlink cuts a long target without an error, so a completely filled buffer counts as
    // failure: 4095 bytes pass, 4096 do not.
    if (n <= 0 || n >= buffer.size())
        return QString();
    return QFile::decodeName(QByteArray(buffer.data(), int(n)));
}

bool VSymLink::create(const QString& target, const QString& linkPath)
{
    return ::symlink(QFile::encodeName(target).constData(),
                     QFile::encodeName(linkPath).constData()) == 0;
}
