/*
 * Builds the window shared by backup and restore: a frame with the current database's name and
 * folder, and a frame with the backup's file name, read-only folder and desktop option. Below them
 * are the run and cancel buttons, with run dispatched to the subclass. The helpers give subclasses
 * the wait message, the backup path and the two refusals they check before touching any file.
 */
#include "datafilewindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "db.h"
#include "messages.h"
#include "desktop.h"
#include "formkit.h"
#include "twips.h"

DataFileWindow::DataFileWindow(const Texts &t)
{
    setObjectName(t.name);
    setWindowTitle(t.caption);
    resize(Twips::toPixels(6625, 5800));
    // Where the open database lies, read once here; the labels, the default backup name and
    // databasePath() all come from it.
    location_ = locateDatabase(DbConnection::filePath());

    auto *top = new QVBoxLayout(this);
    QGroupBox *current = formkit::frame(this, QStringLiteral("fraCurrentDatabaseInfo"),
                                        QStringLiteral("Current Database Information"));
    auto *cg = new QGridLayout(current);
    QLabel *explain = formkit::label(current, t.messageName, t.message);
    explain->setAlignment(Qt::AlignCenter);
    explain->setWordWrap(true);
    cg->addWidget(explain, 0, 0, 1, 2);
    cg->addWidget(formkit::label(current, QStringLiteral("lblFileName"), QStringLiteral("File Name:")), 1, 0);
    lblFileName1 = formkit::label(current, QStringLiteral("lblFileName1"), location_.fileName);
    cg->addWidget(lblFileName1, 1, 1);
    cg->addWidget(formkit::label(current, QStringLiteral("lblLocation"), QStringLiteral("Location:")), 2, 0);
    lblLocation1 = formkit::label(current, QStringLiteral("lblLocation1"), location_.folder);
    cg->addWidget(lblLocation1, 2, 1);
    lblMessage = formkit::label(current, QStringLiteral("lblMessage"), QString());
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    lblMessage->setFrameShape(QFrame::Box);
    lblMessage->setFont(QFont(QStringLiteral("Arial Rounded MT Bold"), 16));
    lblMessage->hide();
    // lblMessage spans the same cells as the name and location rows, hidden until showWait()
    // covers them with the wait text.
    cg->addWidget(lblMessage, 1, 0, 2, 2);
    top->addWidget(current);

    QGroupBox *backup = formkit::frame(this, t.frameName, t.frameCaption);
    auto *bg = new QGridLayout(backup);
    bg->addWidget(formkit::label(backup, QStringLiteral("Label3"), QStringLiteral("File Name:")), 0, 0);
    txtFileName = formkit::lineEdit(backup, QStringLiteral("txtFileName"));
    // The default name is the database's base name with .bkp for its extension: a file tax.db
    // gives tax.bkp.
    txtFileName->setText(location_.baseName + QStringLiteral(".bkp"));
    bg->addWidget(txtFileName, 0, 1);
    bg->addWidget(formkit::label(backup, QStringLiteral("Label2"), QStringLiteral("Location:")), 1, 0);
    txtFileLocation = formkit::lineEdit(backup, QStringLiteral("txtFileLocation"));
    txtFileLocation->setText(location_.folder);
    txtFileLocation->setReadOnly(true);
    bg->addWidget(txtFileLocation, 1, 1);
    chkDesktop = formkit::checkBox(backup, QStringLiteral("chkDesktop"), t.desktop);
    bg->addWidget(chkDesktop, 2, 0, 1, 2);
    top->addWidget(backup);

    auto *buttons = new QHBoxLayout;
    cmdRun = formkit::button(this, t.runName, t.runCaption);
    cmdCancel = formkit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(cmdRun);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);

    connect(cmdRun, &QPushButton::clicked, this, [this] { run(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void DataFileWindow::showWait(const QString &text)
{
    lblMessage->setText(text);
    lblMessage->show();
    // repaint() draws the label at once, because the file work that follows keeps the event loop
    // from drawing it.
    lblMessage->repaint();
}

QString DataFileWindow::backupPath() const
{
    // The folder from locateDatabase already ends in a slash, so only the desktop path needs a
    // separator added.
    if (chkDesktop->isChecked()) return GetDesktopPath() + QLatin1Char('/') + txtFileName->text();
    return txtFileLocation->text() + txtFileName->text();
}

bool DataFileWindow::refusedFileName(const QString &title)
{
    const QString name = txtFileName->text();
    // Any slash, or a name that is only "." or "..", counts as a folder part. An empty name passes
    // here and is refused later, when createPart finds it names a folder.
    if (!name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String("..")) return false;
    Messages::show(this,
                   QStringLiteral("The backup file name \"%1\" holds a folder. Type the file's name only: the backup "
                                  "lies in the folder shown.")
                       .arg(name),
                   title, MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

bool DataFileWindow::refusedWhileHeld(const QString &title, const QString &failedText)
{
    // Waits for the other program as long as the program's own statements do.
    const int wait = DbConnection::isOpen() ? scalar(QStringLiteral("PRAGMA busy_timeout")).toInt() : 0;
    if (!heldByAnotherConnection(databasePath(), wait)) return false;
    Messages::show(this, failedText + heldFileText(databasePath()), title, MsgButtons::Ok, MsgIcon::Critical);
    return true;
}
