// The adjustment window's two waits, on the largest sample year (100,000
// bills): looking up a bill that has ten versions, with every version shown in
// turn (goal < 30 ms), and accepting an adjustment with every write committed
// (goal < 20 ms). Message boxes are answered at once.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <memory>
#include "adjust_engine.h"
#include "clock.h"
#include "frmREAdjustTaxBill.h"
#include "messages.h"
#include "sample_bench_support.h"
#include "startup.h"

namespace {

// Every question is answered Yes, every input prompt gets an empty answer and long texts are
// dropped, so accepting an adjustment never stops for a dialog.
class Answered : public MessageService {
public:
    MsgResult message(QWidget *, const QString &, const QString &, MsgButtons, MsgIcon) override { return MsgResult::Yes; }
    QString input(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    void longText(QWidget *, const QString &, const QString &) override {}
};

bool openSample(benchmark::State &state)
{
    // Static: the sample is written once per process and shared by both benchmarks; openOrSkip
    // marks the run skipped when the file cannot be opened.
    static const QString sample = benchsupport::writeSample(QStringLiteral("adjust.db"), {sampledb::kMaxBills});
    if (!benchsupport::openOrSkip(state, sample)) return false;
    upgradeReceiptTables(Edition::Main);
    Messages::setService(std::make_unique<Answered>());
    Clock::setNow(QDateTime(QDate(2015, 8, 3), QTime(10, 0)));
    return true;
}

// Undoes what openSample set, in the reverse order, then closes the connection.
void closeSample()
{
    Messages::setService(nullptr);
    Clock::setNow(QDateTime());
    DbConnection::close();
}

// Clearing the screen first keeps fields from the previous bill from carrying into the next
// look-up.
void lookUp(frmREAdjustTaxBill &w, const QString &billNo)
{
    w.cmdClearScreen_Click();
    w.findChild<QLineEdit *>(QStringLiteral("txtBillNo"))->setText(billNo);
}

} // namespace

static void BM_AdjustLookUpTenVersions(benchmark::State &state)
{
    if (!openSample(state)) return;
    const QString billNo = benchsupport::sampleBillNo(45678);
    {
        frmREAdjustTaxBill w;
        // The sample is kept between runs: versions already written count.
        for (int v = int(adjust::lookUpBill(billNo).versions.size()); v < 10; ++v) {
            lookUp(w, billNo);
            w.findChild<QLineEdit *>(QStringLiteral("txtReason"))->setText(QStringLiteral("VERSION %1").arg(v + 1));
            w.cmdAccept_Click();
        }
    }
    // Any count other than ten skips the run, including more than ten left over from earlier runs.
    if (adjust::lookUpBill(billNo).versions.size() != 10) {
        state.SkipWithError("the ten versions were not written");
        closeSample();
        return;
    }
    // A fresh window, so only the look-ups are timed.
    frmREAdjustTaxBill w;
    for (auto _ : state) lookUp(w, billNo);
    closeSample();
}
BENCHMARK(BM_AdjustLookUpTenVersions)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_AdjustAccept(benchmark::State &state)
{
    if (!openSample(state)) return;
    frmREAdjustTaxBill w;
    auto *reason = w.findChild<QLineEdit *>(QStringLiteral("txtReason"));
    auto *school = w.findChild<QLineEdit *>(QStringLiteral("txtSchool"));
    const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM TCAdjust")).toInt();
    static int n = 0;
    int accepted = 0;
    for (auto _ : state) {
        // The look-up and the typing are kept out of the timing, so only cmdAccept_Click is
        // measured.
        state.PauseTiming();
        // n is static, so the sequence of bills continues across runs; bills stay within 1 to
        // 90000, for example n = 6924 gives 90012 % 90000 + 1 = 13.
        lookUp(w, benchsupport::sampleBillNo(++n * 13 % 90000 + 1));
        school->setText(QStringLiteral("1000"));
        reason->setText(QStringLiteral("APPEAL"));
        state.ResumeTiming();
        w.cmdAccept_Click();
        ++accepted;
    }
    const int written = scalar(QStringLiteral("SELECT COUNT(*) FROM TCAdjust")).toInt() - before;
    // Checks that each timed accept wrote exactly one TCAdjust row.
    if (written != accepted) state.SkipWithError("not every adjustment was written");
    closeSample();
}
BENCHMARK(BM_AdjustAccept)->Unit(benchmark::kMillisecond)->UseRealTime();
