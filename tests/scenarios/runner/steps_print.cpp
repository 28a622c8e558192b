// Printing in scenarios: every print job is recorded, never sent to a
// printer, on a fixed list of installed printers; the last print or preview
// job is what these expectations read.
#include "printjobs.h"
#include "runner.h"

namespace {
QString quoted(const QString &s) { return '"' + s + '"'; }

struct RecordPrinting {
    RecordPrinting()
    {
        PrintJobs::setSystemPrinters(QStringList{QStringLiteral("Office Laser"), QStringLiteral("Receipt Printer"),
                                                 QStringLiteral("Tax Bill Printer")});
        PrintJobs::setRecording(true);
    }
} const recordPrinting;

std::shared_ptr<const RecordedDocument> lastJob(Runner &r, const QString &expected)
{
    auto doc = PrintJobs::last();
    if (!doc) r.fail(expected, QStringLiteral("nothing printed or previewed"));
    return doc;
}

const StepRegistrar steps[] = {
    {"printer",
     [](Runner &r, const Args &a) {
         // "printer refuses": every job from here on is not accepted as it
         // ends, as a print queue that is not accepting jobs; "printer accepts" ends that.
         r.expectArgs(a, 1, 1, "printer refuses|accepts");
         if (a[0].text == QLatin1String("refuses")) PrintJobs::setRefusingAtEnd(true);
         else if (a[0].text == QLatin1String("accepts")) PrintJobs::setRefusingAtEnd(false);
         else r.error(QStringLiteral("usage: printer refuses|accepts"));
     }},
    {"expect printed",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "expect printed \"text\"");
         const QString expected = QStringLiteral("printed ") + quoted(a[0].text);
         const auto doc = lastJob(r, expected);
         if (!doc->containsText(a[0].text)) {
             const QStringList first = doc->pageCount() > 0 ? doc->texts(1) : QStringList();
             r.fail(expected, QStringLiteral("%1 page(s) without it; page 1 begins %2")
                                  .arg(doc->pageCount())
                                  .arg(quoted(first.mid(0, 3).join(QStringLiteral(" | ")))));
         }
     }},
    {"expect not",
     [](Runner &r, const Args &a) {
         // "expect not printed \"text\"": no text of the last job holds it.
         if (a.size() != 2 || !Runner::isWord(a[0], "printed")) r.error(QStringLiteral("usage: expect not printed \"text\""));
         const QString expected = QStringLiteral("nothing printed holding ") + quoted(a[1].text);
         const auto doc = lastJob(r, expected);
         if (const auto hit = doc->findText(a[1].text))
             r.fail(expected, QStringLiteral("page %1: %2").arg(hit->page).arg(quoted(hit->text)));
     }},
    {"expect page-count",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "expect page-count N");
         bool ok = false;
         const int n = a[0].text.toInt(&ok);
         if (!ok) r.error(QStringLiteral("usage: expect page-count N"));
         const QString expected = QStringLiteral("%1 page(s)").arg(n);
         const auto doc = lastJob(r, expected);
         if (doc->pageCount() != n) r.fail(expected, QStringLiteral("%1 page(s)").arg(doc->pageCount()));
     }},
    {"expect job-count",
     [](Runner &r, const Args &a) {
         // Every print and preview job of the story so far: a report printed
         // a job per copy shows its copies here.
         r.expectArgs(a, 1, 1, "expect job-count N");
         bool ok = false;
         const int n = a[0].text.toInt(&ok);
         if (!ok) r.error(QStringLiteral("usage: expect job-count N"));
         const int seen = static_cast<int>(PrintJobs::all().size());
         if (seen != n) r.fail(QStringLiteral("%1 job(s)").arg(n), QStringLiteral("%1 job(s)").arg(seen));
     }},
    {"pdf",
     [](Runner &r, const Args &a) {
         // Writes the last job to a PDF file, so a person can look at what a story printed.
         r.expectArgs(a, 1, 1, "pdf \"file.pdf\"");
         const auto doc = lastJob(r, QStringLiteral("a job to save"));
         const QString file = r.expandPath(a[0].text);
         QString error;
         if (!writePdf(*doc, file, &error)) r.error(QStringLiteral("cannot write %1: %2").arg(file, error));
     }},
};
} // namespace
