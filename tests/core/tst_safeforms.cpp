/*
 * Checks the two helpers that turn outside text into something usable in a statement or a path:
 * VSqlConditions and VSafePath. The SQL tests go from single literals to LIKE terms and then to
 * whole templates, where both kinds of quoting are combined with numbered placeholders. The path
 * tests pass a folder and a name to resolve() and expect either the joined path or an empty string
 * with an error text. In both helpers a refusal gives an empty result, so the tables use that or a
 * flag to mark refused input.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "VSafePath.h"
#include "VSqlConditions.h"

class TestSafeForms : public QObject
{
    Q_OBJECT
private slots:
    void literals_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "abc"
                               << "'abc'";
        QTest::newRow("quote") << "it's"
                               << "'it''s'";
        QTest::newRow("injection") << "x' or '1'='1"
                                   << "'x'' or ''1''=''1'";
        // The value is a\' or 1=1 --. Both the backslash and the quote are doubled; with only the
        // quote doubled, a server that reads backslash escapes would take \' as a character and
        // end the literal at the next quote.
        QTest::newRow("backslash") << "a\\' or 1=1 --"
                                   << "'a\\\\'' or 1=1 --'";
        QTest::newRow("empty") << ""
                               << "''";
        QTest::newRow("chinese") << "张三"
                                 << "'张三'";
    }

    void literals()
    {
        QFETCH(QString, value);
        QFETCH(QString, literal);
        // Starts false, so the check below passes only if quote() sets it.
        bool ok = false;
        QCOMPARE(VSqlConditions::quote(value, &ok), literal);
        QVERIFY(ok);
    }

    void likeTerms_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "ab"
                               << "'%ab%'";
        // Two layers of escaping: the LIKE step turns 50%_x into 50\%\_x, then the literal step
        // doubles each backslash. The outer percent signs are added as real wildcards and stay
        // unescaped.
        QTest::newRow("wildcards") << "50%_x"
                                   << "'%50\\\\%\\\\_x%'";
        // One backslash becomes two for LIKE and four in the literal; the C++ source doubles them
        // once more to eight.
        QTest::newRow("backslash") << "a\\b"
                                   << "'%a\\\\\\\\b%'";
        QTest::newRow("quote") << "o'k"
                               << "'%o''k%'";
    }

    void likeTerms()
    {
        QFETCH(QString, term);
        QFETCH(QString, literal);
        QCOMPARE(VSqlConditions::quoteLike(term), literal);
    }

    void templates_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("result");  // empty: refused
        QTest::newRow("two values") << "UserId = %1 and Name = %2" << QStringList{"7", "o'k"}
                                    << "UserId = '7' and Name = 'o''k'";
        // The first value is itself "%2". It must come out as text, which rules out replacing
        // placeholders one after another over the growing result.
        QTest::newRow("value text is no placeholder")
            << "A = %1 and B = %2" << QStringList{"%2", "x"} << "A = '%2' and B = 'x'";
        QTest::newRow("repeated") << "A = %1 or B = %1" << QStringList{"v"} << "A = 'v' or B = 'v'";
        // %10 has to be read as ten, not as %1 followed by a 0.
        QTest::newRow("ten and more")
            << "%10,%1,%2,%3,%4,%5,%6,%7,%8,%9"
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}
            << "'ten','1','2','3','4','5','6','7','8','9'";
        // A percent sign with no digit after it is not a placeholder and is copied as it stands.
        QTest::newRow("percent kept")
            << "A like '%' and B = %1" << QStringList{"x"} << "A like '%' and B = 'x'";
        // Placeholders and values must match in both directions: a placeholder without a value is
        // refused, and so is a value that no placeholder uses.
        QTest::newRow("missing value") << "A = %1 and B = %2" << QStringList{"x"} << "";
        QTest::newRow("unused value") << "A = %1" << QStringList{"x", "y"} << "";
        // Built from parts because a plain C string literal would end at the NUL.
        QTest::newRow("NUL") << "A = %1" << QStringList{QString("a") + QChar(0) + "b"} << "";
    }

    void templates()
    {
        QFETCH(QString, templateText);
        QFETCH(QStringList, values);
        QFETCH(QString, result);
        VSqlConditions c(templateText);
        for (const QString& v : values)
            c.arg(v);
        // Starts true, so a refused template must clear it.
        bool ok = true;
        QCOMPARE(c.toString(&ok), result);
        QCOMPARE(ok, !result.isEmpty());
        QCOMPARE(c.errorString().isEmpty(), !result.isEmpty());
    }

    // The number is quoted like text, giving '42', and the chained calls fill %1 and %2 in call
    // order.
    void mixedArguments()
    {
        bool ok = false;
        const QString text =
            VSqlConditions("Id = %1 and Name like %2").arg(42).argLike("a_b").toString(&ok);
        QVERIFY(ok);
        QCOMPARE(text, QString("Id = '42' and Name like '%a\\\\_b%'"));
    }

    void paths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "report.pdf" << true;
        QTest::newRow("chinese") << "图纸 (2).dwg" << true;
        // Two dots are refused only as the whole name, not inside a longer one.
        QTest::newRow("dots inside") << "a..b" << true;
        QTest::newRow("hidden") << ".config.ini" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("parent path") << "../x" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // Backslashes and drive letters are refused on every platform, even where the file system
        // would accept them in a name.
        QTest::newRow("backslash") << "..\\x" << false;
        QTest::newRow("unc") << "\\\\server\\share" << false;
        QTest::newRow("drive") << "C:x" << false;
        QTest::newRow("drive path") << "c:/windows" << false;
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << false;
        QTest::newRow("sub folder") << "a/b" << false;
    }

    void paths()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // The folder is new and empty for each row, so accepted names are resolved without the
        // file existing.
        QTemporaryDir root;
        QString error;
        const QString path = VSafePath::resolve(root.path(), name, &error);
        QCOMPARE(!path.isEmpty(), accepted);
        QCOMPARE(error.isEmpty(), accepted);
        if (accepted)
            QCOMPARE(path, QDir(root.path()).absolutePath() + "/" + name);
    }

    // The name "l" is acceptable by its text, so the refusal has to come from looking at the disk,
    // where it is a link leading out of the folder. An empty root is refused too.
    void linkIsRefused()
    {
        QTemporaryDir root;
        QVERIFY(QFile::link("/etc/passwd", root.filePath("l")));
        QString error;
        QCOMPARE(VSafePath::resolve(root.path(), "l", &error), QString());
        QVERIFY(!error.isEmpty());
        QCOMPARE(VSafePath::resolve(QString(), "a", &error), QString());
    }
};

QTEST_APPLESS_MAIN(TestSafeForms)
#include "tst_safeforms.moc"
