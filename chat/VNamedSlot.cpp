/*
 * Calls a slot known by its bare name through Qt's meta-object system and returns whether the call
 * could be made.
 */
#include "VNamedSlot.h"

#include <QDebug>
#include <QMetaObject>
#include <QObject>
#include <QRegularExpression>

QByteArray VNamedSlot::nameOf(const QByteArray& signature)
{
    // A leading digit cannot start an identifier, so the match begins after it and stops at the
    // parenthesis. invokeMethod() needs this bare name, without the argument list.
    static const QRegularExpression identifier(QStringLiteral("[_A-Za-z][_A-Za-z0-9]*"));
    const QRegularExpressionMatch match = identifier.match(QString::fromLatin1(signature));
    return match.hasMatch() ? match.captured(0).toLatin1() : signature;
}

namespace {
bool report(bool called, const char* where, const QByteArray& slot)
{
    if (!called)
        qDebug() << where << "调用槽出错：" << slot;
    return called;
}
}  // namespace

bool VNamedSlot::answer(QObject* target, const QByteArray& slot, const char* where, int code,
                        const QString& text)
{
    // A null target counts as a failed call. Qt::AutoConnection runs the slot before this returns
    // when target lives in the calling thread, and queues it otherwise.
    const bool called =
        target && QMetaObject::invokeMethod(target, slot.constData(), Qt::AutoConnection,
                                            Q_ARG(int, code), Q_ARG(QString, text));
    return report(called, where, slot);
}

bool VNamedSlot::answer(QObject* target, const QByteArray& slot, const char* where, int code,
                        const QString& text, int serial)
{
    const bool called = target && QMetaObject::invokeMethod(
                                      target, slot.constData(), Qt::AutoConnection,
                                      Q_ARG(int, code), Q_ARG(QString, text), Q_ARG(int, serial));
    return report(called, where, slot);
}
