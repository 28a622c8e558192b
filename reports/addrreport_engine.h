#pragma once
// The change-of-address report: each mailing-address change of a range of
// dates beside the name and address as first billed. Rows are read once per
// run; the lines are built apart from any surface; one routine draws the
// report on the printer or the preview.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>
#include "reportorder.h"

class PrintSurface;

namespace addrreport {

using Order = ReportOrder;
QString orderCaption(Order order);

struct Address {
    QString name, coOwner, addr1, addr2, city, state, zipCode, zipCode2;
};
// City, ", ", state, ".  ", zip code, and "-" with the extension when it has one.
QString cityLine(const Address &a);

// The bill as first billed (its TCMaster row).
struct Bill {
    QString control, map3, map4, map5, mapRef;
    Address address;
};

struct Change {
    QString control, billNo, map3, map4, map5;
    int addrId = 0;
    Address address;
    QDate date;
    QString reason;
    std::optional<Bill> bill; // none when the control number has no bill
    bool billAdded = false;   // the bill has a TCAdds row
};

// The changes dated in the range (both days), in the order's sort; only the
// reportable ones when asked.
std::vector<Change> loadChanges(const QDate &from, const QDate &to, Order order, bool reportableOnly);

struct HeadingData {
    QString district, ward, municipality;
    QString startText, endText;
    Order order = Order::MapRef;
};
QStringList pageHeading(const HeadingData &h, int page, const QDate &today);

// The block of one change. `lastControl` is the control number of the last
// block whose before column came from its bill; a change that follows one of
// the same bill leaves that column blank.
QStringList changeBlock(const Change &c, QString &lastControl);

using Progress = std::function<void(const Change &)>;
// The whole report in Courier New 9 bold, a new page when a block would
// start past the page height less 2000. The caller ends the page or job.
void drawAddressReport(PrintSurface &s, const HeadingData &h, const std::vector<Change> &changes, bool preview,
                       const Progress &progress = {});

} // namespace addrreport
