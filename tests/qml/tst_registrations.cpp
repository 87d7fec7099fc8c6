/*
 * Compares three sources: the registration calls in two script tables, the files in the resources,
 * and the README's list of absent documents. The scripts and the README are read as text and
 * searched with patterns, not run or parsed. One test goes from the tables to the files, the other
 * from the README back to the tables.
 */
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Every document the component tables register is in the resources, unless
// the README names it among the documents the program does without.
class TestRegistrations : public QObject
{
    Q_OBJECT
private:
    // One registration call; path is relative to ":/qml/".
    struct Registration {
        QString table;
        QString className;
        QString path;
    };

    static QString readText(const QString& path)
    {
        QFile file(path);
        // An unreadable file counts as empty text, which then shows up as too few registrations or
        // an empty README list.
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    static QList<Registration> registrations()
    {
        // From registerComponent(Q.ClassName_Foo, "a/Foo.qml") it captures "Foo" and "a/Foo.qml".
        // Line breaks between the arguments are allowed.
        static const QRegularExpression call(
            QStringLiteral("registerComponent\\(\\s*\\w+\\.ClassName_(\\w+)\\s*,\\s*\"([^\"]+)\"\\s*\\)"));
        QList<Registration> list;
        for (const char* table : {":/qml/rs/Q.Project.js", ":/qml/cloud/rcs/Cloud.Project.js"}) {
            const QString text = readText(QString::fromLatin1(table));
            auto it = call.globalMatch(text);
            while (it.hasNext()) {
                const auto m = it.next();
                list << Registration{QString::fromLatin1(table), m.captured(1), m.captured(2)};
            }
        }
        return list;
    }

    // The quoted class names of the README's line on registered documents
    // that are not part of the program.
    static QStringList listedAbsent()
    {
        const QString readme = readText(QStringLiteral(TOLVANE_SOURCE_DIR "/README.md"));
        const int section = readme.indexOf(QStringLiteral("## Not part of this program"));
        if (section < 0)
            return {};
        const int start = readme.indexOf(QStringLiteral("\n- Registered documents"), section);
        if (start < 0)
            return {};
        // The entry runs to the next bullet, blank line or heading, so wrapped lines still belong
        // to it. Searching from start + 1 skips the line break before the entry's own bullet,
        // which would otherwise match at once and leave nothing.
        int end = readme.indexOf(QRegularExpression(QStringLiteral("\n(- |\n|#)")), start + 1);
        if (end < 0)
            end = readme.size();
        QStringList names;
        static const QRegularExpression quoted(QStringLiteral("\"(\\w+)\""));
        auto it = quoted.globalMatch(readme.mid(start, end - start));
        while (it.hasNext())
            names << it.next().captured(1);
        return names;
    }

private slots:
    void everyRegisteredFileExists()
    {
        const QList<Registration> list = registrations();
        // If the pattern stopped matching, the loop below would have nothing to check and pass.
        QVERIFY(list.size() > 100);
        const QStringList absent = listedAbsent();
        QVERIFY2(!absent.isEmpty(), "README lists no absent documents");
        // Both lists are filled before either is judged, so a failure names all the classes
        // concerned. A class is stale when the README calls it absent but its file exists.
        QStringList missing, stale;
        for (const Registration& r : list) {
            const bool exists = QFile::exists(QStringLiteral(":/qml/") + r.path);
            if (!exists && !absent.contains(r.className))
                missing << r.className + QStringLiteral(" -> ") + r.path;
            if (exists && absent.contains(r.className))
                stale << r.className;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no file: ") + missing.join(", ")));
        QVERIFY2(stale.isEmpty(),
                 qPrintable(QStringLiteral("listed as absent but present: ") + stale.join(", ")));
    }

    // A name the README lists is a class that some table registers.
    void listedNamesAreRegistered()
    {
        QStringList registered;
        for (const Registration& r : registrations())
            registered << r.className;
        // An empty README list passes here; everyRegisteredFileExists is the test that rejects it.
        for (const QString& name : listedAbsent())
            QVERIFY2(registered.contains(name), qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TestRegistrations)
#include "tst_registrations.moc"
