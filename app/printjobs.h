#pragma once
// The program's one current printer, the system's printer list, and the jobs
// sent to the printer. Tests and the scenario runner switch on recording:
// every job then goes to a recording surface, kept as the last job.
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include "printsurface.h"

// What the current printer is and how it is set; it stays so until changed.
struct PrinterSettings {
    QString deviceName;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool color = false;
};

// The blank edge a recorded job leaves on each side, like a laser printer.
inline constexpr double kRecordedPrinterEdge = 360;

namespace PrintJobs {
// Starts as the system's default printer.
PrinterSettings &currentPrinter();

// The device names of the installed printers, in the system's order.
QStringList systemPrinters();
// Tests: a printer list of their own (the first is the default printer);
// an empty optional returns to the system's list. Either resets the current printer.
void setSystemPrinters(const std::optional<QStringList> &names);

// Makes current the first installed printer whose device name equals
// `deviceName` exactly; false, and the current printer unchanged, when none does.
bool makeCurrent(const QString &deviceName);

// A job on the current printer in its orientation, on letter paper, on the
// sides given, named in the print queue by `title` (what it is, in the
// program's own words). Every job sets all three itself: nothing one job asks
// for carries over to the next.
std::unique_ptr<PrintSurface> open(const QString &title, JobSides sides = JobSides::Single);

// How many jobs the printer has not accepted, as they started or as they
// ended, since the program started: a run that drives other windows' prints
// compares it.
int refusedJobs();

// Recording mode (tests, scenario runner).
void setRecording(bool on);
bool isRecording();
// Recorded jobs opened from now on fail as they end, as a print queue that
// is not accepting jobs (their document is kept, marked refused).
void setRefusingAtEnd(bool on);
// Keeps a document as the last job (the preview keeps its picture so); when
// not recording, only the last one is kept.
void remember(std::shared_ptr<const RecordedDocument> doc);
// The last print or preview job, or null.
std::shared_ptr<const RecordedDocument> last();
// Every job kept since the last clear, oldest first.
QList<std::shared_ptr<const RecordedDocument>> all();
void clear();
}
