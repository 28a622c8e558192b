/*
 * Shows the verify window and runs the whole check from its button. A click opens a landscape
 * letter print job for the log, then runs the repairs and cross-checks through an observer. The
 * observer bumps the counter boxes, prints each repair's lines and shows each disagreement in a
 * message box. The log is then ended: it is printed, or kept as a file beside the database, or its
 * entries are shown. Column nulls are normalised next, other windows are closed, and the database
 * is compacted and reconnected. Success is reported only when the log survived and every later
 * step worked.
 */
#include "verifywindow.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include "clock.h"
#include "compact.h"
#include "db.h"
#include "formkit.h"
#include "messages.h"
#include "reconnect.h"
#include "reportoutput.h"
#include "twips.h"
#include "verifycolumns.h"

namespace {
const QString kVerifyTitle = QStringLiteral("Verify Data Integrity");
const QString kNotCompleted = QStringLiteral("Data Integrity Check DID NOT Complete Succesfully!");

// Coordinates are in twips; the position and the size are each converted to pixels.
void place(QWidget *w, double x, double y, double width, double height)
{
    w->setGeometry(QRect(Twips::pointToPixels(x, y), Twips::toPixels(width, height)));
}

// Counter boxes are read-only, right-aligned and 285 twips high, start at "0", and are widened by
// formkit::fitNumbers for the largest count.
QLineEdit *counterBox(QWidget *parent, const QString &name, double x, double y, double width)
{
    QLineEdit *box = formkit::lineEdit(parent, name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setText(QStringLiteral("0"));
    place(box, x, y, width, 285);
    formkit::fitNumbers(box, QLatin1String(formkit::kLargestCount));
    return box;
}

// Grows to the left as far as `leftmost` (twips) to show its whole text.
QLabel *rightLabel(QWidget *parent, const QString &text, double rightEdge, double y, double leftmost)
{
    // With rightEdge 1815 the label spans 360 to 1815 twips, so its right edge stays fixed while
    // growToText may widen it leftward.
    constexpr double width = 1455;
    QLabel *l = formkit::label(parent, text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(l, rightEdge - width, y, width, 285);
    formkit::growToText(l, Twips::toPixels(leftmost));
    return l;
}
} // namespace

// Counts in the boxes, the log on the letter printer, the disagreements in
// message boxes.
class VerifyWindowObserver : public VerifyObserver {
public:
    // Holds references to the window and the print surface, so both must outlive the observer; the
    // click handler keeps it on its own stack.
    VerifyWindowObserver(frmVerifyData &w, PrintSurface &log) : w_(w), log_(log) {}
    void advance(VerifyCounter c) override
    {
        // A counter with no box in the map is ignored.
        QLineEdit *box = w_.counters_.value(c);
        if (!box) return;
        // The count is kept only in the box's text, read back and incremented by one each time.
        box->setText(QString::number(box->text().toLongLong() + 1));
        box->repaint(); // the count moves while the run holds the window thread
    }
    void repaired(const VerifyLogEntry &e) override
    {
        // Each repair takes three lines plus a blank separator, and each line is recorded in
        // lines_ before it is printed.
        for (const QString &line : {e.line1, e.line2, e.line3, QString()}) {
            lines_ << line;
            // When the next line would pass the printable height, a new page is started and
            // writing resumes at its top.
            if (pastPageEnd(log_.currentY() + log_.textHeight(), log_.printableHeight(), 0)) {
                log_.newPage();
                log_.setCurrentY(0);
            }
            log_.setCurrentX(0);
            log_.writeLine(line);
        }
    }
    void mismatch(const QString &text, const QString &title, MsgIcon icon) override
    {
        Messages::show(&w_, text, title, MsgButtons::Ok, icon);
    }
    void taking(VerifyCounter c, const QString &name) override
    {
        // Only Tables goes to the table label; any other counter names a column.
        QLabel *label = c == VerifyCounter::Tables ? w_.lblTableName : w_.lblColumnName;
        label->setText(name);
        label->repaint();
    }

    // Every line sent to the log, to keep them should the printer refuse.
    const QStringList &lines() const { return lines_; }

private:
    frmVerifyData &w_;
    PrintSurface &log_;
    QStringList lines_;
};

frmVerifyData::frmVerifyData()
{
    setObjectName(QStringLiteral("frmVerifyData"));
    setWindowTitle(kVerifyTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    // This size is provisional; the width may grow once the per-capita boxes are placed.
    setFixedSize(Twips::toPixels(8600, 6330));

    QLabel *warning = formkit::label(
        this, QStringLiteral("lblWarning"),
        QStringLiteral("IT IS HIGHLY RECOMMENDED THAT YOU BACK UP YOUR DATABASE BEFORE RUNNING THIS UTILITY.  "
                       "To backup, Select \"BACKUP DATABASE\" from the \"UTILITIES\" menu."));
    QFont bold(QStringLiteral("MS Sans Serif"), 8);
    bold.setBold(true);
    warning->setFont(bold);
    warning->setWordWrap(true);
    place(warning, 360, 240, 4695, 855);
    cmdVerify = formkit::button(this, QStringLiteral("cmdVerify"), QStringLiteral("&Verify Data"));
    place(cmdVerify, 5400, 360, 1935, 495);

    place(formkit::label(this, QStringLiteral("Real Estate:")), 360, 1320, 1800, 285);
    place(formkit::label(this, QStringLiteral("Corrected:")), 3360, 1800, 1000, 285);

    // label and pcLabel are the row captions of the two halves, total and corrected are suffixes
    // for the box names, and a null corrected means the row has no corrected box.
    struct Row {
        const char *label, *pcLabel, *total, *corrected, *pcTotal, *pcCorrected;
        VerifyCounter counter, correctedCounter;
    };
    static const Row kRows[] = {
        {"Total Bills:", "Total Bills:", "Bills", nullptr, "Bills", nullptr, VerifyCounter::Bills, VerifyCounter::Bills},
        {"Adjustments:", "Adjustments:", "Adjustments", "AdjCorrected", "Adjustments", "AdjCorrected",
         VerifyCounter::Adjustments, VerifyCounter::AdjCorrected},
        {"Address Changes:", "Address Changes:", "Addresses", "AddrCorrected", "Addresses", "AddrCorrected",
         VerifyCounter::Addresses, VerifyCounter::AddrCorrected},
        {"Receipts:", "Receipts:", "Receipts", "RecCorrected", "Receipts", "RecCorrected", VerifyCounter::Receipts,
         VerifyCounter::RecCorrected},
        {"Receipts Cross Ref:", "Receipts Cross Ref:", "Receipts2", "RecCorrected2", "Receipts2", "RecCorrected2",
         VerifyCounter::Receipts2, VerifyCounter::Receipts2},
        {"Adjustments Cross Ref:", "Adjudtments Cross Ref:", "Adjustments2", "AdjCorrected2", "Adjustments2",
         "AdjCorrected2", VerifyCounter::Adjustments2, VerifyCounter::AdjCorrected2},
        {"Distributions:", "Distributions:", "Distributions", "DisbCorrected", "Distributions", "DisbCorrected",
         VerifyCounter::Distributions, VerifyCounter::Distributions},
    };
    double y = 1800;
    int countsRight = 0; // pixels: where the real-estate counts end
    for (const Row &r : kRows) {
        rightLabel(this, QString::fromLatin1(r.label), 1815, y, 0);
        // For example, the first row's box is named "txtREBills".
        counters_.insert(r.counter, counterBox(this, QStringLiteral("txtRE") + QLatin1String(r.total), 1920, y, 1215));
        QLineEdit *corrected = nullptr;
        if (r.corrected) corrected = counterBox(this, QStringLiteral("txtRE") + QLatin1String(r.corrected), 3360, y, 735);
        // The receipts and distributions cross-checks change nothing: their boxes stay at 0.
        if (corrected && r.correctedCounter != r.counter) counters_.insert(r.correctedCounter, corrected);
        // countsRight ends as the rightmost pixel of any real-estate corrected box; the Bills row
        // adds nothing.
        if (corrected) countsRight = std::max(countsRight, corrected->geometry().right());
        y += 360;
    }
    // The per-capita half moves right as far as the real-estate counts,
    // widened to show every count whole, need.
    const double shift = std::max(0, Twips::fromPixels(countsRight) + 105 - 4110);
    place(formkit::label(this, QStringLiteral("Per Capita:")), 4440 + shift, 1320, 1800, 285);
    place(formkit::label(this, QStringLiteral("Corrected:")), 7440 + shift, 1800, 1000, 285);
    y = 1800;
    int right = 0;
    for (const Row &r : kRows) {
        // No pass counts per-capita bills: the column keeps showing 0.
        rightLabel(this, QString::fromLatin1(r.pcLabel), 5895 + shift, y, 4110 + shift); // clear of the corrected boxes
        // right tracks the rightmost per-capita box so the window can be widened to hold it.
        right = std::max(right, counterBox(this, QStringLiteral("txtPC") + QLatin1String(r.pcTotal), 6000 + shift, y, 1215)
                                    ->geometry().right());
        if (r.pcCorrected)
            right = std::max(right, counterBox(this, QStringLiteral("txtPC") + QLatin1String(r.pcCorrected), 7440 + shift,
                                               y, 735)->geometry().right());
        y += 360;
    }
    // The window is widened to 425 twips past the last box but never narrowed.
    setFixedSize(std::max(width(), right + Twips::toPixels(425)), height());

    place(formkit::label(this, QStringLiteral("Data Tables:")), 4560, 4560, 1500, 285);
    lblTableName = formkit::label(this, QStringLiteral("lblTableName"), QString());
    lblTableName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblTableName, 3240, 5040, 1095, 285);
    lblColumnName = formkit::label(this, QStringLiteral("lblColumnName"), QString());
    lblColumnName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblColumnName, 3240, 5400, 1095, 285);
    // Only the normalisation's taking and advance calls drive these two boxes and the two name
    // labels.
    counters_.insert(VerifyCounter::Tables, counterBox(this, QStringLiteral("txtNullCount"), 4440, 5040, 1095));
    counters_.insert(VerifyCounter::Columns, counterBox(this, QStringLiteral("txtNullCount2"), 4440, 5400, 1095));

    connect(cmdVerify, &QPushButton::clicked, this, [this] { cmdVerify_Click(); });
}

void frmVerifyData::cmdVerify_Click()
{
    // The log's print job is opened first; with no surface the window closes and nothing is
    // checked.
    std::unique_ptr<PrintSurface> log = beginLetterJob(this, QPageLayout::Landscape);
    if (!log) {
        close();
        return;
    }
    // The log is printed in Courier New, 8 point, with the last argument true.
    setReportFont(*log, QStringLiteral("Courier New"), 8, true);
    // The button stays disabled for the rest of the run, and the window closes at the end of every
    // path.
    cmdVerify->setEnabled(false);
    VerifyWindowObserver observer(*this, *log);
    try {
        runRepairsAndCrossChecks(observer);
    } catch (const DbError &e) {
        // The repairs made so far stand: their log is printed.
        endLog(*log, observer.lines());
        Messages::show(this, QStringLiteral("The verification stopped: ") + QString::fromStdString(e.what()),
                       kVerifyTitle, MsgButtons::Ok, MsgIcon::Critical);
        close();
        return;
    }
    // The log is ended before the columns are touched, and whether it survived decides the final
    // verdict.
    const bool logKept = endLog(*log, observer.lines());
    normaliseAndCompact(observer, logKept);
    close();
}

QString verifyLogFileName(const QDateTime &at)
{
    // Names the log file from the time of the run, written as "yyyy-MM-dd hhmmss", so the name
    // holds no colon.
    return QStringLiteral("Verify Data Log %1.txt").arg(at.toString(QStringLiteral("yyyy-MM-dd hhmmss")));
}

namespace {
bool writeLogFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file and only commit puts it at path, so a failed write
    // leaves nothing there under that name.
    QSaveFile file(path);
    // Success needs the file opened, every byte written and the commit accepted.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    *error = file.errorString();
    file.cancelWriting();
    return false;
}

VerifyLogWriter &logWriter()
{
    // Empty until setVerifyLogWriter gives it a writer; created on first call.
    static VerifyLogWriter writer;
    return writer;
}

// The log written beside the database and read back whole; a file that is
// not the whole log is not left to be taken for it.
bool keepLogFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // An empty writer falls back to writeLogFile. The temporary bound to the const reference lives
    // as long as the reference.
    const VerifyLogWriter &write = logWriter() ? logWriter() : VerifyLogWriter(writeLogFile);
    if (!write(path, bytes, error)) {
        // Whatever the writer left at path is removed, so a partial file is never taken for the
        // log.
        QFile::remove(path);
        return false;
    }
    QFile back(path);
    // The file must read back byte for byte equal to what was meant; otherwise it is removed and
    // the error says why.
    if (back.open(QIODevice::ReadOnly) && back.readAll() == bytes) return true;
    *error = QStringLiteral("the file written there could not be read back whole");
    back.close();
    QFile::remove(path);
    return false;
}
} // namespace

