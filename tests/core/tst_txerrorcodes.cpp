// The error-text table against the codes libtim and its gateway send: each
// has the row that says what it means, in Chinese, and the gateway sends no
// code the table does not hold for it.

#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include "TestEmulator.h"
#include "VUtils.h"
#include "libtim.h"

class TestTxErrorCodes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(m_emulator.start(), qPrintable(m_emulator.lastError()));
        bool ok = false;
        m_gatewayCodes = m_emulator.control("GET", "/gateway/codes", {}, &ok)
                             .value("codes")
                             .toObject()
                             .toVariantMap();
        QVERIFY(ok);
        QVERIFY(!m_gatewayCodes.isEmpty());
    }

    void texts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // libtim's own codes.
        QTest::newRow("libtim unreachable")
            << int(kTIMErrNetwork) << "网络连接失败,暂时无法连接消息服务器,请检查网络后重试";
        QTest::newRow("libtim time-out") << int(kTIMErrTimeout) << "请求超时,请检查您的网络情况";
        QTest::newRow("libtim not logged in")
            << int(kTIMErrNotLoggedIn) << "SDK 未登录,请先登陆,成功回调之后重试";
        QTest::newRow("libtim not initialised")
            << int(kTIMErrNotInit) << "SDK 未初始化或者用户未登陆成功,请先登陆,成功回调之后重试";
        QTest::newRow("libtim argument")
            << int(kTIMErrInvalidArgument) << "参数无效,请检查调用参数";
        QTest::newRow("libtim local file")
            << int(kTIMErrLocalFile) << "文件不存在或无法读取,请检查文件路径";
        QTest::newRow("libtim store")
            << int(kTIMErrStore) << "本地消息存储操作失败,请检查磁盘空间和目录权限";
        QTest::newRow("libtim kicked")
            << int(kTIMErrKickedOff) << "其他终端登录帐号被踢,需重新登录";
        // The gateway's, by the names it lists them under.
        for (auto it = gatewayTexts().cbegin(); it != gatewayTexts().cend(); ++it)
            QTest::newRow(qPrintable("gateway " + it.key()))
                << m_gatewayCodes.value(it.key(), -1).toInt() << it.value();
    }

    void texts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QVERIFY(VUtils::txErrorCodes().contains(code));
        QCOMPARE(VUtils::getTXErrorText(code), text);
        QCOMPARE(VUtils::shownErrorText(code, "not a member"), text);
        QVERIFY(!text.contains(QRegularExpression("[a-z]")));
    }

    // A code the gateway comes to send needs its row (and its line above).
    void everyGatewayCodeKnown()
    {
        QCOMPARE(QStringList(m_gatewayCodes.keys()), QStringList(gatewayTexts().keys()));
    }

    // Below 6001 the code is the service's, whose text is shown as given.
    void serviceCodesKeepTheirText()
    {
        QCOMPARE(VUtils::shownErrorText(1025, "令牌不存在"), QString("令牌不存在"));
        QCOMPARE(VUtils::shownErrorText(-1, "接收文件失败"), QString("接收文件失败"));
    }

private:
    static const QMap<QString, QString>& gatewayTexts()
    {
        static const QMap<QString, QString> texts{
            {"badRequest", "请求内容不完整或格式不正确,无法处理"},
            {"notLoggedIn", "SDK 未登录,请先登陆,成功回调之后重试"},
            {"signature", "登录凭证签名校验失败,请重新登录"},
            {"notMember", "您不是该群组的成员,没有操作该群组的权限"},
            {"noSuchMedia", "资源文件不存在,请确认文件已上传"},
            {"unknownOp", "请求资源错误,请检查请求地址"},
        };
        return texts;
    }

    TestEmulator m_emulator;
    QVariantMap m_gatewayCodes;
};

QTEST_GUILESS_MAIN(TestTxErrorCodes)
#include "tst_txerrorcodes.moc"
