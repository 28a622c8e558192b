/*
 * One window class serves both the mail transfer and the desktop transfer of distribution files;
 * Kind, given at construction, chooses which. The constructor builds a frame for each body from
 * transferBodies and kFrames, reads the district, ward and tax year once, and fills each number
 * box with the body's highest distribution number. transfer makes three passes over the ticked
 * bodies: it checks every number, then rewrites each one and looks for its file, then hands each
 * file over. The success boxes appear and the window closes only when all three passes got
 * through. handOver mails or copies one body's file.
 */
#include "filetransferwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include "db.h"
#include "desktop.h"
#include "dbfiles.h"
#include "filetransfer.h"
#include "formkit.h"
#include "mail.h"
#include "messages.h"
#include "twips.h"

namespace {
const QString kNumberTitle = QStringLiteral("Enter Distribution Number");
// What a person may type in a number box.
constexpr int kNumberLength = 2;

struct FrameTexts {
    const char *frame, *caption, *tickCaption, *label;
};
// Kept in step with transferBodies: entry i must describe the same body as transferBodies()[i].
const FrameTexts kFrames[3] = {
    {"fraCounty", "County Distribution", "Transfer County Distribution", "lblCDisbNum"},
    {"fraTwp", "Township Distribution", "Transfer Township Distribution", "lblTDisbNum"},
    {"fraSchool", "School Distribution", "Transfer School Distribution", "lblSDisbNum"},
};
} // namespace

