/*
 * Writes the unpaid bills that still owe something to a spreadsheet file, one row per bill, with
 * tax columns chosen by a WorkbookOption. owedAmounts works out what a bill owes from its pay
 * flags, getsRow decides whether it earns a row, and billCells turns it into typed cells in the
 * order of headings. createReturnsWorkbook reads the bills on the calling thread and passes rows
 * to RowPipe, whose own thread writes them in order through SheetWriter. The file is built under a
 * hidden partial name and renamed into place only once it is complete.
 */
#include "returnsworkbook_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include "db.h"

namespace returns {

namespace {

// AllTaxes takes all three column groups, CountyMunicipal takes two, and the other options take
// one each. headings, billCells and getsRow all decide through these helpers, which keeps the
// column groups and the cells in step.
bool hasCounty(WorkbookOption o)
{
    return o == WorkbookOption::AllTaxes || o == WorkbookOption::CountyMunicipal || o == WorkbookOption::County;
}
bool hasMunicipal(WorkbookOption o)
{
    return o == WorkbookOption::AllTaxes || o == WorkbookOption::CountyMunicipal || o == WorkbookOption::Municipal;
}
bool hasSchool(WorkbookOption o) { return o == WorkbookOption::AllTaxes || o == WorkbookOption::School; }

Cell text(const QString &t) { return {Cell::Kind::Text, t, 0, {}}; }
Cell whole(qint64 v) { return {Cell::Kind::Whole, {}, v, {}}; }
Cell amount(Money m) { return {Cell::Kind::Amount, {}, 0, m}; }

} // namespace

QString optionPrefix(WorkbookOption option)
{
    switch (option) {
    case WorkbookOption::AllTaxes: return QStringLiteral("RETURNS-ALL-");
    case WorkbookOption::CountyMunicipal: return QStringLiteral("RETURNS-CMS-");
    case WorkbookOption::County: return QStringLiteral("RETURNS-COUNTY-");
    case WorkbookOption::Municipal: return QStringLiteral("RETURNS-MUNI-");
    case WorkbookOption::School: return QStringLiteral("RETURNS-SCHOOL-");
    }
    return {};
}

// Example: Municipal with district "07" gives a name starting "RETURNS-MUNI-07-", followed by the
// tax year and ".xls".
QString workbookFileName(WorkbookOption option, const QString &district, const QString &taxYear)
{
    return optionPrefix(option) + district + QLatin1Char('-') + taxYear + QStringLiteral(".xls");
}

namespace {
// The open installments' face and late amounts, each by its number; the first
// installment's late amount falls back on the second's when it holds none.
struct OpenInstallments {
    std::array<Money, 3> face{}, late{};
    Money faceTotal, lateTotal;
};
// Example: installments 1 and 3 open, payments 40.00 and 30.00, penalties 0, 2.00 and 3.00. The
// first installment's late amount falls back to 2.00, so the totals are 70.00 face and 5.00 late.
OpenInstallments openInstallments(const ReturnBill &bill)
{
    const BillAmounts &a = *bill.amounts;
    OpenInstallments o;
    for (int i = 0; i < 3; ++i) {
        if (!ReturnBill::isBlank(bill.payFlag[i])) continue;
        Money late = a.penPayment[i];
        if (i == 0 && late.isZero() && !a.payment[0].isZero()) late = a.penPayment[1];
        o.face[i] = a.payment[i];
        o.late[i] = late;
        o.faceTotal += a.payment[i];
        o.lateTotal += late;
    }
    return o;
}
} // namespace

// A body's fields are filled only when it is owed, so a zero or negative face leaves that body's
// columns at zero.
ReturnAmounts owedAmounts(const ReturnBill &bill)
{
    ReturnAmounts r;
    const BillAmounts &a = *bill.amounts;
    if (ReturnBill::isBlank(bill.cPayFlag) && a.countyFace() > Money()) {
        r.county = a.county, r.pCounty = a.pCounty, r.library = a.library, r.pLibrary = a.pLibrary;
        r.c1Face = a.c1Face, r.pC1Face = a.pC1Face;
    }
    // Installments belong to the body whose flag is 'I': the municipality's
    // in the main edition, the school's in the school edition.
    if (ReturnBill::isBlank(bill.tPayFlag) && a.municipalFace() > Money()) {
        r.twp = a.twp, r.pTwp = a.pTwp, r.s1Face = a.s1Face, r.pS1Face = a.pS1Face;
        r.s2Face = a.s2Face, r.pS2Face = a.pS2Face, r.s3Face = a.s3Face, r.pS3Face = a.pS3Face;
    } else if (bill.tPayFlag == QLatin1String("I") && a.municipalFace() > Money() && a.installmentFace() > Money()) {
        // The open installments stand for the municipal tax, its special taxes
        // included; each keeps its own columns, as the school's do.
        const OpenInstallments o = openInstallments(bill);
        // On an installment municipal bill, twp and pTwp carry the open installments' totals, and
        // s1Face to s3Face stay zero.
        r.payment = o.face;
        r.penPayment = o.late;
        r.twp = o.faceTotal;
        r.pTwp = o.lateTotal;
    }
    // Both installment branches take the same open installments from the same bill, so payment and
    // penPayment come out alike whichever branch sets them.
    if (bill.sPayFlag == QLatin1String("I")) {
        // The open installments stand for the school tax, its special tax included.
        if (a.schoolFace() > Money() && a.installmentFace() > Money()) {
            const OpenInstallments o = openInstallments(bill);
            r.payment = o.face;
            r.penPayment = o.late;
            r.school = o.faceTotal;
            r.pSchool = o.lateTotal;
        }
    } else if (ReturnBill::isBlank(bill.sPayFlag) && a.schoolFace() > Money()) {
        r.school = a.school, r.pSchool = a.pSchool, r.sch1Face = a.sch1Face, r.pSch1Face = a.pSch1Face;
    }
    return r;
}

// Only faces count, never penalties. Under County, a bill owing only municipal tax gets no row.
bool getsRow(WorkbookOption option, const ReturnAmounts &a)
{
    Money sum;
    if (hasCounty(option)) sum += a.county + a.library + a.c1Face;
    if (hasMunicipal(option)) sum += a.twp + a.s1Face + a.s2Face + a.s3Face;
    if (hasSchool(option)) sum += a.school + a.sch1Face;
    return sum > Money();
}

// These are spreadsheet number-format codes, matching the three formats SheetWriter creates in the
// order writeRow indexes them.
QString Cell::format() const
{
    switch (kind) {
    case Kind::Text: return QStringLiteral("@");
    case Kind::Whole: return QStringLiteral("0");
    case Kind::Amount: return QStringLiteral("$0.00");
    }
    return {};
}

// There are always 16 bill columns, plus 4 county, 8 municipal and 11 school columns as the option
// includes them, so AllTaxes gives 39.
QStringList headings(WorkbookOption option)
{
    QStringList h = {"District",  "Ward",      "Control #",      "Bill #",        "Map #",         "Name",
                     "Address 1", "Address 2", "City",           "State",         "Zip Code",      "Zip + 4",
                     "Description #1", "Assessed Land", "Assessed Bldg", "Assessed Total"};
    if (hasCounty(option))
        h << "County Face" << "County Penalty" << "County Special Face" << "County Special Penalty";
    if (hasMunicipal(option))
        h << "Twp/Boro/City Face" << "Twp/Boro/City Penalty" << "Special 1 Face" << "Special 1 Penalty"
          << "Special 2 Face" << "Special 2 Penalty" << "Special 3 Face" << "Special 3 Penalty";
    if (hasSchool(option))
        h << "School Face" << "School Penalty" << "School Special Face" << "School Special Penalty"
          << "Face Payment 1" << "Penalty Payment 1" << "Face Payment 2" << "Penalty Payment 2"
          << "Face Payment 3" << "Penalty Payment 3" << "Homestead/Farmstead Accepted";
    return h;
}

// Needs bill.owner and bill.amounts; createReturnsWorkbook stops before reaching a bill that lacks
// either. Each group adds exactly as many cells as headings names for it.
std::vector<Cell> billCells(WorkbookOption option, const ReturnBill &bill, const ReturnAmounts &a)
{
    const OwnerAddress &o = *bill.owner;
    const BillAmounts &v = *bill.amounts;
    std::vector<Cell> c = {text(bill.district), text(bill.ward), text(bill.control), text(bill.billNo),
                           text(bill.map3 + QLatin1Char('-') + bill.map4 + QLatin1Char('-') + bill.map5),
                           text(o.name), text(o.addr1), text(o.addr2), text(o.city), text(o.state),
                           text(o.zipCode), text(o.zipCode2), text(bill.desc1),
                           whole(v.land), whole(v.impr), whole(v.total)};
    if (hasCounty(option))
        for (Money m : {a.county, a.pCounty, a.c1Face, a.pC1Face}) c.push_back(amount(m));
    if (hasMunicipal(option))
        for (Money m : {a.twp, a.pTwp, a.s1Face, a.pS1Face, a.s2Face, a.pS2Face, a.s3Face, a.pS3Face})
            c.push_back(amount(m));
    if (hasSchool(option)) {
        for (Money m : {a.school, a.pSchool, a.sch1Face, a.pSch1Face, a.payment[0], a.penPayment[0], a.payment[1],
                        a.penPayment[1], a.payment[2], a.penPayment[2]})
            c.push_back(amount(m));
        c.push_back(text(bill.hfFlag));
    }
    return c;
}

namespace {

// The characters of a whole number, its sign included.
int digits(qint64 v)
{
    // Example: -123 starts at 2 for the sign, and the loop adds one each for 123 and 12, giving 4,
    // the length of "-123".
    int n = v < 0 ? 2 : 1;
    for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++n;
    return n;
}

// The sheet being written: every cell is formatted as it is written, and each
// column's width follows its widest text.
class SheetWriter {
public:
    // If the workbook cannot be made, sheet_ stays null and isOpen reports it. In constant-memory
    // mode, rows must be written in ascending order.
    explicit SheetWriter(const QString &path)
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE; // rows go straight to disk in order
        path_ = QFile::encodeName(path);
        book_ = workbook_new_opt(path_.constData(), &options);
        if (!book_) return;
        sheet_ = workbook_add_worksheet(book_, nullptr);
        for (const char *code : {"@", "0", "$0.00"}) {
            lxw_format *f = workbook_add_format(book_);
            format_set_num_format(f, code);
            formats_.push_back(f);
        }
    }
    ~SheetWriter() { discard(); }
    // Drops what was written: no partial file is left.
    void discard()
    {
        if (!book_) return;
        workbook_close(book_);
        book_ = nullptr;
        QFile::remove(QFile::decodeName(path_));
    }
    bool isOpen() const { return sheet_ != nullptr; }
    QString error() const { return error_; }

