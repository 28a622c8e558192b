#pragma once
// For as long as the object lives: scripted message boxes, every printer job
// recorded on one installed letter printer ("Office Laser"), and the clock
// stopped at the time given. Everything is put back when it goes.
#include <QDateTime>
#include <QStringList>
#include <memory>
#include "clock.h"
#include "messages.h"
#include "printjobs.h"
#include "scripted_messages.h"

namespace testsupport {

class RecordedPrinting {
public:
    explicit RecordedPrinting(const QDateTime &now)
    {
        auto m = std::make_unique<ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        PrintJobs::setSystemPrinters(QStringList{QStringLiteral("Office Laser")});
        PrintJobs::setRecording(true);
        PrintJobs::clear();
        Clock::setNow(now);
    }
    ~RecordedPrinting()
    {
        Clock::setNow(QDateTime());
        PrintJobs::clear();
        PrintJobs::setRefusingAtEnd(false);
        PrintJobs::setRecording(false);
        PrintJobs::setSystemPrinters(std::nullopt);
        Messages::setService(nullptr);
    }
    RecordedPrinting(const RecordedPrinting &) = delete;
    RecordedPrinting &operator=(const RecordedPrinting &) = delete;

    ScriptedMessages *messages = nullptr;
};

// The first item where two pages differ, in words; empty when they hold the
// same items with the very same positions, texts, fonts and colours.
inline QString firstDifference(const QList<PrintItem> &a, const QList<PrintItem> &b)
{
    const auto sameCoordinate = [](double x, double y) { return x == y; }; // exactly, not fuzzily
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        if (i >= a.size() || i >= b.size()) return QStringLiteral("item %1: one page ends").arg(i);
        const PrintItem &x = a[i], &y = b[i];
        if (x.kind != y.kind || !sameCoordinate(x.pos.x(), y.pos.x()) || !sameCoordinate(x.pos.y(), y.pos.y())
            || !sameCoordinate(x.end.x(), y.end.x()) || !sameCoordinate(x.end.y(), y.end.y()) || x.text != y.text
            || !(x.font == y.font) || x.color != y.color || x.drawWidth != y.drawWidth
            || !sameCoordinate(x.size.width(), y.size.width()) || !sameCoordinate(x.size.height(), y.size.height())
            || x.image != y.image)
            return QStringLiteral("item %1: \"%2\" at (%3, %4) against \"%5\" at (%6, %7)")
                .arg(i)
                .arg(x.text)
                .arg(x.pos.x(), 0, 'g', 17)
                .arg(x.pos.y(), 0, 'g', 17)
                .arg(y.text)
                .arg(y.pos.x(), 0, 'g', 17)
                .arg(y.pos.y(), 0, 'g', 17);
    }
    return {};
}

} // namespace testsupport
