#pragma once

#include <QPointer>
#include <QString>
#include <QThread>

#include "VChatMessageInfo.h"

// One chat-file copy to a place the user chose: replaces a file there only
// when the copy succeeded, creates no folders.
class VCopyFileThread : public QThread
{
    Q_OBJECT
public:
    VCopyFileThread(const QString& srcPath, const QString& targetPath, VChatMessageInfo* msgInfo,
                    QObject* parent = nullptr);

    // Read on the message's own thread: null once the message is gone.
    VChatMessageInfo* msgInfo() const { return m_msgInfo.data(); }

signals:
    void copyFileSuccess(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo);
    void copyFileError(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo);

protected:
    void run() override;

private:
    QString m_srcPath;
    QString m_targetPath;
    QPointer<VChatMessageInfo> m_msgInfo;
};
