#pragma once
// The group of per-tax amount boxes that the void, reprint and refund windows
// share: county, municipal and school columns with their totals and a grand
// total, each box named as the windows' callers and scripts know it.
#include <QString>
#include <array>
#include "money.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

struct AmountsGroup {
    QGroupBox *frame = nullptr; // fraAmounts
    // The nine parts in Funds::parts() order: County, Library, C1Face, Twp,
    // SpecFace(1..3), School, Sch1Face.
    std::array<QLabel *, 9> partLabel{};
    std::array<QLineEdit *, 9> partBox{};
    QLabel *lblCTotal = nullptr, *lblTTotal = nullptr, *lblSTotal = nullptr, *lblTotal = nullptr;
    QLineEdit *txtCTotal = nullptr, *txtTTotal = nullptr, *txtSTotal = nullptr, *txtTotal = nullptr;

    // Hides or shows one part's label and box together.
    void showPart(int part, bool shown);
    // Fills the nine boxes and the four totals with the pattern; hidden
    // boxes are filled and counted as well.
    void fill(const std::array<Money, 9> &parts, const QString &pattern);
    void clear();
};

// Builds the group inside `parent`; the library, county special, municipal
// special and school special places start hidden.
AmountsGroup buildAmountsGroup(QWidget *parent);

// Boxes that only show what the program puts there read dark on grey.
void readableShownBoxes(QWidget *window);

// The totals of nine parts: county, municipal, school, grand total.
std::array<Money, 4> partTotals(const std::array<Money, 9> &parts);
