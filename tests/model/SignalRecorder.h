/*
 * Subscribes to a target's signals at run time and turns each emission into one entry in names,
 * for a test to compare or clear. The constructor gives every signal a slot index of its own, and
 * qt_metacall maps that index back to the stored signal, whose parameter types tell record() how
 * to read the arguments.
 */
#pragma once
// Records every signal of one object, in emission order, as "name(arg,...)";
// int, bool and text arguments are written out, others as "*".

#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QVector>

class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(QObject* target)
    {
        const QMetaObject* mo = target->metaObject();
        // Starting past QObject's own methods leaves out destroyed and objectNameChanged; signals
        // inherited from classes below QObject are included.
        for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
            const QMetaMethod method = mo->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            const int slot = QObject::staticMetaObject.methodCount() + m_methods.size();
            m_methods.append(method);
            // A direct connection keeps emission order and reads the arguments while the emitter's
            // pointers are still valid.
            QMetaObject::connect(target, i, this, slot, Qt::DirectConnection);
        }
    }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override
    {
        // QObject takes off its own method count, so what remains is the position in m_methods.
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < m_methods.size())
            record(m_methods.at(id), args);
        return -1;
    }

    QStringList names;

    void clear() { names.clear(); }

private:
    void record(const QMetaMethod& method, void** args)
    {
        QStringList values;
        for (int i = 0; i < method.parameterCount(); ++i) {
            const int type = method.parameterType(i);
            // args[0] is the place for a return value, so parameters start at 1.
            void* arg = args[i + 1];
            if (type == QMetaType::Int)
                values << QString::number(*static_cast<int*>(arg));
            else if (type == QMetaType::Bool)
                values << (*static_cast<bool*>(arg) ? QStringLiteral("true")
                                                    : QStringLiteral("false"));
            else if (type == QMetaType::QString)
                values << *static_cast<QString*>(arg);
            else
                values << QStringLiteral("*");
        }
        QString entry = QString::fromLatin1(method.name());
        // A signal without parameters is recorded as its bare name, with no parentheses.
        if (!values.isEmpty())
            entry += QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
        names << entry;
    }

    QVector<QMetaMethod> m_methods;
};
