// The conversions between chat texts, display and edit HTML and summaries.

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include "VMessageText.h"
#include "VUtils.h"

namespace {
// Expected markup for face 5 at full size. The conversions are compared as whole strings, so
// attribute order, sizes and blanks all count.
const QString kFace5 =
    QStringLiteral("<img width=\"25\" height=\"25\" src=\"qrc:/resources/faces/classic/5.png\">");
}

// Qt Test calls each _data slot first and then its test once per row. QFETCH finds a value by
// column name and type, so a renamed or retyped column has to change in both slots. Rows share no
// state except m_dir, which holds the pictures pictureSizes() writes.
class TstMessageText : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void display_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("faceType");
        QTest::addColumn<QString>("html");
        // Blanks in the text become non-breaking ones, while the blanks inside the picture tag
        // stay plain. The replacement therefore must not run over the finished tag.
        QTest::newRow("blanks around a face") << 1 << " [face:5] "
                                              << ""
                                              << "&nbsp;" + kFace5 + "&nbsp;";
        // The face type is a suffix of the file name and also picks the size: "_small" gives
        // 5_small.png at 18 instead of 25.
        QTest::newRow("small face")
            << 1 << "[face:5]"
            << "_small"
            << "<img width=\"18\" height=\"18\" src=\"qrc:/resources/faces/classic/5_small.png\">";
        // Type 4 ignores the suffix, and "05" ends up as 5.png, so the leading zero must not reach
        // the file name.
        QTest::newRow("face type 4 is never small") << 4 << "[face:05]"
                                                    << "_small" << kFace5;
        QTest::newRow("not a face") << 1 << "[face:x][smile]"
                                    << ""
                                    << "[face:x][smile]";
        // Only the inner pair of brackets belongs to the face; the outer pair stays as text.
        QTest::newRow("face inside brackets") << 1 << "[[face:5]]"
                                              << ""
                                              << "[" + kFace5 + "]";
        // In type 1 a newline turns into the paragraph separator U+2029, while the notice of type
        // 7 below gets a br tag.
        QTest::newRow("line break") << 1 << "a\nb"
                                    << "" << QString("a") + QChar(0x2029) + "b";
        // The ampersand has to be escaped before the entities for blanks and quotes go in, or
        // those entities would be escaped themselves.
        QTest::newRow("markup typed") << 1 << "a<b & \"c\""
                                      << ""
                                      << "a&lt;b&nbsp;&amp;&nbsp;&quot;c&quot;";
        // Type 5 shows only what follows the last slash, and its blank stays a plain one.
        QTest::newRow("file name") << 5 << "/x/y/doc 1.txt"
                                   << ""
                                   << "doc 1.txt";
        QTest::newRow("voice unchanged") << 2 << "/x/v.amr|7"
                                         << ""
                                         << "/x/v.amr|7";
        // Markup a peer posts is drawn as its characters, whatever the type.
        const QString img = QStringLiteral("<img src=\"http://h/x.png\">");
        const QString escaped = QStringLiteral("&lt;img src=&quot;http://h/x.png&quot;&gt;");
        // The path is cut at its last slash first; what remains still holds markup and is escaped
        // after that.
        QTest::newRow("markup as a file name") << 5 << "/x/<b>\"a\".txt"
                                               << "" << "&lt;b&gt;&quot;a&quot;.txt";
        QTest::newRow("markup as a system text") << 6 << img << "" << escaped;
        QTest::newRow("markup as a notice") << 7 << img + "\nb" << "" << escaped + "<br>b";
        QTest::newRow("markup as an unknown type") << 42 << img << "" << escaped;
        // Type 4 also makes blanks non-breaking, so the expectation differs from the other rows in
        // one place. replace() works in place, hence the copy of the const string.
        QTest::newRow("markup as a face text")
            << 4 << img << "" << QString(escaped).replace("img src", "img&nbsp;src");
    }
    void display()
    {
        QFETCH(int, type);
        QFETCH(QString, message);
        QFETCH(QString, faceType);
        QFETCH(QString, html);
        QCOMPARE(VMessageText::getShowMessage(type, message, faceType), html);
    }

    void edit_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("skipReturn");
        QTest::addColumn<QString>("html");
        // Edit HTML uses a br tag for the break and leaves the blank plain, unlike the display
        // form.
        QTest::newRow("break") << "a\nb c" << false << "a<br>b c";
        QTest::newRow("break kept") << "a\nb" << true << "a\nb";
        // The typed sign is escaped while the face still becomes a real picture tag, so escaping
        // must spare the tags that the conversion adds.
        QTest::newRow("less-than") << "1<2 [face:5]" << false << "1&lt;2 " + kFace5;
    }
    void edit()
    {
        QFETCH(QString, message);
        QFETCH(bool, skipReturn);
        QFETCH(QString, html);
        QCOMPARE(VMessageText::getEditMessage(1, message, QString(), skipReturn), html);
    }

    // Typed "&lt;" survives the round trip; each entity is decoded once.
    void backToText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // The input is built by editTextToHtml itself, so this row fails when the two directions
        // stop matching each other.
        QTest::newRow("typed &lt;")
            << VMessageText::editTextToHtml("a &lt; b <c>", true) << "a &lt; b <c>";
        // Both spellings of the br tag become a newline, and a non-breaking blank comes back as an
        // ordinary one.
        QTest::newRow("entities") << "x&gt;y&quot;&#39;&nbsp;<br>z<br />"
                                  << "x>y\"' \nz\n";
        // Decoding the ampersand first would turn "&amp;lt;" into "&lt;" and the next step would
        // turn that into a less-than sign. Decoded last, it stops at "&lt;".
        QTest::newRow("amp last") << "&amp;lt;&amp;amp;"
                                  << "&lt;&amp;";
    }
    void backToText()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(VMessageText::htmlToText(html), text);
    }

    void summaries_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("summary");
        // Each picture tag gives one fixed label, and the text around it is kept.
        QTest::newRow("faces") << 1 << "hi" + kFace5 + "there" + kFace5 << "hi[表情]there[表情]";
        QTest::newRow("voice") << 2 << "x"
                               << "[语音消息]";
        QTest::newRow("image") << 3 << "x"
                               << "[图片]";
        QTest::newRow("file") << 5 << "x"
                              << "[文件]";
        // The title is read from Data.Title and escaped, because it comes out of the message as
        // plain text.
        QTest::newRow("share") << 8 << R"({"Data":{"Title":"<b>Plan</b>"}})"
                               << "[分享]&lt;b&gt;Plan&lt;/b&gt;";
        // Text that does not parse leaves the label alone, without a title.
        QTest::newRow("share, not JSON") << 8 << "nope"
                                         << "[分享]";
        // Type 7 passes through unchanged; a second escaping would show the entities as text. Type
        // 6 below arrives raw and is escaped here.
        QTest::newRow("notice, escaped when built") << 7 << "&lt;img src=x&gt;改名"
                                                    << "&lt;img src=x&gt;改名";
        QTest::newRow("system text escaped") << 6 << "<img src=x>"
                                             << "&lt;img src=x&gt;";
    }
    void summaries()
    {
        QFETCH(int, type);
        QFETCH(QString, message);
        QFETCH(QString, summary);
        QCOMPARE(VMessageText::getShowChatRoomMessage(type, message), summary);
    }

    void facesBack()
    {
        QCOMPARE(VMessageText::getShowMessageOfHtmlToFace(
                     "x<img src=\"qrc:/resources/faces/classic/12.png\" width=\"25\" height=\"25\" "
                     "/>y"),
                 QStringLiteral("x[face:12]y"));
        // The suffix has to be passed in so that it can be taken off the file name: 3_small.png
        // gives face 3.
        QCOMPARE(VMessageText::getShowMessageOfHtmlToFace(
                     "<img src=\"qrc:/resources/faces/classic/3_small.png\" width=\"18\" "
                     "height=\"18\" />",
                     "_small"),
                 QStringLiteral("[face:3]"));
    }

    // A composed message splits into its texts and local pictures in order;
    // the text after a picture from the web is kept.
    void composedSplit_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("rows");
        QTest::newRow("local picture")
            << "hi<img src=\"" + QUrl::fromLocalFile("/tmp/a b.png").toString() + "\" />there"
            << "1:hi|3:/tmp/a b.png|1:there";
        // The web picture gives no row of its own, and the texts on its two sides stay separate
        // rows instead of becoming "1:ab".
        QTest::newRow("web picture") << "a<img src=\"http://x.test/p.png\" />b"
                                     << "1:a|1:b";
    }
    void composedSplit()
    {
        QFETCH(QString, html);
        QFETCH(QString, rows);
        // The split comes back as JSON text, with the parts under Rows and their number under
        // Count. Each part is flattened to "type:message", 1 for text and 3 for a picture.
        const QJsonObject out =
            VUtils::toJsonObject(VMessageText::getShowMessageOfHtmlToImage(html));
        QStringList got;
        for (const QJsonValue& v : out.value("Rows").toArray())
            got << QString::number(v.toObject().value("MessageType").toInt()) + ":" +
                       v.toObject().value("Message").toString();
        QCOMPARE(got.join('|'), rows);
        QCOMPARE(out.value("Count").toInt(), got.size());
    }

    void pictureSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("attributes");
        // The longer side shrinks to 200: 600 becomes 200 and 300 becomes 100. The scales match
        // each side divided by 200 and rounded, so 300 / 200 = 1.5 gives 2.
        QTest::newRow("600x300")
            << 600 << 300
            << "width = \"200\" height = \"100\" widthScale = \"3\" heightScale = \"2\"";
        // The shorter side is cut, not rounded: 200 * 200 / 600 = 66.7 gives 66.
        QTest::newRow("200x600")
            << 200 << 600
            << "width = \"66\" height = \"200\" widthScale = \"1\" heightScale = \"3\"";
        // A picture of this size is not shrunk although it exceeds 200, yet its scales are still
        // 255 / 200 = 1.275, rounded to 1.
        QTest::newRow("255x255")
            << 255 << 255
            << "width = \"255\" height = \"255\" widthScale = \"1\" heightScale = \"1\"";
    }
    void pictureSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, attributes);
        // In a URL a bare "#" would start the fragment and cut the path short; the check for "%23"
        // below shows that it was encoded.
        const QString path = m_dir.filePath(QStringLiteral("p#%1.png").arg(width));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(path));
        const QString html = VMessageText::imageToShowHtml(path);
        QVERIFY2(html.contains(attributes), qPrintable(html));
        QVERIFY(html.contains(VUtils::pathToFileUrl(path)));
        QVERIFY(html.contains("%23"));
        // A file that cannot be found gives the placeholder picture instead of an empty page.
        QCOMPARE(VMessageText::imageToShowHtml(m_dir.filePath("missing.png")),
                 QStringLiteral("<html><body><img "
                                "src=\"qrc:/resources/images/dud.png\"></body></html>"));
    }

    void keyword()
    {
        // Matching looks at the typed text, where "a<b" is not the keyword, so only the closing
        // "ab" is marked. The font tag itself must not be escaped.
        QCOMPARE(VMessageText::highlightKeyword("a<b>ab", "ab"),
                 QStringLiteral("a&lt;b&gt;<font color=\"red\">ab</font>"));
        // An empty keyword marks nothing, but the text is still escaped.
        QCOMPARE(VMessageText::highlightKeyword("x<y", ""), QStringLiteral("x&lt;y"));
    }
};

QTEST_MAIN(TstMessageText)
#include "tst_messagetext.moc"
