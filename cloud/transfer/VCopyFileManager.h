#pragma once

#include <QObject>
#include <QString>

class VChatMessageInfo;

// Copies received chat files to where the user chose, each copy on a thread
// of its own, and answers with the message the file belongs to (null once
// the message is gone). One per process; it lives on the GUI thread.
class VCopyFileManager : public QObject
{
    Q_OBJECT
public:
    static VCopyFileManager* instance();
    static void destroyInstance();

    // How long destruction waits for copies still running before it lets
    // them finish on their own (2000 ms).
    static void setFinishWait(int ms);

signals:
    void copyFileSuccess(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo);
    void copyFileError(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo);

public slots:
    void beginCopy(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo);
    void onCopySuccess(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo);
    void onCopyError(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo);

private:
    VCopyFileManager();
    ~VCopyFileManager() override;
};
