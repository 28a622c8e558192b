// The billing dates that follow from a mail date.
#include <gtest/gtest.h>

#include "millage_engine.h"

namespace {

struct MailDateCase {
    const char *mail;
    // mail (as rewritten), last day of discount, first and last day of face,
    // first day of penalty, last day to pay, tax claim date
    std::array<const char *, 7> dates;
};

const MailDateCase kCases[] = {
    {"3/1/2015", {"3/1/2015", "4/30/2015", "5/1/2015", "6/30/2015", "7/1/2015", "12/31/2015", "1/1/2016"}},
    {"7/31/2015", {"7/31/2015", "9/29/2015", "9/30/2015", "11/29/2015", "11/30/2015", "12/31/2015", "1/1/2016"}},
    // Penalty counts from the first day of face, not from the mail date.
    {"12/31/2014", {"12/31/2014", "2/27/2015", "2/28/2015", "4/27/2015", "4/28/2015", "12/31/2014", "1/1/2015"}},
    {"12/31/2015", {"12/31/2015", "2/28/2016", "2/29/2016", "4/28/2016", "4/29/2016", "12/31/2015", "1/1/2016"}},
    // Leading zeros and a two-digit year are rewritten m/d/yyyy.
    {"03/01/2015", {"3/1/2015", "4/30/2015", "5/1/2015", "6/30/2015", "7/1/2015", "12/31/2015", "1/1/2016"}},
    {" 3/1/15 ", {"3/1/2015", "4/30/2015", "5/1/2015", "6/30/2015", "7/1/2015", "12/31/2015", "1/1/2016"}},
    // Month ends: into a leap February, a plain February, and months of 30 days.
    {"12/30/2015", {"12/30/2015", "2/28/2016", "2/29/2016", "4/28/2016", "4/29/2016", "12/31/2015", "1/1/2016"}},
    {"12/31/2016", {"12/31/2016", "2/27/2017", "2/28/2017", "4/27/2017", "4/28/2017", "12/31/2016", "1/1/2017"}},
    {"8/31/2015", {"8/31/2015", "10/30/2015", "10/31/2015", "12/30/2015", "12/31/2015", "12/31/2015", "1/1/2016"}},
    {"1/31/2016", {"1/31/2016", "3/30/2016", "3/31/2016", "5/30/2016", "5/31/2016", "12/31/2016", "1/1/2017"}},
    {"2/29/2016", {"2/29/2016", "4/28/2016", "4/29/2016", "6/28/2016", "6/29/2016", "12/31/2016", "1/1/2017"}},
    // Crossing the year: face and penalty fall in the next year.
    {"11/15/2015", {"11/15/2015", "1/14/2016", "1/15/2016", "3/14/2016", "3/15/2016", "12/31/2015", "1/1/2016"}},
};

TEST(FigureDatesOnMailDate, DerivesTheSetFromTheMailDate)
{
    for (const MailDateCase &c : kCases) {
        SCOPED_TRACE(c.mail);
        const auto dates = millage::figureDatesOnMailDate(QString::fromLatin1(c.mail));
        ASSERT_TRUE(dates.has_value());
        for (int i = 0; i < 7; ++i) EXPECT_EQ((*dates)[i].toStdString(), c.dates[i]) << "date " << i;
    }
}

TEST(FigureDatesOnMailDate, RefusesWhatIsNotADate)
{
    for (const char *text : {"", "   ", "2/30/2015", "13/1/2015", "2015-03-01", "3/1", "March 1 2015"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(millage::figureDatesOnMailDate(QString::fromLatin1(text)).has_value());
    }
}

TEST(FigureDatesOnMailDate, GivesTheSameTextsWhenRunOnItsOwnResult)
{
    const auto once = millage::figureDatesOnMailDate(QStringLiteral("07/31/2015"));
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(millage::figureDatesOnMailDate((*once)[0]), once);
}

} // namespace
