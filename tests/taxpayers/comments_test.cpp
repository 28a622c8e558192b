// Caller comments: saving and listing, the save checks and the contact
// shortcut, the word wrap and pages of the printout, and leaving the window.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <map>
#include "account_testing.h"
#include "collisions.h"
#include "appstate.h"
#include "comments_engine.h"
#include "db.h"
#include "frmREComments.h"
#include "printsurface.h"

using accounttest::ctl;
using accounttest::SampleYear;

namespace {
// Builds a local date and time from its six parts, for the saving moments and the comments'
// creation times.
QDateTime at(int y, int m, int d, int hh, int mm, int ss) { return QDateTime(QDate(y, m, d), QTime(hh, mm, ss)); }

// Counts the bill's TCComments rows, to show whether a save or an exit wrote a row.
int commentRows(const QString &billNo)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM TCComments WHERE BillNo = ?"), {billNo}).toInt();
}

// A missing bill fails the test but still returns a default CommentsBill, so the test can go on.
CommentsBill bill(const QString &billNo)
{
    const auto b = findCommentsBill(billNo);
    EXPECT_TRUE(b.has_value()) << billNo.toStdString();
    return b.value_or(CommentsBill{});
}
} // namespace

using CommentsEngine = SampleYear;

// The second and third comments share one moment to the second, so the listed order cannot come
// from the moment alone. Bill 2's comment must not appear in the list.
TEST_F(CommentsEngine, SavedCommentsAreListedInTheOrderOfSaving)
{
    const CommentsBill one = bill(QStringLiteral("    1"));
    // Across a month end, and twice within one second.
    saveCallerComment(one, QStringLiteral("MRS ADAMS"), QStringLiteral("first"), at(2015, 9, 30, 23, 59, 59));
    saveCallerComment(one, QStringLiteral("SON"), QStringLiteral("second"), at(2015, 10, 1, 0, 0, 0));
    saveCallerComment(one, QStringLiteral("SON"), QStringLiteral("third"), at(2015, 10, 1, 0, 0, 0));
    saveCallerComment(bill(QStringLiteral("    2")), QStringLiteral("OTHER"), QStringLiteral("not this bill"),
                      at(2015, 9, 1, 8, 0, 0));

    const QList<CallerComment> rows = loadCallerComments(QStringLiteral("    1"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].text, "first");
    EXPECT_EQ(rows[1].text, "second");
    EXPECT_EQ(rows[2].text, "third");

    // Stored as one ISO moment; shown as the grid's date and time.
    EXPECT_EQ(rows[0].createdText, "2015-09-30 23:59:59");
    // The grid shows a month/day/year date and a 12-hour time without seconds: 23:59:59 reads
    // 11:59 PM, and midnight reads 12:00 AM.
    EXPECT_EQ(commentGridDate(rows[0]), "09/30/2015");
    EXPECT_EQ(commentGridTime(rows[0]), "11:59 PM");
    EXPECT_EQ(commentGridTime(rows[1]), "12:00 AM");
    // The row names the bill's district and ward for the printout.
    EXPECT_EQ(rows[0].control, one.control);
    // The printout joins district, ward and control; the heading test expects this as 13-1-847699.
    EXPECT_EQ(rows[0].district, "13");
    EXPECT_EQ(rows[0].ward, "1");
}

TEST_F(CommentsEngine, ContactAndCommentAreStoredAsTypedApostrophesOnce)
{
    saveCallerComment(bill(QStringLiteral("    1")), QStringLiteral(" O'NEIL "), QStringLiteral("can't pay 'til May"),
                      at(2015, 8, 3, 9, 5, 0));
    const QList<CallerComment> rows = loadCallerComments(QStringLiteral("    1"));
    ASSERT_EQ(rows.size(), 1);
    // The contact keeps its surrounding blanks, and apostrophes come back one each rather than
    // doubled.
    EXPECT_EQ(rows[0].contact, " O'NEIL ");
    EXPECT_EQ(rows[0].text, "can't pay 'til May");
}

