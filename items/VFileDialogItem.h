#pragma once

#include <QQuickItem>
#include <QSharedPointer>
#include <QUrl>

class QPlatformFileDialogHelper;
class QFileDialogOptions;

// What the open and save dialog items share: the platform helper, its options,
// the title, the proposed name and the name filters.
class VFileDialogItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(
        QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
public:
    explicit VFileDialogItem(QQuickItem* parent = nullptr);
    ~VFileDialogItem() override;

    bool valid() const { return m_helper != nullptr; }
    QUrl fileUrl() const { return m_fileUrl; }
    QString filename() const { return m_filename; }
    QString title() const { return m_title; }
    QStringList nameFilters() const { return m_nameFilters; }
    QPlatformFileDialogHelper* helper() const { return m_helper; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

    void setFilename(const QString& v);
    void setTitle(const QString& v);
    void setNameFilters(const QStringList& v);

public slots:
    virtual void accept() = 0;
    virtual void reject();

signals:
    void validChanged();
    void fileUrlChanged();
    void filenameChanged();
    void titleChanged();
    void nameFiltersChanged();
    void accepted();
    void rejected();

protected:
    // The options of this kind of dialog, set before each show.
    virtual void configure(QFileDialogOptions& options) const = 0;
    // Hides the dialog and gives what was chosen.
    QList<QUrl> takeSelection();
    void setFileUrl(const QUrl& url);

private:
    QPlatformFileDialogHelper* m_helper;
    Qt::WindowModality m_modality = Qt::WindowModal;
    QSharedPointer<QFileDialogOptions> m_options;
    QUrl m_fileUrl;
    QString m_filename;
    QString m_title;
    QStringList m_nameFilters;
};
