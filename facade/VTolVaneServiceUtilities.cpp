// Small synchronous helpers of the facade for QML: server dates, file tests,
// icons, desktop and screens, the user's own settings, message boxes and the
// per-user cache folders.
#include <QDebug>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "VEntityHost.h"
#include "VIconProvider.h"
#include "VMessageBox.h"
#include "VSafePath.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {

// Gives QML simple calls for dates, files, screen geometry, user settings and message boxes, most
// of them answered at once from Qt or a helper class. The screen handlers keep mScreenCount,
// mPrimaryScreen and mMinX up to date for later readers. Message boxes are the exception to the
// direct answers: openMessageBox returns before the user has chosen, and mMessageBoxes remembers
// the open boxes so that closeMessageBoxes can take them down.
const QString kDayFormat = QStringLiteral("yyyy年M月d日");

// home/.tolvane/<login account>/<folder>; empty when the account is not a plain name.
QString userCachePath(VTolVaneUser* user, const char* folder)
{
    const QString account = user ? user->loginAccount() : QString();
    QString error;
    const QString base =
        VSafePath::resolve(QDir::homePath() + QStringLiteral("/.tolvane"), account, &error);
    if (base.isEmpty()) {
        qDebug() << "VTolVaneService::userCachePath refused" << error;
        return QString();
    }
    // Only the path text is put together at this point; the folder itself is not created here.
    return base + QLatin1Char('/') + QLatin1String(folder);
}

}  // namespace

QString VTolVaneService::getImageCachePath()
{
    return userCachePath(signedInUser(), "imageCaches");
}

QString VTolVaneService::getFileCachePath()
{
    return userCachePath(signedInUser(), "fileCaches");
}

// ---- dates

QString VTolVaneService::convertWebDate(QString str)
{
    const QDateTime date = VUtils::jsonToDateTime(str);
    const QString text = date.isValid() ? date.toString(kDayFormat) : QString();
    const QDate today = QDate::currentDate();
    // The comparisons work on text, so kDayFormat has to begin with this same year part. If today
    // is 2024年3月5日, that date gives 今天, 2024年3月9日 loses its first five characters and gives 3月9日,
    // and 2023年3月9日 comes back whole. An invalid date is empty text, fails the prefix test and is
    // returned empty.
    const QString thisYear = today.toString(QStringLiteral("yyyy年"));
    if (!text.startsWith(thisYear, Qt::CaseSensitive))
        return text;
    if (text == today.toString(kDayFormat))
        return QStringLiteral("今天");
    return text.mid(thisYear.size());
}

QDateTime VTolVaneService::fromStandDateString(QString dateStr)
{
    return VUtils::jsonToDateTime(dateStr);
}

QString VTolVaneService::fromStandDateString(QString value, QString format)
{
    const QDateTime date = VUtils::jsonToDateTime(value);
    return date.isValid() ? date.toString(format) : QString();
}

// ---- files

QString VTolVaneService::getDirPath(QString filepath)
{
    // Gives the folder without the file name, so /a/b.txt becomes /a. A relative path is resolved
    // against the current working directory.
    return QFileInfo(filepath).absolutePath();
}

QString VTolVaneService::getFileName(QString filepath)
{
    return QFileInfo(filepath).fileName();
}

qulonglong VTolVaneService::getFileSize(QString filepath)
{
    const QFileInfo info(filepath);
    // A result of 0 stands for a missing file as well as an empty one.
    return info.exists() ? qulonglong(info.size()) : 0;
}

bool VTolVaneService::isDir(QString path)
{
    return QFileInfo(path).isDir();
}

bool VTolVaneService::isFile(QString path)
{
    return QFileInfo(path).isFile();
}

bool VTolVaneService::isFileExists(QString path)
{
    // True for a folder too; isFile is the test that tells them apart.
    return QFile::exists(path);
}

bool VTolVaneService::isValidFile(QString file)
{
    // Judges size alone, and a file of exactly MaxFileSize passes. QFileInfo reports 0 for a
    // missing file, so whether it exists is a separate question for isFile.
    if (QFileInfo(file).size() <= MaxFileSize)
        return true;
    qDebug().noquote() << "VTolVaneService::isValidFile" << QStringLiteral("文件超出最大限制");
    return false;
}

bool VTolVaneService::isValidImage(QString file)
{
    // The image test comes first, so the size message is logged only for a file that passed it.
    if (!VUtils::isValidImage(file))
        return false;
    if (QFileInfo(file).size() <= MaxImageSize)
        return true;
    qDebug().noquote() << "VTolVaneService::isValidImage" << QStringLiteral("图片超出最大限制");
    return false;
}

// ---- pictures

QPixmap VTolVaneService::getDefaultImage(int width, int height)
{
    return VUtils::getDefaultFileIcon(width, height);
}

QPixmap VTolVaneService::extractIcon(QString filepath)
{
    return VIconProvider::getExecutableIcon(filepath, true);
}

// ---- desktop and screens

int VTolVaneService::getDesktopTotalWidth()
{
    return mDesktop ? mDesktop->geometry().width() : 0;
}

