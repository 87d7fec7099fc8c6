#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Fills a "conditions" template: each %1..%99 becomes one value written as an SQL
// string literal (quotes and backslashes doubled). A value holding NUL, a placeholder
// without a value or a value without a placeholder makes the whole text refused.
//
//   VSqlConditions("Name = %1 and Code like %2").arg(name).argLike(term).toString(&ok)
//
// SQLite reads a backslash in a literal as itself, so local SQL uses the SQLite
// dialect, where only single quotes are doubled.
class VSqlConditions
{
public:
    enum Dialect
    {
        Server,
        SQLite
    };

    explicit VSqlConditions(const QString& templateText, Dialect dialect = Server);

    VSqlConditions& arg(const QVariant& value);
    // A search term matched anywhere: LIKE wildcards in the term are escaped.
    VSqlConditions& argLike(const QString& term);

    // The filled text; empty, with ok false and errorString() set, when refused.
    QString toString(bool* ok = nullptr) const;
    QString errorString() const;

    // One value as a literal: 'it''s', backslashes doubled; empty with ok false for NUL.
    static QString quote(const QString& value, bool* ok = nullptr);
    // '%term%' with \ % _ escaped for LIKE (escape character backslash).
    static QString quoteLike(const QString& term, bool* ok = nullptr);
    // 'it''s' with backslashes kept; empty with ok false for NUL.
    static QString quoteSqlite(const QString& value, bool* ok = nullptr);

private:
    // The next value's literal; one that could not be quoted refuses the text.
    VSqlConditions& addLiteral(const QString& literal, bool ok);

    QString m_template;
    Dialect m_dialect;
    QStringList m_literals;
    mutable QString m_error;
};
