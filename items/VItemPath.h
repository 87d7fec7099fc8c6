#pragma once

#include <QString>
#include <QUrl>

// The path a QML item reads a picture or style sheet from: the URL's local
// file path, else its full text; a leading "qrc" is dropped, so a resource
// URL becomes a resource path.
inline QString vItemPath(const QUrl& url)
{
    QString path = url.toLocalFile();
    if (path.isEmpty())
        path = url.toString();
    if (path.startsWith(QLatin1String("qrc")))
        path = path.mid(3);
    return path;
}
