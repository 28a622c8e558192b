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

} // namespace testsupport
