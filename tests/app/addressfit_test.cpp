// A mailing-address line too wide for its room loses letters of its street,
// owner or city name, never its house, suite or box number, state or ZIP.
#include <gtest/gtest.h>
#include "addressfit.h"
#include "printsurface.h"

TEST(AddressFit, NumbersAndZipStayWholeWhereTheNameIsCut)
{
    struct Case {
        const char *text;
        const char *roomOf; // the room is this text's width at the smallest size
        const char *expected;
    };
    const Case cases[] = {
        {"1200 PELLISFORD COMMERCE CENTER BLVD SUITE 1200-B", "1200 PELLISFORD COMMERCE SUITE 1200-B",
         "1200 PELLISFORD COMMERCE SUITE 1200-B"},
        {"NORTH PELLISFORD TOWNSHIP HEIGHTS PA  17011 1234", "NORTH PELLISFORD PA  17011 1234",
         "NORTH PELLISFORD PA  17011 1234"},
        // A comma after the city stays after the cut.
        {"NORTH PELLISFORD TOWNSHIP HEIGHTS, PA.  17011-1234", "NORTH PELLISFORD, PA.  17011-1234",
         "NORTH PELLISFORD, PA.  17011-1234"},
        // The name goes altogether before a number is touched.
        {"PO BOX 4471", "BOX 4471", "BOX 4471"},
        {"4471 OLD HARRISBURG PIKE BUILDING 7 SUITE 1200-B", "4471 7 SUITE 1200-B", "4471 7 SUITE 1200-B"},
        // A line without numbers is cut from its end as any text.
        {"SUSQUEHANNA VALLEY FARMLAND HOLDINGS", "SUSQUEHANNA VALLEY", "SUSQUEHANNA VALLEY"},
        // Only numbers too wide for the room are cut at last.
        {"17011 1234", "17011", "17011"},
    };
    RecordingSurface s(PageGeometry::letter(QPageLayout::Portrait));
    FontSpec font;
    font.size = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        s.setFont(font);
        s.setFontSize(7);
        const double room = s.textWidth(QLatin1String(c.roomOf));
        s.setFontSize(10);
        const FittedText f = fitAddressLine(s, QLatin1String(c.text), room, 7);
        EXPECT_EQ(f.text.toStdString(), c.expected);
        EXPECT_EQ(f.points, 7);
        EXPECT_LE(f.width, room);
        EXPECT_EQ(s.font().size, 10); // put back
    }
    // A line that fits, at its size or set smaller, is whole.
    s.setFont(font);
    const QString line = QStringLiteral("1200 PELLISFORD COMMERCE CENTER BLVD SUITE 1200-B");
    EXPECT_EQ(fitAddressLine(s, line, s.textWidth(line), 7).points, 10);
    s.setFontSize(8);
    const double at8 = s.textWidth(line);
    s.setFontSize(10);
    const FittedText smaller = fitAddressLine(s, line, at8, 7);
    EXPECT_EQ(smaller.text, line);
    EXPECT_EQ(smaller.points, 8);
}
