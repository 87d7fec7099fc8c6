/*
 * Builds the text in two phases: arg() and argLike() turn values into literals at once and keep
 * them in call order, then toString() walks the template and puts literal number n where %n
 * stands. Both phases share m_error, which keeps the first refusal and is not cleared, so every
 * later toString() is refused too.
 */
#include "VSqlConditions.h"

VSqlConditions::VSqlConditions(const QString& templateText, Dialect dialect)
    : m_template(templateText), m_dialect(dialect)
{
}

VSqlConditions& VSqlConditions::arg(const QVariant& value)
{
    bool ok = true;
    const QString literal =
        m_dialect == SQLite ? quoteSqlite(value.toString(), &ok) : quote(value.toString(), &ok);
    return addLiteral(literal, ok);
}

VSqlConditions& VSqlConditions::argLike(const QString& term)
{
    bool ok = true;
    const QString literal = quoteLike(term, &ok);
    return addLiteral(literal, ok);
}

VSqlConditions& VSqlConditions::addLiteral(const QString& literal, bool ok)
{
    // A refused value still takes a place, so the numbers of later values keep matching their
    // placeholders.
    m_literals << (ok ? literal : QString());
    if (!ok && m_error.isEmpty())
        m_error = QStringLiteral("value %1 holds a NUL character").arg(m_literals.size());
    return *this;
}

QString VSqlConditions::quote(const QString& value, bool* ok)
{
    if (value.contains(QChar(0))) {
        if (ok)
            *ok = false;
        return QString();
    }
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : value) {
        // The quote in it's is added here and again below, which gives 'it''s'.
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            out += c;
        out += c;
    }
    out += QLatin1Char('\'');
    if (ok)
        *ok = true;
    return out;
}

QString VSqlConditions::quoteSqlite(const QString& value, bool* ok)
{
    if (value.contains(QChar(0))) {
        if (ok)
            *ok = false;
        return QString();
    }
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    out.prepend(QLatin1Char('\''));
    out.append(QLatin1Char('\''));
    if (ok)
        *ok = true;
    return out;
}

QString VSqlConditions::quoteLike(const QString& term, bool* ok)
{
    QString pattern;
    pattern.reserve(term.size() + 2);
    pattern += QLatin1Char('%');
    for (const QChar c : term) {
        // These escapes go in before quote() doubles the backslashes: a_b becomes %a\_b% and then
        // '%a\\_b%'.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return quote(pattern, ok);
}

QString VSqlConditions::toString(bool* ok) const
{
    if (ok)
        *ok = false;
    if (!m_error.isEmpty())
        return QString();
    // One pass, so that a value's own text is never read as a placeholder.
    QString out;
    QVector<bool> used(m_literals.size(), false);
    const int n = m_template.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = m_template.at(i);
        // A % at the end, or one not followed by a digit from 1 to 9, is plain text.
        if (c != QLatin1Char('%') || i + 1 >= n || !m_template.at(i + 1).isDigit() ||
            m_template.at(i + 1) == QLatin1Char('0')) {
            out += c;
            continue;
        }
        int number = m_template.at(i + 1).digitValue();
        int end = i + 2;
        // A second digit joins the number: %12 means value 12, not value 1 followed by a 2.
        if (end < n && m_template.at(end).isDigit())
            number = number * 10 + m_template.at(end++).digitValue();
        if (number > m_literals.size()) {
            m_error = QStringLiteral("placeholder %%1 has no value").arg(number);
            return QString();
        }
        out += m_literals.at(number - 1);
        used[number - 1] = true;
        // The loop's ++i then lands on the character after the placeholder.
        i = end - 1;
    }
    // A number may stand in the template more than once; only a value used nowhere is refused.
    for (int k = 0; k < used.size(); ++k)
        if (!used.at(k)) {
            m_error = QStringLiteral("value %1 has no placeholder").arg(k + 1);
            return QString();
        }
    if (ok)
        *ok = true;
    return out;
}

QString VSqlConditions::errorString() const
{
    return m_error;
}
