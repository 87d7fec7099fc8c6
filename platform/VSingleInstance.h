#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLockFile;

// One program per home: the first start holds a lock in the program's folder
// of the home and listens; a later start on the same home asks it to come to
// the front and ends, instead of signing in again and pushing it off.
class VSingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit VSingleInstance(const QString& folder, QObject* parent = nullptr);
    ~VSingleInstance() override;

    // True for the first program of the folder, which then listens; false
    // while another live program holds it (a lock left by a program that
    // ended without releasing it is taken over).
    bool claim();
    // From a later program: asks the first one to show itself. False when it
    // could not be reached within the time.
    bool askFirstToShow(int timeoutMs = 3000);

signals:
    void showRequested();

private:
    QString serverName() const;
    void onConnection();

    QString m_folder;
    QLockFile* m_lock = nullptr;
    QLocalServer* m_server = nullptr;
};