    // Widths count shown characters: the text's length, a whole number's digits, or an amount's
    // whole digits plus four. Writing stops at the first cell the library rejects, and its message
    // is kept for error().
    bool writeRow(int row, const std::vector<Cell> &cells)
    {
        for (size_t col = 0; col < cells.size(); ++col) {
            const Cell &c = cells[col];
            lxw_error e = LXW_NO_ERROR;
            int shown = 0; // characters the cell shows
            switch (c.kind) {
            case Cell::Kind::Text: {
                const QByteArray utf8 = c.text.toUtf8();
                e = worksheet_write_string(sheet_, row, col, utf8.constData(), formats_[0]);
                shown = static_cast<int>(c.text.size());
                break;
            }
            case Cell::Kind::Whole:
                e = worksheet_write_number(sheet_, row, col, static_cast<double>(c.whole), formats_[1]);
                shown = digits(c.whole);
                break;
            case Cell::Kind::Amount: {
                // The cell holds a number; its cents are exact in a double.
                const Money cents = c.amount.roundedToCents();
                e = worksheet_write_number(sheet_, row, col, static_cast<double>(cents.raw()) / 10000.0,
                                           formats_[2]);
                // Example: 123.45 is raw 1234500, and 1234500 / 10000 is 123, whose three digits
                // plus four give 7, the length of "$123.45".
                shown = digits(cents.raw() / 10000) + 4; // "$", the point and two decimals
                break;
            }
            }
            if (e != LXW_NO_ERROR) {
                error_ = QString::fromUtf8(lxw_strerror(e));
                return false;
            }
            if (col >= widths_.size()) widths_.resize(col + 1, 0);
            widths_[col] = std::max(widths_[col], shown);
        }
        return true;
    }

