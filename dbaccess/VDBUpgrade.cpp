/*
 * Brings a database from one version to another step by step, each step being an SQL script or,
 * where no script succeeds, a member function registered for the connection's name.
 * registerCodeSteps has to run before execute, which otherwise finds scripts only. The version
 * reached so far is kept in m_from and moves on only after a step and the writing of its version
 * have succeeded. A script and its version share one transaction, so a later run can resume from
 * the last recorded version.
 */
#include "VDBUpgrade.h"

#include <QDebug>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

VDBUpgrade::VDBUpgrade(QSqlDatabase& db, const QString& connectionName, qint32 from, qint32 to,
                       const QList<VUpgradeConfig>& scripts, VersionWriter versionWriter)
    : m_db(db),
      m_connectionName(connectionName),
      m_from(from),
      m_to(to),
      m_scripts(scripts),
      m_versionWriter(std::move(versionWriter))
{
}

void VDBUpgrade::registerCodeSteps()
{
    // Both names share this list; under another name only scripts can upgrade the file.
    const QList<VUpgradeStep> steps{{0, 1, &VDBUpgrade::upgrade0To1}};
    m_codeSteps.insert(QStringLiteral("LocalCloud"), steps);
    m_codeSteps.insert(QStringLiteral("LocalChatMessage"), steps);
}

bool VDBUpgrade::execute()
{
    if (m_from >= m_to) {
        qDebug().noquote() << "VDBUpgrade::execute"
                           << "数据库已经是最新版本";
        return true;
    }
    if (!m_db.isOpen()) {
        qDebug().noquote() << "VDBUpgrade::execute"
                           << "数据库未打开，无法升级";
        return false;
    }
    const QList<VUpgradeStep> codeSteps = m_codeSteps.value(m_connectionName);
    int script = 0;
    int code = 0;
    // The two indexes only move forward, so both lists must be sorted by From. At version 1, with
    // scripts from 0 to 1 and from 1 to 3, the first is passed over and the second leads to 3.
    while (m_from < m_to) {
        while (script < m_scripts.size() && m_scripts.at(script).From < m_from)
            ++script;
        // When the script fails, control falls through to a code step from the same version.
        if (script < m_scripts.size() && m_scripts.at(script).From == m_from &&
            upgradeByScript(m_scripts.at(script).Script, m_scripts.at(script).To)) {
            m_from = m_scripts.at(script).To;
            continue;
        }
        while (code < codeSteps.size() && codeSteps.at(code).From < m_from)
            ++code;
        if (code >= codeSteps.size() || codeSteps.at(code).From != m_from)
            break;
        const VUpgradeStep& step = codeSteps.at(code);
        if (!(this->*step.Step)())
            break;
        // A code step has no transaction of its own; its version is one statement.
        if (m_versionWriter && !m_versionWriter(m_db, step.To))
            break;
        m_from = step.To;
    }
    // True only for an exact hit: a gap in the steps or one that leads past the target gives
    // false, though the steps done so far remain.
    return m_from == m_to;
}

bool VDBUpgrade::upgradeByScript(const QString& path, qint32 to)
{
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;

    // Closing makes queries created earlier on this connection unusable, so none may be held
    // across a script step.
    m_db.close();
    m_db.open();

    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setAutoDetectUnicode(true);
    if (stream.atEnd())
        return false;

    // Without a transaction the script could be left half applied.
    if (!m_db.transaction()) {
        qDebug().noquote() << "VDBUpgrade::upgradeByScript"
                           << "Failed:"
                           << "begin"
                           << "\nReason:" << m_db.lastError().text();
        return false;
    }
    QString pending;
    bool inComment = false;
    while (!stream.atEnd()) {
        QString line = stream.readLine().trimmed();
        if (line.isEmpty())
            continue;
        if (inComment) {
            const int end = line.indexOf(QLatin1String("*/"));
            if (end < 0)
                continue;
            inComment = false;
            line = line.mid(end + 2);
        } else {
            if (line.startsWith(QLatin1String("--")))
                continue;
            const int begin = line.indexOf(QLatin1String("/*"));
            if (begin >= 0) {
                const int end = line.indexOf(QLatin1String("*/"), begin + 1);
                if (end >= 0) {
                    line = line.mid(end + 2);
                } else {
                    inComment = true;
                    line.clear();
                }
            }
        }
        if (line.isEmpty())
            continue;
        pending += line;
        // A statement ends only where a line ends with a semicolon, so the last one needs it too
        // in order to run. Lines are joined by a space: "create table a(" and "x int);" become
        // "create table a( x int);".
        if (!pending.endsWith(QLatin1Char(';'))) {
            pending += QLatin1Char(' ');
            continue;
        }
        QSqlQuery query(m_db);
        if (!query.exec(pending)) {
            qDebug().noquote() << "VDBUpgrade::upgradeByScript"
                               << "Failed:" << pending << "\nReason:" << query.lastError().text();
            // The query is finished first, so that no open statement stands in the way of the
            // rollback.
            query.finish();
            m_db.rollback();
            return false;
        }
        pending.clear();
    }
    // The version of this step is committed together with its statements.
    if (m_versionWriter && !m_versionWriter(m_db, to)) {
        m_db.rollback();
        return false;
    }
    if (!m_db.commit()) {
        qDebug().noquote() << "VDBUpgrade::upgradeByScript"
                           << "Failed:"
                           << "commit"
                           << "\nReason:" << m_db.lastError().text();
        m_db.rollback();
        return false;
    }
    return true;
}

bool VDBUpgrade::upgrade0To1()
{
    // Succeeds without touching the data, so that execute can record version 1.
    return true;
}