TransferDistributionWindow::TransferDistributionWindow(Kind kind) : kind_(kind)
{
    const bool mail = kind == Kind::EMail;
    setObjectName(mail ? QStringLiteral("frmRETransferDistributionEMail")
                       : QStringLiteral("frmRETransferDistributionDesktop"));
    setWindowTitle(mail ? QStringLiteral("Transfer Distribution File - EMail")
                        : QStringLiteral("Transfer Distribution File - Desktop"));
    resize(Twips::toPixels(4800, 5385));

    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        const TransferBody &b = transferBodies()[std::size_t(i)];
        QGroupBox *frame = formkit::boldFrame(this, QString::fromLatin1(kFrames[i].frame),
                                              QString::fromLatin1(kFrames[i].caption));
        auto *g = new QGridLayout(frame);
        ticks_[std::size_t(i)] = formkit::checkBox(frame, b.tick, QString::fromLatin1(kFrames[i].tickCaption));
        g->addWidget(ticks_[std::size_t(i)], 0, 0, 1, 2);
        auto *label = formkit::label(frame, QString::fromLatin1(kFrames[i].label), QStringLiteral("Distribution #:"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(label, 1, 0);
        numbers_[std::size_t(i)] = formkit::lineEdit(frame, b.numberBox, kNumberLength, QStringLiteral("Enter District"));
        numbers_[std::size_t(i)]->setFixedWidth(Twips::toPixels(375));
        g->addWidget(numbers_[std::size_t(i)], 1, 1, Qt::AlignLeft);
        layout->addWidget(frame);
    }
    cmdTransfer = formkit::button(this, QStringLiteral("cmdTransfer"),
                                  mail ? QStringLiteral("&Email File") : QStringLiteral("&Copy To Desktop"));
    cmdTransfer->setDefault(true);
    layout->addWidget(cmdTransfer, 0, Qt::AlignCenter);
    connect(cmdTransfer, &QPushButton::clicked, this, [this] { transfer(); });

    // With no tbl_District row, district_ and ward_ stay empty, and file names and subjects are
    // built without them.
    QSqlQuery d = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District"));
    if (d.next()) {
        district_ = d.value(0).toString();
        ward_ = d.value(1).toString();
    }
    // The tax year comes from the first Millfile row by district and ward. An empty result makes
    // each id start with the number itself.
    taxYear_ = scalar(QStringLiteral("SELECT TaxYear FROM Millfile ORDER BY District, Ward LIMIT 1")).toString();
    // Filled after the queries, so each box opens with its body's last distribution number, or
    // blank when there is none.
    for (int i = 0; i < 3; ++i)
        numbers_[std::size_t(i)]->setText(highestDistributionNumber(transferBodies()[std::size_t(i)].cts));
}

void TransferDistributionWindow::transfer()
{
    const auto &bodies = transferBodies();
    const bool mail = kind_ == Kind::EMail;
    // Every check of every ticked body comes before any file is looked for.
    for (int i = 0; i < 3; ++i) {
        if (!ticks_[std::size_t(i)]->isChecked()) continue;
        QLineEdit *box = numbers_[std::size_t(i)];
        const QString problem = transferNumberProblem(bodies[std::size_t(i)], box->text());
        if (problem.isEmpty()) continue;
        Messages::show(this, problem, kNumberTitle, MsgButtons::Ok, MsgIcon::Warning);
        // The bad text is cleared and the focus goes back to its box. No later body is checked and
        // nothing is sent.
        box->clear();
        box->setFocus();
        return;
    }
    std::array<QString, 3> paths, names;
    for (int i = 0; i < 3; ++i) {
        if (!ticks_[std::size_t(i)]->isChecked()) continue;
        QLineEdit *box = numbers_[std::size_t(i)];
        const TransferBody &b = bodies[std::size_t(i)];
        // The rewritten number is kept whole (a minus sign and two digits)
        // though it is longer than the box lets a person type.
        formkit::setBoxText(box, twoDigitNumber(box->text()));
        // The id is built from the rewritten text, so " 7" becomes "07" before it joins the year.
        names[std::size_t(i)] = distributionFileName(district_, b, transferDisbId(taxYear_, box->text()));
        paths[std::size_t(i)] = QDir(distributionFolder()).filePath(names[std::size_t(i)]);
        // A missing file stops the whole transfer before anything is mailed or copied, for every
        // body, including those earlier in the order.
        if (!QFile::exists(paths[std::size_t(i)])) {
            Messages::show(this, b.fileMissing + box->text() + QStringLiteral(" has not yet been created."),
                           kNumberTitle, MsgButtons::Ok, MsgIcon::Warning);
            box->clear();
            // Puts the box back to the two characters a person may type.
            box->setMaxLength(kNumberLength);
            box->setFocus();
            return;
        }
    }
    const QString title = mail ? QStringLiteral("Transfer Distribution By EMail")
                               : QStringLiteral("Transfer Distribution To Desktop");
    for (int i = 0; i < 3; ++i) {
        if (!ticks_[std::size_t(i)]->isChecked()) continue;
        // Bodies go out one at a time. A failure stops at that body, so bodies before it have
        // already been mailed or copied and later ones have not.
        const QString why = handOver(i, paths[std::size_t(i)], names[std::size_t(i)]);
        if (why.isEmpty()) continue;
        const QString text = mail ? QStringLiteral("Error Sending Email - Please make sure that you have already "
                                                   "created the distribution file and have entered the correct "
                                                   "distribution number.")
                                  : QStringLiteral("Error Copying File(s) To Desktop");
        // Two boxes appear: first the fixed text for the collector, then the words of the
        // transport or the file system.
        Messages::show(this, text, title);
        // What the transport or the file system said, for whoever mends it.
        Messages::show(this, why, title, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // One success box for each ticked body. With no body ticked, all passes do nothing and the
    // window simply closes.
    for (int i = 0; i < 3; ++i) {
        if (!ticks_[std::size_t(i)]->isChecked()) continue;
        Messages::show(this,
                       bodies[std::size_t(i)].subject + numbers_[std::size_t(i)]->text()
                           + (mail ? QStringLiteral(" has been E-Mailed")
                                   : QStringLiteral(" has been copied to your desktop.")),
                       title);
    }
    close();
}

QString TransferDistributionWindow::handOver(int body, const QString &path, const QString &fileName)
{
    if (kind_ == Kind::EMail) {
        const QString to = distributionMailAddress();
        // The address is read at every hand-over. An empty setting comes back as the failure text,
        // so it shows in the second error box.
        if (to.isEmpty()) return QStringLiteral("No distribution e-mail address is set (DistributionAddress under [Mail]).");
        const QString text =
            transferSubject(transferBodies()[std::size_t(body)], numbers_[std::size_t(body)]->text(), district_, ward_);
        const MailResult r = sendMail({to, text, text, {{path, fileName}}});
        return r.ok ? QString() : r.error;
    }
    const QString desktop = GetDesktopPath();
    if (desktop.isEmpty()) return QStringLiteral("The desktop folder is not known.");
    QString error;
    // An existing file of the name is replaced without a question.
    return replaceFile(path, desktop + QLatin1Char('/') + fileName, &error) ? QString() : error;
}