// Every later run uses this writer; an empty one brings back the default.
void setVerifyLogWriter(VerifyLogWriter writer) { logWriter() = std::move(writer); }

// Returns whether the log survived, either printed or kept on disk. With no repairs there is
// nothing to keep, so it returns true.
bool frmVerifyData::endLog(PrintSurface &log, const QStringList &lines)
{
    if (lines.isEmpty()) {
        endReportJob(this, log);
        return true;
    }
    // The log is the only record of what to enter again: it is written
    // beside the database before the job ends, and kept there only should
    // the printer refuse it; failing that, its entries are shown.
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString database = DbConnection::filePath();
    // The path is empty when the database's file path is not known, and the preset error already
    // describes that case.
    const QString path =
        database.isEmpty() ? QString() : QFileInfo(database).absoluteDir().filePath(verifyLogFileName(Clock::now()));
    QString error = QStringLiteral("the database's folder is not known");
    const bool kept = !path.isEmpty() && keepLogFile(path, text.toUtf8(), &error);
    // Built up front for the case where no file was kept; trimmed drops the trailing newline.
    const QString shown = QStringLiteral("The verification log was not printed, and it could not be kept beside the "
                                         "database (%1). Write down its entries:\n\n")
                              .arg(error)
        + text.trimmed();
    // endReportJob is given either the kept file's path or the entries themselves.
    endReportJob(this, log,
                 kept ? QStringLiteral("The verification log was not printed. It is kept beside the database in ")
                            + QDir::toNativeSeparators(path) + QLatin1Char('.')
                      : shown);
    if (log.isWorking()) {
        // Once the job is working, the file copy is deleted and only the printout remains.
        if (kept) QFile::remove(path); // printed: no copy is kept
        return true;
    }
    return kept;
}

