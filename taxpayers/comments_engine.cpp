#include "comments_engine.h"

#include <QLocale>
#include <QSqlQuery>
#include <functional>
#include "db.h"
#include "format.h"
#include "printlmr.h"
#include "printsurface.h"

namespace {
const QString kMomentPattern = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The printout keeps this far from the sheet's right and bottom edges.
constexpr double kEdge = 1000;
// Between a contact's longest line and the comment beside it.
constexpr double kColumnGap = 100;

QDateTime parseMoment(const QString &text)
{
    QDateTime m = QDateTime::fromString(text.trimmed(), kMomentPattern);
    if (m.isValid()) return m;
    if (const auto d = fromIsoDate(text)) return QDateTime(*d, QTime(0, 0));
    return {};
}

class CommentsPrintout {
public:
    CommentsPrintout(PrintSurface &s, const QDate &today) : s_(s), today_(today) {}

    void print(const QList<CallerComment> &rows)
    {
        s_.setFontSize(10);
        current_ = &rows.first();
        s_.setCurrentX(0);
        heading();
        for (const CallerComment &c : rows) {
            current_ = &c;
            if (s_.currentY() > s_.pageHeight() - kEdge) {
                s_.newPage();
                heading();
            }
            commentLine(formatDate(c.created.date(), QStringLiteral("mm/dd/yyyy")), c.contact, c.text);
            s_.endLine(); // a blank line between comments
        }
    }

private:
    void heading()
    {
        PrintLeftMiddleRight(s_, QStringLiteral("Date: ") + formatDate(today_, QStringLiteral("mm/dd/yyyy")),
                             QStringLiteral("Caller Comments"),
                             QStringLiteral("Page: ") + FormatRightJustified(s_.page(), QStringLiteral("###0")), 0);
        // The district and ward of the bill the comments are about.
        PrintLeftMiddleRightAligned(s_, current_->district + '-' + current_->ward + '-' + current_->control,
                                    QString(), QString(), 0);
        s_.setFontSize(10);
        s_.setBold(true);
        PrintRuleLine(s_);
        commentLine(QStringLiteral("Date"), QStringLiteral("Name"), QStringLiteral("Comments"));
        PrintRuleLine(s_);
        s_.setBold(false);
    }

    double nameX() const { return s_.printableWidth() * 0.8 / 8.5; }
    double commentX() const { return s_.printableWidth() * 3 / 8.5; }

    void commentLine(const QString &date, const QString &name, const QString &comment)
    {
        s_.setCurrentX(0);
        s_.write(date.trimmed());
        if (comment == QLatin1String("Comments")) {
            s_.setCurrentX(nameX());
            s_.write(name.trimmed());
            s_.setCurrentX(commentX());
            s_.writeLine(comment.trimmed());
            return;
        }
        // A long contact wraps within its column, line by line beside the comment.
        contactLines_ = wrapText(s_, name.trimmed(), commentX() - nameX() - kColumnGap);
        nextContactLine();
        wrappedText(comment, commentX());
        while (!contactLines_.isEmpty()) {
            if (s_.currentY() > s_.pageHeight() - kEdge) {
                s_.newPage();
                heading();
            }
            nextContactLine();
            s_.endLine();
        }
    }

    void nextContactLine()
    {
        if (contactLines_.isEmpty()) return;
        s_.setCurrentX(nameX());
        s_.write(contactLines_.takeFirst());
    }

    // Word by word from `left` towards the sheet's right edge; a word longer
    // than a whole line (a web address) is broken after the last character
    // that fits.
    void wrappedText(const QString &text, double left)
    {
        const double sheet = s_.pageWidth();
        const auto reaches = [&](const QString &pending) {
            return s_.textWidth(pending) + s_.currentX() + kEdge >= sheet;
        };
        const auto toLeft = [&] {
            s_.endLine();
            // The next line would already stand past the bottom margin: it
            // starts the next page instead of running off this one.
            if (s_.currentY() > s_.pageHeight() - kEdge) {
                s_.newPage();
                heading();
            }
            nextContactLine();
            s_.setCurrentX(left);
        };
        const auto overLine = [&](const QString &pending) {
            return s_.textWidth(pending) + left + kEdge >= sheet;
        };
        s_.setCurrentX(left);
        QString word;
        QChar last;
        for (const QChar c : text) {
            if (c == '\r') continue; // the line feed ends the line; its carriage return is not printed
            last = c;
            if (c == ' ') {
                if (reaches(word + c)) toLeft();
                s_.write(word + c);
                word.clear();
            } else if (c == '\n') {
                // The word before a line break wraps like any other, rather than run off the sheet.
                if (reaches(word)) toLeft();
                s_.write(word);
                toLeft();
                word.clear();
            } else {
                if (!word.isEmpty() && !c.isLowSurrogate() && overLine(word + c)) {
                    if (s_.currentX() > left) toLeft();
                    s_.write(word);
                    toLeft();
                    word.clear();
                }
                word += c;
            }
            if (s_.currentY() > s_.pageHeight() - kEdge && !reaches(word + c)) {
                s_.newPage();
                heading();
                s_.setCurrentX(left);
            }
        }
        if (!last.isNull() && reaches(word + last)) toLeft();
        s_.writeLine(word);
    }