    // Sets the widths and writes the file.
    bool close()
    {
        // Example: a column whose widest text is 7 characters gets width 9. Widths are capped at
        // 250 before the 2 is added.
        for (size_t col = 0; col < widths_.size(); ++col)
            worksheet_set_column(sheet_, col, col, std::min(widths_[col], 250) + 2.0, nullptr);
        const lxw_error e = workbook_close(book_);
        book_ = nullptr;
        if (e != LXW_NO_ERROR) error_ = QString::fromUtf8(lxw_strerror(e));
        return e == LXW_NO_ERROR;
    }

private:
    QByteArray path_;
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    std::vector<lxw_format *> formats_;
    std::vector<int> widths_;
    QString error_;
};

std::vector<Cell> headingCells(WorkbookOption option)
{
    std::vector<Cell> c;
    for (const QString &h : headings(option)) c.push_back(text(h));
    return c;
}

// Writes rows on a thread of its own while the bills are still being read:
// the database stays on the caller's thread, the sheet on this one. Rows go
// over in batches through a short queue, so memory stays small.
class RowPipe {
public:
    using Batch = std::vector<std::vector<Cell>>;

    // thread_ is declared last, so the mutex, queue and flags already exist when the thread starts
    // run().
    explicit RowPipe(SheetWriter &sheet) : sheet_(sheet), thread_([this] { run(); }) {}
    ~RowPipe() { finish(); }

