/*
 * Builds a zip of a consistent copy of the open database and mails it to the support address kept
 * in the user's settings. zipOpenDatabase copies the live database into a temporary folder with
 * copyOpenDatabase, zips that copy into a side file named zipPath plus ".new", and renames the
 * side file over zipPath only once the zip succeeded. The window's one button runs zipAndEmail: it
 * reads the district and ward, checks that a support address is set, asks the collector, then zips
 * and mails while a wait message shows. The wait message is hidden before any result box appears.
 */
#include "emaildatafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include "db.h"
#include "dbfiles.h"
#include "formkit.h"
#include "messages.h"
#include "twips.h"
#include "waitmessage.h"
#include "zipwrapper.h"

namespace {
const QString kTitle = QStringLiteral("Zip And E-Mail Data File");
} // namespace

QString dataFileMailText(const QString &district, const QString &ward)
{
    return QStringLiteral("Ostervane County Tax Collector Data File - District ") + district + '-' + ward;
}

QString dataFileZipPath()
{
    return QFileInfo(DbConnection::filePath()).absoluteDir().filePath(QStringLiteral("Vellmor.zip"));
}

MailResult zipOpenDatabase(const QString &zipPath)
{
    MailResult r;
    // The temporary folder and the copy in it are removed when work goes out of scope, after the
    // zip is built, so only the archive remains.
    QTemporaryDir work;
    if (!work.isValid()) {
        r.error = QStringLiteral("No temporary folder for the copy: ") + work.errorString();
        return r;
    }
    // The copy keeps the live file's name, so the archived file carries the database's own file
    // name.
    const QString copy = work.filePath(QFileInfo(DbConnection::filePath()).fileName());
    // On failure r goes back with the error text copyOpenDatabase wrote, and nothing has been
    // zipped.
    if (!copyOpenDatabase(copy, &r.error)) return r;

    // Made fresh each time: an archive left by an earlier run is replaced
    // only once the new one is whole.
    const QString building = zipPath + QStringLiteral(".new");
    // Any ".new" file left by an earlier run that was cut off is removed before this run writes
    // its zip.
    QFile::remove(building);
    cZip zip;
    zip.setZipFile(building);
    zip.setStoreFolderNames(false);
    zip.setRecurseSubDirs(false);
    zip.ClearFileSpecs();
    zip.AddFileSpec(copy);
    const ZipResult z = zip.Zip();
    if (!z.ok) {
        QFile::remove(building);
        r.error = z.error;
        return r;
    }
    // renameInto removes building itself on failure and leaves zipPath untouched, so an older
    // archive survives a failed rename.
    if (!renameInto(building, zipPath, nullptr)) {
        r.error = QStringLiteral("Cannot write ") + zipPath;
        return r;
    }
    r.ok = true;
    return r;
}

frmEmailDataFile::frmEmailDataFile()
{
    setObjectName(QStringLiteral("frmEmailDataFile"));
    setWindowTitle(QStringLiteral("Zip And Email Data File"));
    resize(Twips::toPixels(4800, 3600));
    auto *layout = new QVBoxLayout(this);
    cmdZipAndEmail = formkit::button(this, QStringLiteral("cmdZipAndEmail"), QStringLiteral("Zip And Email"));
    layout->addStretch();
    layout->addWidget(cmdZipAndEmail, 0, Qt::AlignCenter);
    layout->addStretch();
    connect(cmdZipAndEmail, &QPushButton::clicked, this, [this] { zipAndEmail(); });
}

void frmEmailDataFile::zipAndEmail()
{
    QString district, ward;
    try {
        // Only the first row of tbl_District is read. A missing row or a failed query ends here
        // with a critical box, before anything is zipped.
        QSqlQuery q = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District"));
        if (!q.next()) throw DbError("tbl_District has no row.");
        district = q.value(0).toString();
        ward = q.value(1).toString();
    } catch (const DbError &e) {
        Messages::show(this, QString::fromStdString(e.what()), kTitle, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    const QString recipient = supportMailAddress();
    // An empty setting stops here. The box gives the settings file's path so the collector knows
    // where to put the address.
    if (recipient.isEmpty()) {
        const QSettings where(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvantis"),
                              QStringLiteral("Orvantis"));
        Messages::show(this,
                       QStringLiteral("No support e-mail address is set. Put it as SupportAddress under [Mail] in ")
                           + where.fileName(),
                       kTitle, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // The file holds every taxpayer's name and address: it leaves the
    // machine only when the collector says so.
    if (Messages::show(this,
                       QStringLiteral("The data file holds your taxpayers' names, addresses and payments. "
                                      "Send it by e-mail to ")
                           + recipient + QStringLiteral("?"),
                       kTitle, MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;

    frmMessage::showMessage(QStringLiteral(" ***  Zipping  File  *** ***  Please Wait  ***"));
    const QString zipPath = dataFileZipPath();
    // The zip is made only after the collector said yes. r then carries either the zip's outcome
    // or the mail's, and each error is prefixed with the stage that failed.
    MailResult r = zipOpenDatabase(zipPath);
    if (r.ok) {
        frmMessage::showMessage(QStringLiteral(" ***  Emailing File  *** ***  Please Wait  ***"));
        const QString text = dataFileMailText(district, ward);
        // Subject and body are the same text. The attachment goes out under the fixed name shown
        // here.
        r = sendMail({recipient, text, text, {{zipPath, QStringLiteral("Vellmor.zip")}}});
        if (!r.ok) r.error = QStringLiteral("The data file was not E-Mailed. ") + r.error;
    } else {
        r.error = QStringLiteral("The data file could not be zipped. ") + r.error;
    }
    // Hidden on both paths before any box is shown, so the wait message never sits over an error.
    frmMessage::hideMessage();
    if (!r.ok) {
        Messages::show(this, r.error, kTitle, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    Messages::show(this, QStringLiteral("Ostervane County Tax Collector Data File has been E-Mailed"), kTitle);
    // The window closes only after success. On failure it stays open for another try.
    close();
}