int VTolVaneService::getDesktopTotalHeight()
{
    return mDesktop ? mDesktop->geometry().height() : 0;
}

double VTolVaneService::getWindowScale(int desktopWidth)
{
    Q_UNUSED(desktopWidth)
    return 1.0;
}

bool VTolVaneService::isTestDelayMode()
{
    return false;
}

int VTolVaneService::getMinX()
{
    return mMinX;
}

// Moves mMinX only downwards, since each step takes the smaller of the old value and a screen's
// left edge. Starting at 0 with screens at 0 and -1920 it ends at -1920, and stays there if that
// screen is later removed.
void VTolVaneService::lowerMinX()
{
    if (!mDesktop)
        return;
    for (int i = 0; i < mScreenCount; ++i)
        mMinX = qMin(mMinX, mDesktop->availableGeometry(i).left());
}

void VTolVaneService::onPrimaryScreenChanged()
{
    if (mDesktop)
        mPrimaryScreen = mDesktop->primaryScreen();
}

void VTolVaneService::onScreenCountChanged(int newCount)
{
    // Stored before lowerMinX runs, because that loop uses it as its bound, and kept even when
    // there is no desktop object.
    mScreenCount = newCount;
    if (!mDesktop)
        return;
    mPrimaryScreen = mDesktop->primaryScreen();
    lowerMinX();
}

void VTolVaneService::onScreenResize(int screenIdx)
{
    Q_UNUSED(screenIdx)
    lowerMinX();
    // Sent after mMinX is updated, so a handler that calls getMinX sees the new value.
    emit screenResized();
}

// ---- the signed-in user's own settings

QVariant VTolVaneService::value(QString key, QVariant defaultValue)
{
    // Without a user the caller's default comes back, and setValue drops its write silently.
    return mUser ? mUser->value(key, defaultValue) : defaultValue;
}

void VTolVaneService::setValue(QString key, QVariant value)
{
    if (mUser)
        mUser->setValue(key, value);
}

// ---- message box

// Shown application-modal without a nested loop (the caller, a QML handler, may
// see its window deleted inside one): 0 comes back at once and the options'
// "finished" function, when given, gets the pressed button's code later.
int VTolVaneService::openMessageBox(QJSValue value)
{
    auto* box = new VMessageBox;
    // Nobody holds an owning pointer to the box: it deletes itself on closing, and mMessageBoxes
    // keeps only guarded pointers.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setStyleSource(QUrl(QStringLiteral("qrc:/resources/style/messageBoxStyle.css")));

    QJSValue v = value.property(QStringLiteral("icon"));
    // Each option is applied only when the QML object has it, so a missing one leaves the message
    // box default in place.
    if (!v.isUndefined())
        box->setIcon(QMessageBox::Icon(v.toInt()));
    v = value.property(QStringLiteral("detailedText"));
    if (!v.isUndefined())
        box->setDetailedText(v.toString());
    v = value.property(QStringLiteral("standardButtons"));
    if (!v.isUndefined())
        box->setStandardButtons(QMessageBox::StandardButtons(v.toInt()));
    v = value.property(QStringLiteral("text"));
    if (!v.isUndefined())
        box->setText(v.toString());
    v = value.property(QStringLiteral("iconPixmap"));
    // Set after icon on purpose of order: in QMessageBox the pixmap replaces the standard icon, so
    // it wins when both are given.
    if (!v.isUndefined())
        box->setIconPixmap(QPixmap(v.toString()));
    v = value.property(QStringLiteral("textFormat"));
    if (!v.isUndefined())
        box->setTextFormat(Qt::TextFormat(v.toInt()));
    v = value.property(QStringLiteral("informativeText"));
    if (!v.isUndefined())
        box->setInformativeText(v.toString());
    v = value.property(QStringLiteral("textInteractionFlags"));
    if (!v.isUndefined())
        box->setTextInteractionFlags(Qt::TextInteractionFlags(v.toInt()));

    const QJSValue finished = value.property(QStringLiteral("finished"));
    if (finished.isCallable()) {
        // Using the service as context ties the connection to it, which is what lets
        // closeMessageBoxes cut it. The captured function is const inside the lambda, hence the
        // copy before call.
        connect(box, &QDialog::finished, this, [finished](int result) {
            QJSValue call = finished;
            call.call({QJSValue(result)});
        });
    }
    // Guarded pointers of boxes already deleted have turned null; clearing them here keeps the
    // list from growing with each box shown.
    mMessageBoxes.removeAll(nullptr);
    mMessageBoxes.append(box);
    box->show();
    return 0;
}

// A box of the signed-out account goes without answering its caller.
void VTolVaneService::closeMessageBoxes()
{
    // Works on a copy with the member already cleared, so the loop does not depend on what happens
    // to the list while boxes close.
    const QList<QPointer<QObject>> boxes = mMessageBoxes;
    mMessageBoxes.clear();
    for (const QPointer<QObject>& box : boxes) {
        if (!box)
            continue;
        // Must come before close, which ends the dialog and emits finished; otherwise the QML
        // function would still be called.
        box->disconnect(this);
        if (auto* widget = qobject_cast<QWidget*>(box))
            widget->close();
    }
}