    // False once the sheet has failed: the walk stops.
    bool push(std::vector<Cell> &&row)
    {
        // Rows gather in pending_ on the caller's thread, and each 512th row sends a batch. At
        // most 16 batches are queued, with one more being written and one filling.
        pending_.push_back(std::move(row));
        if (pending_.size() >= kBatchRows) return flush();
        return !failed();
    }
    // Waits for every row to be written; true when all were.
    bool finish()
    {
        // A second call, such as the destructor's, goes straight to the result because the joined
        // thread is no longer joinable.
        if (thread_.joinable()) {
            flush();
            {
                std::lock_guard lock(mutex_);
                // done_ is set under the lock so the writer cannot miss it between its test and
                // its wait.
                done_ = true;
            }
            ready_.notify_all();
            thread_.join();
        }
        return !failed_;
    }
    int written() const { return written_; }

private:
    static constexpr size_t kBatchRows = 512, kMaxBatches = 16;

    bool failed()
    {
        std::lock_guard lock(mutex_);
        return failed_;
    }
    bool flush()
    {
        std::unique_lock lock(mutex_);
        // Blocks the reading thread while the queue is full. A failure also wakes it, so the walk
        // cannot hang on a writer that has stopped.
        room_.wait(lock, [this] { return queue_.size() < kMaxBatches || failed_; });
        if (failed_) return false;
        if (!pending_.empty()) queue_.push_back(std::move(pending_));
        pending_ = {};
        lock.unlock();
        ready_.notify_one();
        return true;
    }
    void run()
    {
        for (;;) {
            Batch batch;
            {
                std::unique_lock lock(mutex_);
                // The writer leaves only when done_ is set and the queue is empty, so every batch
                // queued before finish is written first.
                ready_.wait(lock, [this] { return !queue_.empty() || done_; });
                if (queue_.empty()) return;
                batch = std::move(queue_.front());
                queue_.pop_front();
            }
            room_.notify_one();
            for (const std::vector<Cell> &row : batch) {
                // Row 0 holds the headings, written before the pipe starts, so bill rows begin at
                // 1 in ascending order.
                if (!sheet_.writeRow(written_ + 1, row)) {
                    std::lock_guard lock(mutex_);
                    failed_ = true;
                    // Dropping the queue and waking every waiting flush lets the reading side see
                    // failed_ at once.
                    queue_.clear();
                    room_.notify_all();
                    return;
                }
                ++written_;
            }
        }
    }