// Runs only after the repairs and the log are done; logKept carries the log's fate into the final
// verdict.
void frmVerifyData::normaliseAndCompact(VerifyObserver &observer, bool logKept)
{
    counters_.value(VerifyCounter::Tables)->setText(QStringLiteral("0"));
    counters_.value(VerifyCounter::Columns)->setText(QStringLiteral("0"));
    lblTableName->clear();
    lblColumnName->clear();
    // Repainted at once because the normalisation runs on the window's thread.
    repaint();
    QString error;
    // A failed normalisation ends here with the general failure message, before anything is
    // compacted.
    if (!normaliseColumns(observer, &error)) {
        Messages::show(this, kNotCompleted, kVerifyTitle, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // Other windows are closed first, before the file is compacted and the connection reopened.
    closeOtherWindows(this);
    const bool compacted = compactDatabase(&error);
    // The connection is opened again whatever became of the compaction.
    QString reopenError;
    const bool reopened = reconnectDatabase(&reopenError);
    // No success without the log of the repairs.
    if (compacted && reopened && logKept) {
        Messages::show(this, QStringLiteral("Data Integrity Check Completed Succesfully!"), kVerifyTitle,
                       MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    Messages::show(this, kNotCompleted, kVerifyTitle, MsgButtons::Ok, MsgIcon::Critical);
    // Each failed step gets its own message after the general one, so both can appear.
    if (!compacted)
        Messages::show(this, QStringLiteral("The database file was not compacted and is unchanged: ") + error,
                       kVerifyTitle, MsgButtons::Ok, MsgIcon::Critical);
    if (!reopened)
        Messages::show(this, QStringLiteral("The database could not be opened again: ") + reopenError, kVerifyTitle,
                       MsgButtons::Ok, MsgIcon::Critical);
}