TEST(CommentsChecks, SaveRefusesAMissingContactThenAMissingComment)
{
    // The contact is checked first, so when both are missing the result is NoContact. Blanks and
    // line feeds alone count as missing.
    EXPECT_EQ(checkNewComment("  ", "text"), CommentRefusal::NoContact);
    EXPECT_EQ(checkNewComment("", ""), CommentRefusal::NoContact);
    EXPECT_EQ(checkNewComment("SMITH", " \n "), CommentRefusal::NoComment);
    EXPECT_EQ(checkNewComment("SMITH", "called"), CommentRefusal::None);
    EXPECT_EQ(refusalText(CommentRefusal::NoContact), "Contact must be specified");
    EXPECT_EQ(refusalTitle(CommentRefusal::NoComment), "Enter Comment");
}

TEST(CommentsChecks, ContactShortcutStandsForTheOwnerOnlyAsACapitalO)
{
    // Only a capital O, with blanks around it allowed, is replaced by the owner's name with its
    // trailing blank trimmed. A lowercase o or a longer word stays as typed, and an empty owner
    // gives an empty contact.
    struct Case {
        const char *typed, *owner, *expected;
    } const cases[] = {
        {"O", "ADAMS DOROTHY F ", "ADAMS DOROTHY F"},
        {" O ", "ADAMS", "ADAMS"},
        {"o", "ADAMS", "o"},
        {"Oscar", "ADAMS", "Oscar"},
        {"O", "", ""}, // no hand-off yet: empty, and Save then refuses
    };
    for (const Case &c : cases)
        EXPECT_EQ(expandContactShortcut(c.typed, c.owner), c.expected) << c.typed << " / " << c.owner;
}

TEST(CommentsChecks, OnlyTextNotYetSavedIsOfferedForSaving)
{
    // Blank text never needs saving. Otherwise it does, unless it equals the saved text exactly,
    // so added words count as new.
    EXPECT_FALSE(commentNeedsSaving("", std::nullopt));
    EXPECT_FALSE(commentNeedsSaving("  ", QString("x")));
    EXPECT_TRUE(commentNeedsSaving("new words", std::nullopt));
    EXPECT_FALSE(commentNeedsSaving("saved words", QString("saved words")));
    EXPECT_TRUE(commentNeedsSaving("saved words and more", QString("saved words")));
}

// ---------------------------------------------------------------- printout

namespace {
struct Printed {
    // The document is held as a shared pointer, so it stays alive after the surface in print() is
    // gone.
    std::shared_ptr<RecordedDocument> doc;
    PageGeometry geometry;
};

Printed print(const QList<CallerComment> &rows)
{
    // Prints on a portrait letter recording surface using kRecordedPrinterEdge, dated 2015-08-03
    // as the heading test expects. It ends the document before returning it together with the
    // surface's geometry.
    RecordingSurface s(PageGeometry::letter(QPageLayout::Portrait, kRecordedPrinterEdge));
    printCallerComments(s, rows, QDate(2015, 8, 3));
    s.endDoc();
    return {s.document(), s.geometry()};
}

CallerComment comment(const QString &text, const QString &contact = QStringLiteral("SMITH"))
{
    CallerComment c;
    // These bill fields are fixed: the heading test expects them joined as 13-1-847699, and the
    // created date to print as 07/14/2015.
    c.control = QStringLiteral("847699");
    c.billNo = QStringLiteral("    1");
    c.district = QStringLiteral("13");
    c.ward = QStringLiteral("1");
    c.created = at(2015, 7, 14, 10, 30, 0);
    c.contact = contact;
    c.text = text;
    return c;
}

double widthOf(const PrintItem &item)
{
    // Gives the width of the item's text in its own font, measured on a fresh letter surface.
    RecordingSurface measure(PageGeometry::letter(QPageLayout::Portrait));
    measure.setFont(item.font);
    return measure.textWidth(item.text);
}

// The comment column's texts of one page below its heading, grouped into lines by their y.
std::map<double, QList<PrintItem>> commentLines(const RecordedDocument &doc, int page, double left)
{
    // The heading ends at the lowest ruled line, i.e. the largest y among Line items. Texts below
    // it that start at the comment column (within 0.5) are grouped by y, and std::map keeps the
    // lines sorted by y. Pages count from 1.
    double headingEnd = 0;
    for (const PrintItem &it : doc.pages[page - 1].items)
        if (it.kind == PrintItem::Kind::Line) headingEnd = qMax(headingEnd, it.pos.y());
    std::map<double, QList<PrintItem>> lines;
    for (const PrintItem &it : doc.pages[page - 1].items)
        if (it.kind == PrintItem::Kind::Text && it.pos.x() >= left - 0.5 && it.pos.y() > headingEnd)
            lines[it.pos.y()].append(it);
    return lines;
}
} // namespace

