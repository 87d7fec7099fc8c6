/*
 * Declares the QML item for choosing where to save: QML sets filename, title and nameFilters,
 * calls open() and reads fileUrl once accepted arrives.
 */
#pragma once

#include <QQuickItem>
#include <QSharedPointer>
#include <QUrl>

// Used only through pointers here, so the full types are needed in the .cpp alone, where the
// helper is deleted.
class QPlatformFileDialogHelper;
class QFileDialogOptions;

// Picks a file name to save under with the platform's file dialog.
class VFileSaveDialog : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(
        QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
public:
    explicit VFileSaveDialog(QQuickItem* parent = nullptr);
    ~VFileSaveDialog() override;

    bool valid() const { return m_helper != nullptr; }
    QUrl fileUrl() const { return m_fileUrl; }
    QString filename() const { return m_filename; }
    QString title() const { return m_title; }
    QStringList nameFilters() const { return m_nameFilters; }
    // May be null; it stays owned by this item, whose destructor deletes it.
    QPlatformFileDialogHelper* helper() const { return m_helper; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

    void setFilename(const QString& v);
    void setTitle(const QString& v);
    void setNameFilters(const QStringList& v);

public slots:
    virtual void accept();
    virtual void reject();

signals:
    void validChanged();
    void fileUrlChanged();
    void filenameChanged();
    void titleChanged();
    void nameFiltersChanged();
    void accepted();
    void rejected();

private:
    QPlatformFileDialogHelper* m_helper;
    Qt::WindowModality m_modality = Qt::WindowModal;
    QSharedPointer<QFileDialogOptions> m_options;
    // Empty until the first accepted choice; reject() leaves the last one in place.
    QUrl m_fileUrl;
    // The proposed name, also the source of the default suffix; the user's choice goes to
    // m_fileUrl instead.
    QString m_filename;
    QString m_title;
    QStringList m_nameFilters;
};
