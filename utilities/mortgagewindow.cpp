/*
 * Runs a mortgage company's payment import as soon as the window is shown: it asks for the file,
 * splits it with readMortgageFile and hands each line to importMortgageLine. Lines that are not
 * posted are printed on a landscape exception report, whose heading is written just before the
 * first listed line; the print job is abandoned when nothing was listed. While the loop runs, the
 * boxes show the current line and the last bill found, redrawn at most every kProgressMs. A bill
 * with an incomplete adjustment or address gets the integrity message and the remaining lines go
 * on; every path ends by closing the window.
 */
#include "mortgagewindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include "billrow.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "messages.h"
#include "mortgageimport.h"
#include "payment_engine.h"
#include "reportoutput.h"
#include "twips.h"

namespace {
const QString kTitle = QStringLiteral("Update From Mortgage Company");
const QString kDoneTitle = QStringLiteral("Update From Mortgage Companies");
// Passed to pastPageEnd with the page height, so a new page starts before a line would reach this
// strip.
constexpr double kBottomMargin = 720; // twips left free at the foot of a page
constexpr qint64 kProgressMs = 250;    // the line and bill on screen change at most this often

// A box's object name and its label's caption; an empty caption leaves a continuation box (a
// second address or description line) with no visible text.
struct BoxField {
    const char *name, *label;
};
// Laid out in this order by boxFrame, ten to a column pair: the first ten property boxes fill
// columns 0-1 and the other nine fill columns 2-3.
const BoxField kProperty[] = {
    {"txtControl", "Control #:"}, {"txtName", "Name:"},        {"txtAddr1", "Address:"},   {"txtAddr2", ""},
    {"txtCity", "City:"},         {"cboState", "State:"},      {"txtZipCode", "Zip:"},     {"txtZipCode2", ""},
    {"txtMap", "Map #:"},         {"txtDesc1", "Description:"}, {"txtDesc2", ""},          {"txtDesc3", ""},
    {"txtDeedBook", "Deed Book:"}, {"txtDeedPage", "Deed Page:"}, {"cboLandUse", "Land Use:"}, {"txtAcreage", "Acreage:"},
    {"txtAssLand", "Land:"},      {"txtAssImpr", "Improvements:"}, {"txtAssTotal", "Total:"},
};
const BoxField kAmounts[] = {
    {"txtCounty", "County:"},       {"txtC1Face", "Library:"},     {"txtTwp", "Twp/Boro:"},
    {"txtSpecFace1", "Special 1:"}, {"txtSpecFace2", "Special 2:"}, {"txtSpecFace3", "Special 3:"},
    {"txtCTotal", "Tot County:"},   {"txtTTotal", "Tot Twp:"},     {"txtTotal", "Grand Total:"},
};
const BoxField kPayment[] = {{"txtPayor", "Payor:"}, {"txtChecknum", "Check #/ Cash:"}, {"txtAmount", "Amount:"}};

// Each field gets a row of i % 10 and a label column of (i / 10) * 2, with its box in the next
// column; for example, i = 12 lands in row 2, label in column 2 and box in column 3. Every box is
// disabled, because the window only displays what the import reads.
QGroupBox *boxFrame(QWidget *parent, const char *name, const QString &caption, const BoxField *fields, int count)
{
    QGroupBox *frame = formkit::frame(parent, QString::fromLatin1(name), caption);
    auto *g = new QGridLayout(frame);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromLatin1(fields[i].name);
        // Each box's label is named after it (txtC1Face -> lblC1Face), for the captions set at load.
        g->addWidget(formkit::label(frame, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(fields[i].label)),
                     i % 10, (i / 10) * 2);
        QLineEdit *e = formkit::lineEdit(frame, name);
        e->setEnabled(false);
        // Only the acreage and assessment boxes are sized here; the amount boxes are fitted in the
        // constructor, after every frame exists.
        if (name == QLatin1String("txtAcreage")) formkit::fitNumbers(e, QLatin1String(formkit::kLargestAcreage));
        else if (name.startsWith(QLatin1String("txtAss"))) formkit::fitNumbers(e, QLatin1String(formkit::kLargestWhole));
        g->addWidget(e, i % 10, (i / 10) * 2 + 1);
    }
    return frame;
}
} // namespace

