#pragma once
// What the three millage windows share: their boxes and frames, reading and
// filling the boxes by name, Clear Screen, the date button and Accept.
#include <QString>
#include <functional>
#include <optional>
#include "millage_engine.h"

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace millageform {

// ---- Controls ----------------------------------------------------------

// A box of about `chars` characters; a maxLength of 0 leaves it unlimited.
QLineEdit *box(QWidget *parent, const char *name, int chars, int maxLength = 0, const QString &toolTip = {});
// A box that only shows a value: disabled, so it takes no focus and no typing.
QLineEdit *shownBox(QWidget *parent, const char *name, int chars, int maxLength = 0);

// A rate frame with its grid; row 0 holds "Millage / Tax Amount", "Discount"
// and "Penalty" over columns 1 to 3, as labels named by `headingNames` when given.
QGroupBox *rateFrame(QWidget *parent, const char *name, const QString &caption,
                     const std::array<const char *, 3> &headingNames = {nullptr, nullptr, nullptr});
QGridLayout *gridOf(QGroupBox *frame);
// One row of a rate frame: its caption in column 0, then the boxes (null: none).
void rateRow(QGroupBox *frame, int row, const QString &caption, QWidget *mill, QWidget *discount = nullptr,
             QWidget *penalty = nullptr);
// The special-tax row of a body ("County", "School", ...): its caption, its
// millage box, "Tax Name:" under Discount and the name box under Penalty.
void specialRow(QGroupBox *frame, int row, const QString &body, QWidget *mill, QWidget *taxName);

// A horizontal rule across the rate frame's grid at `row`.
void ruleRow(QGroupBox *frame, int row);

// The seven date rows of one set, "Mail Date:" to "Tax Claim Date:", boxes
// named prefix + MailDate ... TaxDate, in the grid from `firstRow` at `column`.
void dateRows(QGridLayout *grid, int firstRow, int column, QWidget *parent, const QString &prefix);

// The window's buttons "&Accept" (bold), "&Reset", "&Clear Screen",
// "&Print Screen" and "E&xit", named cmdAccept ... cmdExit.
struct Buttons {
    QPushButton *accept, *reset, *clearScreen, *printScreen, *exit;
};
Buttons buttons(QWidget *window);

// ---- Boxes by name -------------------------------------------------------

// Every text box, check box and option button of the window by name.
millage::BoxTexts readBoxes(QWidget *window);
// Puts each named value into its box; an option named "0" is left alone
// (its partner named "1" turns it off).
void showBoxes(QWidget *window, const millage::BoxTexts &values);
// Empties every text box, unticks every check box, turns every option off.
void clearBoxes(QWidget *window);
// Gives the focus to the named box of the window.
void focusBox(QWidget *window, const QString &name);

// ---- Handlers ----------------------------------------------------------

// FigureDatesOnMailDate on the set whose boxes are prefix + MailDate ...:
// a mail date that is not a date shows `message` and changes nothing.
void figureDatesOnMailDate(QWidget *window, const QString &prefix, const QString &message);

// A load under the wait window: `load` fills the boxes and gives the key of
// the row shown; it throws DbError when a read fails or the row is missing,
// and the collector is told. The focus then goes to `focus`.
std::optional<millage::RowKey> loadRow(QWidget *window, const QString &focus,
                                       const std::function<millage::RowKey()> &load);
// The DbError of a row that is not on file.
[[noreturn]] void rowNotOnFile(const QString &which);

using Check = std::function<std::optional<millage::CheckFailure>(millage::BoxTexts &)>;
using Columns = std::function<QList<millage::Assignment>(const millage::BoxTexts &)>;
// Accept: the checks (boxes turned to "0" show it), then the save of the
// loaded row under the wait window, then `done` ("Record Changed") or why
// nothing was saved. Without a loaded row nothing is written.
void accept(QWidget *window, const Check &check, const Columns &columns, const std::optional<millage::RowKey> &row,
            const QString &done);

} // namespace millageform
