#pragma once

#include <QString>
#include <QThread>

// One folder copy: overwrites older files, never follows links.
class VCopyFolderThread : public QThread
{
    Q_OBJECT
public:
    VCopyFolderThread(const QString& from, const QString& to, const QString& folderId,
                      QObject* parent = nullptr);

signals:
    void copySuccess(QString folderId);
    void copyError(QString folderId);

protected:
    void run() override;

private:
    QString m_from;
    QString m_to;
    QString m_folderId;
};