// Builds the heading row (date received, bill, adjustment), the property frame and the amounts and
// payment frames side by side, then sizes the amount boxes and sets the tax captions. The date
// shown is read here, separately from the receipt date the import reads when it starts.
frmREMortgageCompanies::frmREMortgageCompanies()
{
    setObjectName(QStringLiteral("frmREMortgageCompanies"));
    setWindowTitle(QStringLiteral("Diskette Update From Mortgage Companies"));
    resize(Twips::toPixels(9765, 8355));
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(formkit::label(this, QStringLiteral("Date Received:")));
    QLineEdit *date = formkit::lineEdit(this, QStringLiteral("txtDate"));
    date->setEnabled(false);
    date->setText(toScreenDate(Clock::today()));
    head->addWidget(date);
    head->addWidget(formkit::label(this, QStringLiteral("Bill #:")));
    head->addWidget(formkit::lineEdit(this, QStringLiteral("txtBillNo"), 5));
    head->addWidget(formkit::label(this, QStringLiteral("Adj #:")));
    QLineEdit *adj = formkit::lineEdit(this, QStringLiteral("txtAdjNo"));
    adj->setEnabled(false);
    head->addWidget(adj);
    top->addLayout(head);
    top->addWidget(boxFrame(this, "fraAddress", QStringLiteral("Property Description"), kProperty,
                            int(std::size(kProperty))));
    auto *lower = new QHBoxLayout;
    lower->addWidget(boxFrame(this, "fraAmounts", QString(), kAmounts, int(std::size(kAmounts))));
    lower->addWidget(boxFrame(this, "fraPaymentInfo", QStringLiteral("Payment &Information"), kPayment,
                              int(std::size(kPayment))));
    top->addLayout(lower);
    // This has to follow the boxFrame calls, because box() finds each box by name among the
    // children already created.
    for (const BoxField &f : kAmounts) formkit::fitAmounts(box(QString::fromLatin1(f.name)));
    formkit::fitAmounts(box(QStringLiteral("txtAmount")));
    showTaxLabels();
}

// If the settings cannot be read, the captions stay as built; importPayments loads them again and
// reports the error.
void frmREMortgageCompanies::showTaxLabels()
{
    payment::PaymentSettings s;
    try {
        s = payment::loadPaymentSettings();
    } catch (const DbError &) {
        return; // the import reports it
    }
    // The label is found by its box's name (txtSpecFace2 gives lblSpecFace2); its caption changes
    // only when the box is shown and a caption is given, and the label and box are hidden
    // together.
    const auto show = [this](const QString &box, bool on, const QString &caption) {
        auto *label = findChild<QLabel *>(QStringLiteral("lbl") + box.mid(3));
        if (on && !caption.isEmpty()) label->setText(caption);
        label->setVisible(on);
        this->box(box)->setVisible(on);
    };
    show(QStringLiteral("txtC1Face"), !s.countySpecialName.isEmpty(), s.countySpecialName + ':');
    // A trimmed "T" selects Township and "B" selects Borough; any other value, blank included,
    // selects City.
    const QString bt = s.btFlag.trimmed();
    findChild<QLabel *>(QStringLiteral("lblTwp"))
        ->setText(bt == QLatin1String("T") ? QStringLiteral("Township:")
                  : bt == QLatin1String("B") ? QStringLiteral("Borough:")
                                             : QStringLiteral("City:"));
    // With two special tax names, for example, Special 1 and 2 are shown with those names plus a
    // colon and Special 3 is hidden.
    for (int n = 0; n < 3; ++n)
        show(QStringLiteral("txtSpecFace%1").arg(n + 1), n < s.specialTaxNames.size(),
             s.specialTaxNames.value(n) + ':');
}

// Returns null when no child has that name, so callers must use names created in the constructor.
QLineEdit *frmREMortgageCompanies::box(const QString &name) const { return findChild<QLineEdit *>(name); }

void frmREMortgageCompanies::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // started_ keeps a later show event, such as a restore after minimizing, from starting a
    // second import.
    if (started_) return;
    started_ = true;
    // The import runs once the window is on screen.
    QTimer::singleShot(0, this, [this] { importPayments(); });
}

// Shows the fields as the file gave them, with their padding; an unreadable line has empty fields
// and so clears these boxes. txtControl is also written by showBill, so the later call decides
// what it shows.
void frmREMortgageCompanies::showLine(const MortgageLine &line)
{
    box(QStringLiteral("txtBillNo"))->setText(line.billNo);
    box(QStringLiteral("txtChecknum"))->setText(line.checkNum);
    box(QStringLiteral("txtPayor"))->setText(line.payor);
    box(QStringLiteral("txtControl"))->setText(line.control);
    box(QStringLiteral("txtAmount"))->setText(formatNumber(line.amount, QStringLiteral("$###,###,###.00")));
    formkit::showStarts(this);
}

// When the bill is not found, the boxes keep whatever they showed before.
void frmREMortgageCompanies::showBill(const QString &billNo, QChar period)
{
    const BillLookupResult found = CurrentBillRow(billNo);
    if (found.found()) showBill(found.row, period);
}

