// The page decipher against the function it replaces: over a table of stored
// texts (enciphered ones, empty, long, beyond the BMP, and malformed rows of
// every kind) both give the same plaintext, unit for unit.

#include <QRandomGenerator>
#include <QtTest>

#include "VChatMessageInfo.h"
#include "VUtility.h"

namespace {

const QString kBuiltinKey = QStringLiteral("tavemorqu7351");

// The decipher as it was: the key read and expanded on every call.
QString oldDecryptChatText(const QString& text, const QString& key)
{
    return VUtility::instance()->stringUncrypt(text, key);
}

QByteArray keyBytesOf(const QString& key)
{
    return VUtility::expandBytes(key.left(256).toLatin1().toHex()).toLatin1();
}

// A stored text whose contracted form is exactly `contracted`: each byte
// that is no digit written as letter, number, letter, then the key added.
QString scrambled(const QByteArray& contracted, const QString& key)
{
    QByteArray expanded;
    for (const char c : contracted) {
        if (c >= '0' && c <= '9')
            expanded += c;
        else
            expanded += 'x' + QByteArray::number(uchar(c)) + 'y';
    }
    const QByteArray k = keyBytesOf(key);
    QString out;
    for (int i = 0; i < expanded.size(); ++i)
        out += QChar(ushort(uchar(expanded.at(i)) + uchar(k.at(i % k.size()))));
    return out;
}

QString randomText(QRandomGenerator& random, int length, ushort top)
{
    QString out;
    for (int i = 0; i < length; ++i)
        out += QChar(ushort(random.bounded(int(top) + 1)));
    return out;
}

}  // namespace

class TstChatTextDecipher : public QObject
{
    Q_OBJECT

private slots:
    void sameAsOld_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        VUtility* utility = VUtility::instance();
        QString longText;
        for (int i = 0; i < 4000; ++i)
            longText += QStringLiteral("Line %1 of the site diary, 中文 é ß;\n").arg(i);
        const QString nonBmp = QString::fromUtf8("Crane \xF0\x9F\x8F\x97 \xF0\x9D\x84\x9E done "
                                                 "\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
        const QString json = QStringLiteral("{\"text\":\"a \\\"quoted\\\" word\",\"n\":[1,2]}");
        const QString otherKey = QStringLiteral("another key, 0123456789");
        const QString longKey = QString(300, QLatin1Char('k')) + QStringLiteral("tail");
        for (const QString& key : {kBuiltinKey, otherKey, longKey}) {
            const QByteArray tag = key.left(8).toUtf8();
            const auto row = [&](const char* name, const QString& stored) {
                QTest::newRow(tag + " " + name) << key << stored;
            };
            const QString cipher = utility->stringEncrypt(QStringLiteral("hello"), key);
            row("empty", QString());
            row("empty, not null", QString(""));
            row("short", cipher);
            row("one letter", utility->stringEncrypt(QStringLiteral("x"), key));
            row("long", utility->stringEncrypt(longText, key));
            row("beyond the BMP", utility->stringEncrypt(nonBmp, key));
            row("json", utility->stringEncrypt(json, key));
            row("another key's cipher",
                utility->stringEncrypt(QStringLiteral("hello"), key == kBuiltinKey ? otherKey
                                                                                   : kBuiltinKey));
            row("plain text", QStringLiteral("not enciphered at all"));
            row("digits", QStringLiteral("0123456789"));
            row("beyond Latin-1", QString::fromUtf8("\xC4\x80\xE2\x82\xAC\xF0\x9F\x98\x80"));
            row("half a cipher", cipher.left(cipher.size() / 2));
            row("a unit dropped", cipher.left(5) + cipher.mid(6));
            row("a unit beyond Latin-1", cipher.left(7) + QChar(0x4e2d) + cipher.mid(8));
            row("trailing rubbish", cipher + QStringLiteral("zz~~"));
            row("NUL units", QString(3, QChar(0)) + cipher);
            // Contracted forms that the padding count and the digits reader
            // must read as the old code did.
            const QList<QPair<const char*, QByteArray>> heads{
                {"count after spaces", QByteArray("  2") + "xxaGVsbG8="},
                {"count between controls", QByteArray("\t1\n") + "xaGVsbG8="},
                {"count with a sign", QByteArray("+1 ") + "xaGVsbG8="},
                {"count, then no space", QByteArray("+1x") + "aGVsbG8="},
                {"negative count", QByteArray("-2 ") + "aGVsbG8="},
                {"very negative count", QByteArray("-99") + "aGVsbG8="},
                {"count, trailing spaces", QByteArray("1  ") + "xaGVsbG8="},
                {"a sign alone", QByteArray(" - ") + "aGVsbG8="},
                {"count beyond the text", QByteArray("999") + "aGVs"},
                {"count up to the end", QByteArray("004") + "aGVs"},
                {"NUL in the count", QByteArray("1\0x", 3) + "aGVsbG8="},
                {"no count", QByteArray("ab")},
                {"short", QByteArray("0")},
                {"NUL in the text", QByteArray("000aGVs\0bG8=", 12)},
                {"invalid UTF-8", QByteArray("000") + QByteArray("/w==")},
                {"Base64 with rubbish", QByteArray("000") + "aG!V*sb G8"},
            };
            for (const auto& head : heads)
                row(head.first, scrambled(head.second, key));
            // Letters without digits, numbers out of a byte's and int's range.
            const QByteArray k = keyBytesOf(key);
            const auto rawText = [&](const QByteArray& raw) {
                QString out;
                for (int i = 0; i < raw.size(); ++i)
                    out += QChar(ushort(uchar(raw.at(i)) + uchar(k.at(i % k.size()))));
                return out;
            };
            row("letters without digits", rawText("000xyab"));
            row("a number past a byte", rawText("000x300yaGVs"));
            row("a number past int", rawText("000x99999999999yx104y"));
            row("leading zeros", rawText("000x000000000000097yx98y"));
            row("an open letter at the end", rawText("000x97yx98"));
            row("an open letter then digits", rawText("000x12"));
            QRandomGenerator random(7 + key.size());
            for (int i = 0; i < 40; ++i) {
                const QString plain = randomText(random, random.bounded(200), 0xffff);
                const QString c = utility->stringEncrypt(plain, key);
                QString mutated = c;
                for (int m = 0; m < 3 && !mutated.isEmpty(); ++m)
                    mutated[random.bounded(mutated.size())] = QChar(ushort(random.bounded(256)));
                QTest::newRow(tag + " random " + QByteArray::number(i)) << key << c;
                QTest::newRow(tag + " mutated " + QByteArray::number(i)) << key << mutated;
                QTest::newRow(tag + " rubbish " + QByteArray::number(i))
                    << key << randomText(random, random.bounded(120), i % 2 ? 0xff : 0x7f);
            }
        }
        QTest::newRow("no key") << QString() << utility->stringEncrypt("hello", kBuiltinKey);
    }