    SheetWriter &sheet_;
    Batch pending_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<Batch> queue_;
    bool done_ = false, failed_ = false;
    int written_ = 0; // by the writing thread; read after finish()
    std::thread thread_;
};

} // namespace

WorkbookResult createReturnsWorkbook(WorkbookOption option, const QString &path, const CountProgress &progress)
{
    WorkbookResult r;
    const QFileInfo target(path);
    // Example: "/out/R.xls" is built as "/out/.R.xls.part" in the same directory. Any leftover
    // from an earlier run is removed first.
    const QString partial = target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".part"));
    QFile::remove(partial);
    const auto fail = [&](WorkbookResult::End end, const QString &error) {
        r.end = end;
        r.error = error;
        QFile::remove(partial);
        return r;
    };
    {
        SheetWriter sheet(partial);
        if (!sheet.isOpen()) return fail(WorkbookResult::End::Failed, QStringLiteral("the file could not be created"));
        if (!sheet.writeRow(0, headingCells(option))) {
            sheet.discard();
            return fail(WorkbookResult::End::Failed, sheet.error());
        }
        WorkbookResult::End stop = WorkbookResult::End::Created;
        QString error;
        RowPipe pipe(sheet);
        try {
            forEachUnpaidBill(WithAddress::Yes, [&](const ReturnBill &bill) {
                // selected counts every bill read, row or not, and progress receives that count.
                // written counts only rows in the sheet.
                ++r.selected;
                if (progress) progress(r.selected);
                // The owner is checked first, so a bill lacking both owner and amounts ends as
                // AddressStop.
                if (!bill.owner) stop = WorkbookResult::End::AddressStop;
                else if (!bill.amounts) stop = WorkbookResult::End::AdjustmentStop;
                if (stop != WorkbookResult::End::Created) return false;
                const ReturnAmounts a = owedAmounts(bill);
                if (!getsRow(option, a)) return true;
                return pipe.push(billCells(option, bill, a));
            });
        } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
            stop = WorkbookResult::End::Failed;
            error = QStringLiteral("the bills could not be read: ") + QString::fromUtf8(e.what());
        }
        // The pipe is drained even after a stop or a read error. A sheet error is reported only
        // when nothing else stopped the run first.
        if (!pipe.finish() && stop == WorkbookResult::End::Created) {
            stop = WorkbookResult::End::Failed;
            error = sheet.error();
        }
        r.written = pipe.written();
        if (stop != WorkbookResult::End::Created) {
            sheet.discard();
            return fail(stop, error);
        }
        if (!sheet.close()) return fail(WorkbookResult::End::Failed, sheet.error());
    }
    // QFile::rename does not replace an existing file, so the old file is removed first.
    if (QFile::exists(path) && !QFile::remove(path))
        return fail(WorkbookResult::End::Failed, QStringLiteral("the existing file could not be replaced"));
    if (!QFile::rename(partial, path))
        return fail(WorkbookResult::End::Failed, QStringLiteral("the file could not be put in place"));
    r.end = WorkbookResult::End::Created;
    return r;
}

} // namespace returns
