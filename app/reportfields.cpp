/*
 * Reads the collector's heading data from the Millfile rows and the district's tax tables, builds
 * lines with texts at fixed columns, and writes finished lines down the surface. A line too wide
 * for the space left on its line is set smaller, then cut.
 */
#include "reportfields.h"

#include <QSqlQuery>
#include "db.h"
#include "millfile.h"

namespace reportfields {

Collector loadCollector()
{
    Collector c;
    const millfile::Rows rows = millfile::readRows();
    c.district = rows.district;
    c.ward = rows.ward;
    // Only the first four characters of the collector row's tax year are kept; with no collector
    // row the year stays empty.
    if (rows.collector) c.taxYear = rows.collector->taxYear.left(4);
    QSqlQuery t = runQuery(QStringLiteral("SELECT Twpboro, BTFlag FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                           {c.district, c.ward});
    if (t.next()) {
        c.municipality = t.value(0).toString();
        c.btFlag = t.value(1).toString();
    }
    QSqlQuery s = runQuery(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                           {c.district, c.ward});
    while (s.next() && c.specialTaxes.size() < 3) c.specialTaxes << s.value(0).toString();
    return c;
}

QString blanks(int n) { return QString(qMax(0, n), QLatin1Char(' ')); }

QString placed(int width, std::initializer_list<std::pair<int, QString>> texts)
{
    QString line = blanks(width);
    for (const auto &[column, t] : texts) {
        // Columns are 1-based, and a text that reaches past `width` lengthens the line with
        // blanks: placed(5, {{4, "abc"}}) gives "   abc", six characters long.
        const int at = column - 1;
        if (at + t.size() > line.size()) line.resize(at + t.size(), QLatin1Char(' '));
        line.replace(at, t.size(), t);
    }
    return line;
}

void drawLines(PrintSurface &s, const QStringList &lines)
{
    for (const QString &l : lines) s.writeLine(l);
}

void writeWithinPage(PrintSurface &s, const QString &line)
{
    constexpr double kSmallestPoints = 7;
    const double room = s.printableWidth() - s.currentX();
    if (s.textWidth(line) <= room) {
        s.writeLine(line);
        return;
    }
    writeFitted(s, line, room, kSmallestPoints);
    s.endLine();
}

void writeWithinPage(PrintSurface &s, const QStringList &lines)
{
    for (const QString &l : lines) writeWithinPage(s, l);
}

} // namespace reportfields
