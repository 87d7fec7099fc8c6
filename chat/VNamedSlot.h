#pragma once

#include <QByteArray>
#include <QString>

class QObject;

// Answers given by calling a slot named at run time: (int code, QString text).
class VNamedSlot
{
public:
    // The slot's name in a signature such as "1updateIndexFinished(int, QString)":
    // the first identifier in it, or the whole text when there is none.
    static QByteArray nameOf(const QByteArray& signature);
    // Calls target's slot with the answer; false (and a debug line naming
    // where) when there is no such slot.
    static bool answer(QObject* target, const QByteArray& slot, const char* where, int code,
                       const QString& text);
    // The same with a third argument, the number of the request answered.
    static bool answer(QObject* target, const QByteArray& slot, const char* where, int code,
                       const QString& text, int serial);
};