// The assessment total is worked out from the land and improvement values rather than from the
// text shown in those two boxes; the adjustment number appears only when it is positive.
void frmREMortgageCompanies::showBill(const BillRow &b, QChar period)
{
    box(QStringLiteral("txtControl"))->setText(b.text(QStringLiteral("Control")));
    for (const char *column : {"Name", "Addr1", "Addr2", "City", "ZipCode", "ZipCode2", "Map", "Desc1", "Desc2",
                               "Desc3", "DeedBook", "DeedPage", "Acreage"})
        box(QStringLiteral("txt") + QLatin1String(column))->setText(b.text(QLatin1String(column)).trimmed());
    box(QStringLiteral("cboState"))->setText(b.text(QStringLiteral("State")).trimmed());
    box(QStringLiteral("cboLandUse"))->setText(b.text(QStringLiteral("LandUse")).trimmed());
    const qint64 land = b.value(QStringLiteral("AssLand")).toLongLong();
    const qint64 impr = b.value(QStringLiteral("AssImpr")).toLongLong();
    box(QStringLiteral("txtAssLand"))->setText(b.text(QStringLiteral("AssLand")));
    box(QStringLiteral("txtAssImpr"))->setText(b.text(QStringLiteral("AssImpr")));
    box(QStringLiteral("txtAssTotal"))->setText(QString::number(land + impr));
    box(QStringLiteral("txtAdjNo"))->setText(b.adjNo > 0 ? QString::number(b.adjNo) : QString());

    // The period picks the column prefix: with 'P', due("Twp") reads PTwp; with 'D', it reads
    // DTwp; and with 'F' or anything else it reads the plain face column Twp.
    const QString prefix = period == QLatin1Char('D') ? QStringLiteral("D")
                           : period == QLatin1Char('P') ? QStringLiteral("P")
                                                        : QString();
    const auto due = [&](const char *face) { return Money::fromDb(b.value(prefix + QLatin1String(face))); };
    const Money county = due("County"), c1 = due("C1Face"), twp = due("Twp");
    const Money s1 = due("S1Face"), s2 = due("S2Face"), s3 = due("S3Face");
    const auto put = [this](const QString &name, Money m) {
        box(name)->setText(formatNumber(m, QStringLiteral("$###,###,###.00")));
    };
    put(QStringLiteral("txtCounty"), county);
    put(QStringLiteral("txtC1Face"), c1);
    put(QStringLiteral("txtTwp"), twp);
    put(QStringLiteral("txtSpecFace1"), s1);
    put(QStringLiteral("txtSpecFace2"), s2);
    put(QStringLiteral("txtSpecFace3"), s3);
    // The county total is county plus library, the municipal total is the municipal tax plus the
    // three specials, and the grand total is the sum of both.
    put(QStringLiteral("txtCTotal"), county + c1);
    put(QStringLiteral("txtTTotal"), twp + s1 + s2 + s3);
    put(QStringLiteral("txtTotal"), county + c1 + twp + s1 + s2 + s3);
    formkit::showStarts(this);
}