TEST(CommentsPrintout, LongCommentWrapsAtTheBlankBeforeTheWordThatWouldReachTheEdge)
{
    QStringList words;
    // Appending 0 to 6 x's varies the word widths (e.g. word8 becomes word8x), so the break falls
    // at different points on each line.
    for (int i = 0; i < 60; ++i) words << QStringLiteral("word%1").arg(i) + QString(i % 7, 'x');
    const QString text = words.join(' ');
    const Printed p = print({comment(text)});
    ASSERT_EQ(p.doc->pageCount(), 1);

    const double left = p.geometry.printableWidth * 3 / 8.5;
    const double sheet = p.geometry.width;
    const auto lines = commentLines(*p.doc, 1, left);
    ASSERT_GT(lines.size(), 2u);

    QStringList joined;
    double previousEnd = -1;
    for (const auto &[y, items] : lines) {
        EXPECT_NEAR(items.first().pos.x(), left, 0.5) << "every line starts in the comment column";
        // A line's first word would have pushed the previous line to within 1000 units of the
        // sheet width, so it had to wrap. Each item on the line stays more than 1000 short.
        if (previousEnd >= 0) // the first word here did not fit on the line before
            EXPECT_GE(previousEnd + widthOf(items.first()) + 1000, sheet);
        QString line;
        for (const PrintItem &it : items) {
            EXPECT_LT(it.pos.x() + widthOf(it) + 1000, sheet) << it.text.toStdString();
            line += it.text;
        }
        previousEnd = items.last().pos.x() + widthOf(items.last());
        joined << line;
    }
    // Joined without separators, the items rebuild the text exactly, so each printed piece must
    // carry its trailing blank.
    EXPECT_EQ(joined.join(QString()), text) << "every word printed once, in order";
}