    PrintSurface &s_;
    QDate today_;
    const CallerComment *current_ = nullptr;
    QStringList contactLines_; // of the comment being printed, still to come
};
} // namespace

std::optional<CommentsBill> findCommentsBill(const QString &billNo)
{
    // A bill number is found whatever the case it is typed in: an added bill
    // "X0001" is found as typed "x0001".
    QSqlQuery q = runQuery(QStringLiteral("SELECT BillNo, Control, Name, District, Ward FROM TCMaster "
                                          "WHERE BillNo = ? COLLATE NOCASE ORDER BY rowid"),
                           {billNo});
    std::optional<CommentsBill> found;
    while (q.next())
        found = CommentsBill{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString()};
    return found;
}

QList<CallerComment> loadCallerComments(const QString &billNo)
{
    // Rows saved in the same second keep their order of saving by rowid. A row
    // written without its district and ward takes the bill's.
    QSqlQuery q = runQuery(QStringLiteral(
                               "SELECT c.Control, c.BillNo,"
                               " COALESCE(NULLIF(c.District, ''), (SELECT m.District FROM TCMaster m WHERE m.BillNo = c.BillNo), ''),"
                               " COALESCE(NULLIF(c.Ward, ''), (SELECT m.Ward FROM TCMaster m WHERE m.BillNo = c.BillNo), ''),"
                               " c.DateCreated, c.Name, c.Comments"
                               " FROM TCComments c WHERE c.BillNo = ? COLLATE NOCASE ORDER BY c.DateCreated, c.rowid"),
                           {billNo});
    QList<CallerComment> out;
    while (q.next()) {
        CallerComment c;
        c.control = q.value(0).toString();
        c.billNo = q.value(1).toString();
        c.district = q.value(2).toString();
        c.ward = q.value(3).toString();
        c.createdText = q.value(4).toString();
        c.created = parseMoment(c.createdText);
        c.contact = q.value(5).toString();
        c.text = q.value(6).toString();
        out.append(c);
    }
    return out;
}

QString storedCommentMoment(const QDateTime &moment) { return moment.toString(kMomentPattern); }

QString commentGridDate(const CallerComment &c) { return c.created.date().toString(QStringLiteral("MM/dd/yyyy")); }

QString commentGridTime(const CallerComment &c)
{
    if (!c.created.isValid()) return {};
    return QLocale::c().toString(c.created.time(), QStringLiteral("h:mm AP"));
}

CommentRefusal checkNewComment(const QString &contact, const QString &comment)
{
    if (contact.trimmed().isEmpty()) return CommentRefusal::NoContact;
    if (comment.trimmed().isEmpty()) return CommentRefusal::NoComment;
    return CommentRefusal::None;
}

QString refusalText(CommentRefusal r)
{
    switch (r) {
    case CommentRefusal::NoContact: return QStringLiteral("Contact must be specified");
    case CommentRefusal::NoComment: return QStringLiteral("Comment must be entered");
    case CommentRefusal::None: break;
    }
    return {};
}

QString refusalTitle(CommentRefusal r)
{
    switch (r) {
    case CommentRefusal::NoContact: return QStringLiteral("Enter Contact");
    case CommentRefusal::NoComment: return QStringLiteral("Enter Comment");
    case CommentRefusal::None: break;
    }
    return {};
}

void saveCallerComment(const CommentsBill &bill, const QString &contact, const QString &comment,
                       const QDateTime &moment)
{
    ExecuteSQL(QStringLiteral("INSERT INTO TCComments (Control, BillNo, DateCreated, Name, Comments, District, Ward)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {bill.control, bill.billNo, storedCommentMoment(moment), contact, comment, bill.district, bill.ward});
}

QString expandContactShortcut(const QString &typed, const QString &ownerName)
{
    return typed.trimmed() == QLatin1String("O") ? ownerName.trimmed() : typed;
}

bool commentNeedsSaving(const QString &boxText, const std::optional<QString> &shownSaved)
{
    if (boxText.trimmed().isEmpty()) return false;
    return !shownSaved || *shownSaved != boxText;
}

void printCallerComments(PrintSurface &s, const QList<CallerComment> &rows, const QDate &today)
{
    if (rows.isEmpty()) return;
    CommentsPrintout(s, today).print(rows);
}
