#pragma once
// Caller comments of a bill: finding the bill, the checks and the save of a
// new comment, the list in the order of saving, and the "Caller Comments"
// printout. The comments window only reads its boxes and calls these.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class PrintSurface;

// The bill a comment is written about, as TCMaster holds it.
struct CommentsBill {
    QString billNo;   // as stored, right-justified
    QString control;
    QString name;
    QString district;
    QString ward;
};

// The bill whose BillNo is exactly `billNo` (the last such row), or nothing.
std::optional<CommentsBill> findCommentsBill(const QString &billNo);

struct CallerComment {
    QString control;
    QString billNo;
    QString district;
    QString ward;
    QString createdText;  // DateCreated as stored
    QDateTime created;    // invalid when the stored text is not a moment
    QString contact;      // Name
    QString text;         // Comments
};

// The bill's comments in the order they were saved.
QList<CallerComment> loadCallerComments(const QString &billNo);

// How a moment of saving is stored: "yyyy-mm-dd hh:mm:ss".
QString storedCommentMoment(const QDateTime &moment);

// The grid's "Date" ("MM/dd/yyyy") and "Time" ("h:nn AM/PM") of a comment.
QString commentGridDate(const CallerComment &c);
QString commentGridTime(const CallerComment &c);

enum class CommentRefusal { None, NoContact, NoComment };
// What Save refuses, in the order it tests: the contact, then the comment.
CommentRefusal checkNewComment(const QString &contact, const QString &comment);
QString refusalText(CommentRefusal r);
QString refusalTitle(CommentRefusal r);

// Inserts one comment saved at `moment`. The contact and the text go in as
// typed; the district and ward come from the bill so the printout can name
// them. Throws DbError when the row is refused.
void saveCallerComment(const CommentsBill &bill, const QString &contact, const QString &comment,
                       const QDateTime &moment);

// The contact box's shortcut: exactly "O" (after trimming) stands for the
// owner handed over; anything else stays as typed.
QString expandContactShortcut(const QString &typed, const QString &ownerName);

// Whether leaving the window should offer to save the comment box: only text
// that is not already a saved comment. `shownSaved` is the saved comment the
// box was last filled with (none when it has not been filled from the list).
bool commentNeedsSaving(const QString &boxText, const std::optional<QString> &shownSaved);

// The "Caller Comments" printout of `rows` (not empty) on the surface as it
// stands; `today` heads every page. Ends nothing: the caller ends the job.
void printCallerComments(PrintSurface &s, const QList<CallerComment> &rows, const QDate &today);