// A word longer than the line (a web address) is broken after the last
// character that fits, line after line; line feeds still end lines. A
// contact at its full length wraps within its column beside the comment.
TEST(CommentsPrintout, OverlongWordsAndLongContactsWrapWithinTheirColumns)
{
    // A 95-character web address and a 160-character word cannot fit on a line, the contact is 50
    // characters, and CR LF ends the first paragraph. testsupport::collisions must report nothing.
    const QString url = QStringLiteral("HTTPS://WWW.PELLISFORDTOWNSHIPTAX.ORG/PAYMENTS/"
                                       "ONLINE-RECEIPTS?BILL=00123&YEAR=2015&COPY=DUPLIC");
    ASSERT_EQ(url.size(), 95);
    const QString contact = QStringLiteral("JOSEPHINE & D'AMICO DALE HOLLENBACH-MCALLISTER EST");
    ASSERT_EQ(contact.size(), 50);
    const QString longWord(160, 'W');
    const QString text = QStringLiteral("see ") + url + QStringLiteral(" SECOND CALL ") + longWord
                         + QStringLiteral(" then\r\nnext line");
    const Printed p = print({comment(text, contact), comment(QStringLiteral("short"), QStringLiteral("SMITH"))});
    ASSERT_EQ(p.doc->pageCount(), 1);
    EXPECT_EQ(testsupport::collisions(*p.doc).join(QLatin1Char('\n')).toStdString(), "");

    const double nameX = p.geometry.printableWidth * 0.8 / 8.5;
    const double left = p.geometry.printableWidth * 3 / 8.5;
    const auto lines = commentLines(*p.doc, 1, left);
    QString printed;
    QStringList starts;
    for (const auto &[y, items] : lines) {
        EXPECT_NEAR(items.first().pos.x(), left, 0.5);
        starts << items.first().text;
        for (const PrintItem &it : items) {
            EXPECT_LT(it.pos.x() + widthOf(it) + 1000, p.geometry.width) << it.text.toStdString();
            printed += it.text;
        }
    }
    // Every character once, in order, the line break's carriage return aside.
    EXPECT_EQ(printed, QString(text).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')) + QStringLiteral("short"));
    // The text after the line break starts a line of its own, printed as "next" with its blank.
    EXPECT_TRUE(starts.contains(QStringLiteral("next "))) << "the line feed ends a line";

    // The contact's lines stand in the name column, clear of the comment's.
    QString contactPrinted;
    // Texts at the name column, other than its heading and the second comment's SMITH, are the
    // contact's pieces. Each must end before the comment column, and rejoined with single blanks
    // they give the contact back, so it broke only at blanks.
    for (const PrintItem &it : p.doc->pages[0].items)
        if (it.kind == PrintItem::Kind::Text && qAbs(it.pos.x() - nameX) < 0.5 && it.text != QLatin1String("Name")
            && it.text != QLatin1String("SMITH")) {
            EXPECT_LT(it.pos.x() + widthOf(it), left) << it.text.toStdString();
            contactPrinted += contactPrinted.isEmpty() ? it.text : QLatin1Char(' ') + it.text;
        }
    EXPECT_EQ(contactPrinted, contact);
}

TEST(CommentsPrintout, HeadingAndCommentLineColumns)
{
    // With two comments on one bill, the heading carries the print date, the page number padded
    // out, and district-ward-control.
    const Printed p = print({comment(QStringLiteral("first")), comment(QStringLiteral("second"), QStringLiteral("JONES"))});
    const QStringList t = p.doc->texts(1);
    EXPECT_TRUE(t.contains("Date: 08/03/2015"));
    EXPECT_TRUE(t.contains("Caller Comments"));
    EXPECT_TRUE(t.contains("Page:    1"));
    EXPECT_TRUE(t.contains("13-1-847699"));
    for (const char *title : {"Date", "Name", "Comments"}) EXPECT_TRUE(t.contains(title)) << title;

    const auto first = p.doc->findText(QStringLiteral("first"));
    const auto second = p.doc->findText(QStringLiteral("second"));
    const auto jones = p.doc->findText(QStringLiteral("JONES"));
    ASSERT_TRUE(first && second && jones);
    EXPECT_NEAR(jones->pos.x(), p.geometry.printableWidth * 0.8 / 8.5, 0.5);
    // One blank line between two comments: two lines of the 10-point font.
    RecordingSurface measure(PageGeometry::letter(QPageLayout::Portrait));
    measure.setFontSize(10);
    EXPECT_NEAR(second->pos.y() - first->pos.y(), 2 * measure.textHeight(), 0.5);
    // Each comment line prints its own created date, so 07/14/2015 appears twice.
    EXPECT_EQ(p.doc->texts(1).count("07/14/2015"), 2);
}

TEST(CommentsPrintout, PagesBreakBeforeTheBottomMarginAlsoInsideAComment)
{
    QStringList words;
    // Fifteen hundred words overflow one page, so the long comment must continue across a page
    // break inside its own text.
    for (int i = 0; i < 1500; ++i) words << QStringLiteral("lorem");
    const Printed p = print({comment(QStringLiteral("short")), comment(words.join(' '))});
    ASSERT_GE(p.doc->pageCount(), 2);
    for (int page = 1; page <= p.doc->pageCount(); ++page) {
        // Every text on every page sits no lower than 1000 units above the sheet's bottom.
        for (const PrintItem &it : p.doc->pages[page - 1].items)
            if (it.kind == PrintItem::Kind::Text)
                EXPECT_LE(it.pos.y(), p.geometry.height - 1000) << "page " << page << ' ' << it.text.toStdString();
    }
    // The second page repeats the heading with its own page number and continues the comment.
    const QStringList second = p.doc->texts(2);
    EXPECT_TRUE(second.contains("Page:    2"));
    EXPECT_TRUE(second.contains("Caller Comments"));
    EXPECT_TRUE(second.contains("lorem "));
}

// ---------------------------------------------------------------- window

namespace {
void handOver(frmREComments &w, const QString &billNo)
{
    // Fills the appState comment fields, padding the control to 6 and the bill to 5 with
    // fixedText, then starts the window and fires the bill box's lost-focus handler. An unknown
    // bill leaves the name and control empty.
    const auto b = findCommentsBill(billNo);
    appState().CommentsName = b ? b->name : QString();
    appState().CommentsControl = fixedText(b ? b->control : QString(), 6);
    appState().CommentsBillNo = fixedText(billNo, 5);
    w.InitiateComments();
    w.txtBillNo_LostFocus();
}
} // namespace

using CommentsWindow = SampleYear;

// After a save, the grid shows the fixed clock's 14:05:09 as 2:05 PM. Exit asks nothing because
// the text equals what was saved, so one row and one message remain.
TEST_F(CommentsWindow, ExitAfterASaveWritesNoSecondCopy)
{
    frmREComments w;
    handOver(w, QStringLiteral("    1"));
    ctl<QLineEdit>(w, "txtContact")->setText(QStringLiteral("MRS ADAMS"));
    ctl<QPlainTextEdit>(w, "txtComment")->setPlainText(QStringLiteral("Will pay at face in September."));
    w.cmdSave_Click();
    EXPECT_EQ(commentRows(QStringLiteral("    1")), 1);
    EXPECT_EQ(messages->texts(), QStringList{"Comment saved."});
    EXPECT_EQ(ctl<QTableWidget>(w, "dtgComments")->rowCount(), 1);
    EXPECT_EQ(ctl<QTableWidget>(w, "dtgComments")->item(0, 1)->text(), "2:05 PM");

    w.cmdExit_Click();
    EXPECT_EQ(commentRows(QStringLiteral("    1")), 1);
    EXPECT_EQ(messages->shown.size(), 1) << "no question about a comment already saved";
}

// The queued Yes answers the exit question, giving the question, then the save notice, and exactly
// one row.
TEST_F(CommentsWindow, ExitOffersToSaveNewTextAndSavesItOnce)
{
    frmREComments w;
    handOver(w, QStringLiteral("    2"));
    ctl<QLineEdit>(w, "txtContact")->setText(QStringLiteral("SMITH"));
    ctl<QPlainTextEdit>(w, "txtComment")->setPlainText(QStringLiteral("Asked for a duplicate bill."));
    messages->answers = {MsgResult::Yes};
    w.cmdExit_Click();
    EXPECT_EQ(messages->texts(),
              (QStringList{"Do you want to save this comment before exiting?", "Comment saved."}));
    EXPECT_EQ(commentRows(QStringLiteral("    2")), 1);

    // Opened again on the same bill: the saved comment shows, and leaving asks nothing.
    frmREComments again;
    handOver(again, QStringLiteral("    2"));
    EXPECT_EQ(ctl<QPlainTextEdit>(again, "txtComment")->toPlainText(), "Asked for a duplicate bill.");
    // The earlier boxes are cleared so the check below sees only what leaving this window shows.
    messages->shown.clear();
    again.cmdExit_Click();
    EXPECT_TRUE(messages->shown.isEmpty());
    EXPECT_EQ(commentRows(QStringLiteral("    2")), 1);
}

TEST_F(CommentsWindow, UnknownBillIsReportedAndTheWindowEmptied)
{
    frmREComments w;
    ctl<QLineEdit>(w, "txtBillNo")->setText(QStringLiteral("99999")); // five characters: looked up at once
    // The unknown bill gives a message, empties the box and keeps Save disabled.
    EXPECT_EQ(messages->texts(), QStringList{"Account Not On File"});
    EXPECT_EQ(ctl<QLineEdit>(w, "txtBillNo")->text(), "");
    EXPECT_FALSE(ctl<QPushButton>(w, "cmdSave")->isEnabled());

    w.txtBillNo_LostFocus(); // an empty box looks up five blanks
    EXPECT_EQ(messages->texts(), (QStringList{"Account Not On File", "Account Not On File"}));

    // A short number is padded to five characters on lookup, so 12 becomes three blanks followed
    // by 12. Once the bill is found, the box turns read-only and Print is enabled.
    ctl<QLineEdit>(w, "txtBillNo")->setText(QStringLiteral("12"));
    w.txtBillNo_LostFocus();
    EXPECT_EQ(ctl<QLineEdit>(w, "txtBillNo")->text(), "   12");
    EXPECT_TRUE(ctl<QLineEdit>(w, "txtBillNo")->isReadOnly());
    EXPECT_TRUE(ctl<QPushButton>(w, "cmdPrint")->isEnabled());
}
