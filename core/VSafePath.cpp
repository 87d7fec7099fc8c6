/*
 * Checks a name by its text alone in isSafeName(), then resolve() joins it to the root and looks
 * on the disk for a link, with refuse() reporting the reason.
 */
#include "VSafePath.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Returns false whatever the reason, so a check can set the text and return in one statement.
bool refuse(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}
}  // namespace

bool VSafePath::isSafeName(const QString& name, QString* error)
{
    if (name.isEmpty())
        return refuse(error, QStringLiteral("empty name"));
    if (name.contains(QChar(0)))
        return refuse(error, QStringLiteral("name holds NUL"));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return refuse(error, QStringLiteral("name holds a path separator: ") + name);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return refuse(error, QStringLiteral("name leaves the folder: ") + name);
    // Windows reads C:x as a path on drive C, which would leave the root without any separator.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).unicode() < 128 &&
        name.at(0).isLetter())
        return refuse(error, QStringLiteral("name holds a drive letter: ") + name);
    if (error)
        error->clear();
    return true;
}

QString VSafePath::resolve(const QString& root, const QString& name, QString* error)
{
    if (root.isEmpty()) {
        refuse(error, QStringLiteral("no root folder"));
        return QString();
    }
    if (!isSafeName(name, error))
        return QString();
    // The root is made absolute first, so the result does not depend on a later change of the
    // current folder.
    const QString path = QDir(QDir::cleanPath(QDir(root).absolutePath())).filePath(name);
    // An existing link would send a write to wherever it points.
    if (QFileInfo(path).isSymLink()) {
        refuse(error, QStringLiteral("name is a symbolic link: ") + name);
        return QString();
    }
    return path;
}
