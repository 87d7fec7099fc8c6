#include "VFileDialogItem.h"

#include <QQuickWindow>

#include "VFileDialogHelper.h"

VFileDialogItem::VFileDialogItem(QQuickItem* parent)
    : QQuickItem(parent),
      m_helper(vCreateFileDialogHelper()),
      m_options(QFileDialogOptions::create())
{
    if (m_helper) {
        connect(m_helper, &QPlatformDialogHelper::accept, this, &VFileDialogItem::accept);
        connect(m_helper, &QPlatformDialogHelper::reject, this, &VFileDialogItem::reject);
    }
}

VFileDialogItem::~VFileDialogItem()
{
    if (m_helper) {
        m_helper->hide();
        delete m_helper;
    }
}

void VFileDialogItem::open()
{
    if (!m_helper)
        return;
    QWindow* parentWindow = parentItem() ? parentItem()->window() : nullptr;
    m_options->setWindowTitle(m_title);
    m_options->setNameFilters(m_nameFilters);
    m_options->setInitiallySelectedFiles({QUrl::fromLocalFile(m_filename)});
    configure(*m_options);
    m_helper->setOptions(m_options);
    m_helper->setFilter();
    const Qt::WindowFlags flags =
        m_title.isEmpty() ? Qt::WindowFlags(Qt::Dialog) : (Qt::Dialog | Qt::WindowTitleHint);
    m_helper->show(flags, m_modality, parentWindow);
}

void VFileDialogItem::close()
{
    if (m_helper)
        m_helper->hide();
}

QList<QUrl> VFileDialogItem::takeSelection()
{
    m_helper->hide();
    return m_helper->selectedFiles();
}

void VFileDialogItem::reject()
{
    if (!m_helper)
        return;
    m_helper->hide();
    emit rejected();
}

void VFileDialogItem::setFileUrl(const QUrl& url)
{
    if (url == m_fileUrl)
        return;
    m_fileUrl = url;
    emit fileUrlChanged();
}

void VFileDialogItem::setFilename(const QString& v)
{
    if (v == m_filename)
        return;
    m_filename = v;
    emit filenameChanged();
}

void VFileDialogItem::setTitle(const QString& v)
{
    if (v == m_title)
        return;
    m_title = v;
    emit titleChanged();
}

void VFileDialogItem::setNameFilters(const QStringList& v)
{
    if (v == m_nameFilters)
        return;
    m_nameFilters = v;
    emit nameFiltersChanged();
}