    void sameAsOld()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        const QString expected = oldDecryptChatText(stored, key);
        const VChatTextDecipher decipher(key);
        const QString got = decipher(stored);
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(got, expected);
        // The same decipher again, for the next row of a page.
        QCOMPARE(decipher(stored), expected);
        // Straight from the stored units into bytes: UTF-16, and Latin-1
        // where the text has no unit beyond it; false where the stored text
        // is given back.
        QByteArray plain("left over");
        const bool kept = stored.isEmpty() || key.isEmpty();
        QCOMPARE(decipher.plainUtf8(stored.constData(), stored.size(), &plain), !kept);
        QCOMPARE(kept ? stored : QString::fromUtf8(plain), expected);
        const QByteArray latin1 = stored.toLatin1();
        if (QString::fromLatin1(latin1) == stored) {
            plain = "left over";
            QCOMPARE(decipher.plainUtf8(latin1.constData(), latin1.size(), &plain), !kept);
            QCOMPARE(kept ? stored : QString::fromUtf8(plain), expected);
            QCOMPARE(plain.indexOf('\0'), -1);
        }
    }

    // The program's own function and a page's decipher read the key of the
    // setting, and give what the old function gave with it.
    void programKey()
    {
        const QString plain = QString::fromUtf8("site diary \xF0\x9F\x98\x80");
        const QString stored = encryptChatText(plain);
        QCOMPARE(decryptChatText(stored), oldDecryptChatText(stored, kBuiltinKey));
        QCOMPARE(VChatTextDecipher()(stored), oldDecryptChatText(stored, kBuiltinKey));
        QCOMPARE(decryptChatText(stored), plain);
    }
};

QTEST_GUILESS_MAIN(TstChatTextDecipher)
#include "tst_chattextdecipher.moc"
