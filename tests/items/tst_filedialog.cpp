/*
 * Opens the file dialog items for real and checks both what reaches the QFileDialog behind them
 * and what comes back. Each test builds its own item, sets properties, opens it and gets the
 * dialog through dialogOf(). It then reads the dialog's state or types, accepts or rejects as a
 * user would, and compares the item's signals and URLs. The tests share one temporary folder,
 * filled once by initTestCase().
 */
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "VFileOpenDialog.h"
#include "VFileSaveDialog.h"
#include "VWidgetFileDialogHelper.h"

// On a platform without native file dialogs (offscreen) the items drive Qt's own dialog.
class TestFileDialog : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_a, m_b;

    // Gives null when the helper is of another class, for example a platform's native one.
    // openModes() checks for that before it looks at the dialog.
    static QFileDialog* dialogOf(QPlatformFileDialogHelper* helper)
    {
        auto* own = qobject_cast<VWidgetFileDialogHelper*>(helper);
        return own ? own->dialog() : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_a = m_dir.filePath("a.txt");
        m_b = m_dir.filePath("b.txt");
        // The files stay empty, since only their names matter to the dialog.
        for (const QString& f : {m_a, m_b}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    void openModes_data()
    {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<bool>("folder");
        // The mode travels as an int, so the private Qt enum needs no metatype declaration.
        QTest::addColumn<int>("mode");
        QTest::newRow("one file") << false << false << int(QFileDialogOptions::ExistingFile);
        QTest::newRow("several files") << true << false << int(QFileDialogOptions::ExistingFiles);
        QTest::newRow("folder wins over multiple")
            << true << true << int(QFileDialogOptions::DirectoryOnly);
    }
    void openModes()
    {
        QFETCH(bool, multiple);
        QFETCH(bool, folder);
        QFETCH(int, mode);
        QQuickWindow window;
        VFileOpenDialog item(window.contentItem());
        QVERIFY(item.valid());
        item.setSelectMultiple(multiple);
        item.setSelectFolder(folder);
        item.setTitle("选择文件");
        item.setNameFilters({"所有文件(*.*)"});
        item.setFolder(m_dir.path());
        item.open();
        QFileDialog* dialog = dialogOf(item.helper());
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // The mode is read from the helper's options, while the checks that follow look at the
        // dialog itself, so both ends of the hand-over are covered.
        QCOMPARE(int(item.helper()->options()->fileMode()), mode);
        QCOMPARE(dialog->testOption(QFileDialog::ShowDirsOnly), folder);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->windowTitle(), QString("选择文件"));
        QVERIFY(dialog->windowFlags() & Qt::WindowTitleHint);
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->nameFilters(), QStringList{"所有文件(*.*)"});
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(m_dir.path()).canonicalPath());
        item.close();
        // The pointer is used after close(), so closing must hide the dialog and not delete it.
        QVERIFY(!dialog->isVisible());
    }

    void acceptOneAndTwoFiles()
    {
        VFileOpenDialog item;
        item.setSelectMultiple(true);
        item.setFolder(m_dir.path());
        QSignalSpy accepted(&item, &VFileOpenDialog::accepted);
        QSignalSpy urlChanged(&item, &VFileOpenDialog::fileUrlChanged);
        item.open();
        QFileDialog* dialog = dialogOf(item.helper());
        // Several names are typed the way Qt's dialog reads them: each in quotes, separated by
        // spaces, relative to the current folder.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("\"a.txt\" \"b.txt\"");
        // QFileDialog declares accept() protected, but it is public in QDialog. The cast makes the
        // call compile, and being virtual it still runs QFileDialog's version.
        static_cast<QDialog*>(dialog)->accept();
        QCOMPARE(accepted.count(), 1);
        // With two files there is no single result: fileUrl stays empty as it was before, so its
        // change signal must not fire.
        QVERIFY(item.fileUrl().isEmpty());
        QCOMPARE(item.fileUrls().size(), 2);
        QCOMPARE(urlChanged.count(), 0);

        // Opened again, the dialog does not offer the names typed before.
        item.open();
        // The pointer from the first opening is used again, so the item has to keep one dialog
        // across openings.
        QCOMPARE(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), QString());
        item.helper()->selectFile(QUrl::fromLocalFile(m_a));
        static_cast<QDialog*>(dialog)->accept();
        // The spy counts from its creation, so the second acceptance makes 2.
        QCOMPARE(accepted.count(), 2);
        QCOMPARE(QFileInfo(item.fileUrl().toLocalFile()).canonicalFilePath(),
                 QFileInfo(m_a).canonicalFilePath());
        QCOMPARE(item.fileUrls(), QList<QUrl>{item.fileUrl()});
    }

    void rejectKeepsResults()
    {
        VFileOpenDialog item;
        item.setFolder(m_dir.path());
        QSignalSpy accepted(&item, &VFileOpenDialog::accepted);
        QSignalSpy rejected(&item, &VFileOpenDialog::rejected);
        item.open();
        QFileDialog* dialog = dialogOf(item.helper());
        item.helper()->selectFile(QUrl::fromLocalFile(m_a));
        static_cast<QDialog*>(dialog)->accept();
        const QUrl chosen = item.fileUrl();
        // Without this check the last comparison could pass with two empty URLs.
        QVERIFY(!chosen.isEmpty());
        item.open();
        dialog->reject();
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(item.fileUrl(), chosen);
    }

    void noTitleNoTitleHint()
    {
        VFileOpenDialog item;
        item.open();
        QVERIFY(!(dialogOf(item.helper())->windowFlags() & Qt::WindowTitleHint));
        item.close();
    }

    // The name field's completion pop-up goes with the dialog: left open it
    // would take the next click anywhere on the screen.
    void completionClosesWithTheDialog()
    {
        VFileOpenDialog item;
        item.setFolder(m_dir.path());
        QSignalSpy accepted(&item, &VFileOpenDialog::accepted);
        item.open();
        QFileDialog* dialog = dialogOf(item.helper());
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit && edit->completer());
        // This is the object name Qt gives the model inside its own dialog, not a name set by the
        // items.
        auto* model = dialog->findChild<QFileSystemModel*>("qt_filesystem_model");
        QVERIFY(model);
        // QFileSystemModel reads folders in the background. Until both files are listed, the
        // completer has nothing to offer.
        QTRY_COMPARE(model->rowCount(model->index(m_dir.path())), 2);
        QTest::keyClicks(edit, "a");
        QTRY_VERIFY(edit->completer()->popup()->isVisible());
        // The name is finished while the pop-up is open, so Return arrives in the very state this
        // test is about.
        QTest::keyClicks(edit, ".txt");
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(accepted.count(), 1);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!edit->completer()->popup()->isVisible());
        QCOMPARE(QFileInfo(item.fileUrl().toLocalFile()).canonicalFilePath(),
                 QFileInfo(m_a).canonicalFilePath());
    }

    // Without filters the dialog offers every file, never an empty type list.
    void emptyFiltersOfferAllFiles_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void emptyFiltersOfferAllFiles()
    {
        QFETCH(bool, save);
        VFileOpenDialog open;
        VFileSaveDialog saveItem;
        // The two item classes are handled through their common helper type, which is also why the
        // test ends with hide() on the helper.
        QPlatformFileDialogHelper* helper = save ? saveItem.helper() : open.helper();
        if (save)
            saveItem.open();
        else
            open.open();
        QFileDialog* dialog = dialogOf(helper);
        QCOMPARE(dialog->nameFilters(), QStringList{"所有文件(*)"});
        helper->hide();
    }

    // The proposed name's suffix is added to a name typed without one.
    void saveAppendsSuffix()
    {
        VFileSaveDialog item;
        QVERIFY(item.valid());
        // A full path goes in, yet the name field must show only "report.pdf", and "pdf" becomes
        // the default suffix.
        item.setFilename(m_dir.filePath("report.pdf"));
        QSignalSpy accepted(&item, &VFileSaveDialog::accepted);
        item.open();
        QFileDialog* dialog = dialogOf(item.helper());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(dialog->defaultSuffix(), QString("pdf"));
        QCOMPARE(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), QString("report.pdf"));
        // "summary" has no dot, so the result must be "summary.pdf". No such file exists in the
        // folder, so there is nothing to overwrite and no question that would hold up accept().
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("summary");
        static_cast<QDialog*>(dialog)->accept();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(item.fileUrl().fileName(), QString("summary.pdf"));
    }
};

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