void frmREMortgageCompanies::importPayments()
{
    // The integrity message can let the window be closed and deleted, so self is checked after it
    // before any member is touched.
    QPointer<frmREMortgageCompanies> self(this);
    if (Messages::show(this,
                       QStringLiteral("Enter the diskette from the mortgage company. Make sure the disk is not "
                                      "write-protected. (If you look at the back of the diskette, the lever in the "
                                      "upper left hand corner should be down so that the hole is closed.)"),
                       kTitle, MsgButtons::OkCancel)
        != MsgResult::Ok) {
        Messages::show(this, QStringLiteral("UPDATE ABORTED!"), kTitle, MsgButtons::Ok, MsgIcon::Information);
        close();
        return;
    }
    // The print job is opened before the file is chosen, so every exit after this point aborts it.
    std::unique_ptr<PrintSurface> job = beginLetterJob(this, QPageLayout::Landscape);
    if (!job) {
        close();
        return;
    }
    // The file the collector names stands in for the diskette.
    const QString path = Messages::chooseFile(this, FileChoice::Open, kDoneTitle, QString(),
                                              QStringLiteral("Text files (*.txt);;All files (*)"));
    QFile file(path);
    // An empty path means the choice was cancelled and gets the aborted message; a path that will
    // not open gets the read error.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        job->abort();
        if (path.isEmpty())
            Messages::show(this, QStringLiteral("UPDATE ABORTED!"), kTitle, MsgButtons::Ok, MsgIcon::Information);
        else
            Messages::show(this, QStringLiteral("Disk File From Mortgage Company Cannot Be Read"), kDoneTitle,
                           MsgButtons::Ok, MsgIcon::Warning);
        close();
        return;
    }
    // The whole file is read and split before anything is posted, and it is closed at once.
    const QList<MortgageLine> lines = readMortgageFile(file.readAll());
    file.close();

    PrintSurface &s = *job;
    setReportFont(s, QStringLiteral("Courier New"), 9, true);
    // Because the heading is held back until the first listed line, a run with nothing to list
    // prints nothing.
    bool headingPending = true;
    const auto list = [&](const QString &text) {
        if (headingPending) {
            s.writeLine(mortgageExceptionHeading());
            headingPending = false;
        }
        // A line wider than the page (an unreadable line as it came) goes on
        // over further lines, indented, so its number and reason stay first.
        const QString indent(6, QLatin1Char(' '));
        QStringList parts;
        QString rest = text;
        while (!rest.isEmpty()) {
            const QString lead = parts.isEmpty() ? QString() : indent;
            // fitText gives the longest leading part of rest that fits the width left after the
            // indent; when not even one character fits, one is taken anyway so the loop always
            // moves forward.
            QString piece = fitText(s, rest, s.printableWidth() - s.textWidth(lead), s.font().size).text;
            if (piece.isEmpty()) piece = rest.left(1);
            parts << lead + piece;
            rest = rest.mid(piece.size());
        }
        // Empty text still prints one blank line.
        if (parts.isEmpty()) parts << QString();
        for (const QString &part : parts) {
            if (pastPageEnd(s.currentY() + s.textHeight(), s.pageHeight(), kBottomMargin)) s.newPage();
            s.writeLine(part);
        }
    };

    // The settings are loaded once for the whole run; if that fails, the run stops before any line
    // is posted.
    payment::PaymentSettings settings;
    try {
        settings = payment::loadPaymentSettings();
    } catch (const DbError &e) {
        job->abort();
        Messages::show(this, QString::fromStdString(e.what()), kDoneTitle, MsgButtons::Ok, MsgIcon::Critical);
        close();
        return;
    }
    // One received date serves every line of the file.
    const QDate received = Clock::today();
    // The line and the bill on screen follow the import a few times a second
    // rather than at every line, whose painting would take longer than its
    // posting; the last line and the last bill found are always shown.
    QElapsedTimer shown;
    std::optional<BillRow> lastBill;
    QChar lastPeriod;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const MortgageLine &line = lines[i];
        MortgageResult r;
        try {
            // A database error on one line becomes that line's error, so the line is listed and
            // the loop moves on.
            r = importMortgageLine(line, settings, received);
        } catch (const DbError &e) {
            r.error = QString::fromStdString(e.what());
        }
        const bool stop =
            r.outcome == MortgageOutcome::IncompleteAdjustment || r.outcome == MortgageOutcome::IncompleteAddress;
        const bool billOfLine = r.bill.has_value();
        if (billOfLine) {
            // The bill as the import read it: a payment changes none of what is shown.
            lastBill = std::move(r.bill);
            // A line that found its bill but was not posted shows the face amounts ('F'); a posted
            // line shows the period it was posted in.
            lastPeriod = r.outcome == MortgageOutcome::Posted ? r.period : QLatin1Char('F');
        }
        // The screen is redrawn on an integrity stop, on the last line, on the first line (the
        // timer is not yet started) and then whenever kProgressMs has passed; 1,000 lines posted
        // in two seconds redraw about eight times, plus the last.
        if (stop || i + 1 == lines.size() || !shown.isValid() || shown.elapsed() >= kProgressMs) {
            // As if every line had been shown: the line over the last bill
            // found, and the line's own bill over the line.
            if (lastBill && !billOfLine) showBill(*lastBill, lastPeriod);
            showLine(line);
            if (billOfLine) showBill(*lastBill, lastPeriod);
            // repaint draws now, because this loop keeps the event loop from painting.
            repaint();
            shown.restart();
        }
        if (r.outcome == MortgageOutcome::Posted) continue;
        if (stop) {
            // The bill needs the verification; the other lines still go on.
            showIntegrityStop(this, r.outcome == MortgageOutcome::IncompleteAdjustment
                                        ? BillLookup::IncompleteAdjustment
                                        : BillLookup::IncompleteAddress);
            // When the window was closed during the message, the run ends here, without listing
            // the line or finishing the report.
            if (!self) return;
        }
        list(mortgageExceptionLine(line));
        // The engine's or database's reason prints under the line, indented six spaces.
        if (!r.error.isEmpty()) list(QStringLiteral("      ") + r.error);
    }
    if (headingPending) {
        job->abort(); // nothing listed, nothing printed
    } else {
        endReportJob(this, s);
    }
    // Reported the same way whether or not anything was listed.
    Messages::show(this, QStringLiteral("Update Complete"), kDoneTitle);
    close();
}
