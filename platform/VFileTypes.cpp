/*
 * Answers from the MIME database and from the user's templates folder. Nothing is cached between
 * calls here, so a template added later shows up in the next list.
 */
#include "VFileTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// XDG_TEMPLATES_DIR of user-dirs.dirs, else ~/Templates.
QString templatesDir()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QFile file(config + QStringLiteral("/user-dirs.dirs"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The whole file is searched at once, so MultilineOption is needed for ^ and $ to match at
        // each line; a line starting with # does not match.
        static const QRegularExpression line(QStringLiteral("^XDG_TEMPLATES_DIR=\"(.*)\"$"),
                                             QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(file.readAll()));
        if (m.hasMatch()) {
            QString dir = m.captured(1);
            // With the home folder /home/me, "$HOME/Docs" becomes /home/me/Docs.
            dir.replace(QLatin1String("$HOME"), QDir::homePath());
            return dir;
        }
    }
    return QDir::homePath() + QStringLiteral("/Templates");
}
}  // namespace

QString VFileTypes::description(const QString& dotSuffix)
{
    // A lone dot or a suffix without its dot gets an empty answer; ".txt" is looked up as x.txt.
    if (dotSuffix.size() < 2 || !dotSuffix.startsWith(QLatin1Char('.')))
        return QString();
    const QList<QMimeType> types =
        QMimeDatabase().mimeTypesForFileName(QStringLiteral("x") + dotSuffix);
    return types.isEmpty() ? QString() : types.first().comment();
}

QStringList VFileTypes::newFileSuffixes()
{
    QStringList suffixes;
    const QFileInfoList files = QDir(templatesDir()).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        const QString suffix = f.suffix();
        // suffix() is the part after the last dot, so a.tar.gz gives ".gz". Templates sharing a
        // suffix give one entry, placed by the first in name order.
        if (!suffix.isEmpty() && !suffixes.contains(QLatin1Char('.') + suffix))
            suffixes << QLatin1Char('.') + suffix;
    }
    return suffixes;
}
