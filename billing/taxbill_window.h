#pragma once
// What the two tax-bill windows share: the same boxes in the same places,
// the checks of the bill number and the margins, the display rows of the
// bill being printed, and the end of a run.
#include <QWidget>
#include <functional>
#include "printsurface.h"
#include "taxbill_engine.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TaxBillWindow : public QWidget {
    Q_OBJECT
public:
    // Titles of the run's messages, whatever the window's caption.
    static constexpr const char *kRunTitle = "Print Real Estate Tax Bills";
    static constexpr const char *kNoBills =
        "There are no tax bills for the selected districts and billing time frame. Make sure that you have "
        "created the tax billing files for the selected districts.";
    static constexpr const char *kNoMillage =
        "Township/Borough/City Millage Information not available for this tax year.";

public slots:
    // Called by name by the windows that hand a bill over.
    virtual void cmdOK_Click() = 0;
    void cmdCancel_Click();

protected:
    TaxBillWindow(const QString &name, const QString &caption, QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;

    // The checks of the boxes, in order; false after the message.
    bool entriesPass();
    // Writes the stored form of the bill number back into the box and returns it.
    QString normaliseBillNumber();
    void showDisplayRows();
    void showBill(const TaxBillParcel &parcel, const QString &name);
    // Shows the message of a bill that could not be read; true when the
    // window is to close (an integrity stop).
    bool reportLoadFailure(taxbill::LoadStatus status);
    // Reads the bill and the county, shows the bill as first billed, and
    // reports a bill that cannot be read (closing the window at an integrity
    // stop); false when the run ends there.
    bool readBillShown(const QString &billNo, TaxBill &bill);
    // The job ("Tax Bill " and the number) on the current printer, portrait
    // letter, on the sides given; the sheet drawn by `draw`; the completion
    // message; the boxes emptied for the next bill. A sheet whose figures
    // could not be read or computed is aborted and told.
    void printSheet(const QString &billNo, const std::function<void(PrintSurface &)> &draw,
                    JobSides sides = JobSides::Single);
    void showDbFailure(const std::exception &e);
    int leftMargin() const;
    int topMargin() const;

    QLabel *lblYear, *lblSBillNo, *lblLeftMargin, *lblTopMargin, *lblControl, *lblMap, *lblName;
    QLineEdit *txtYear, *txtBillNo, *txtLeftMargin, *txtTopMargin, *txtControl, *txtMap, *txtName;
    QCheckBox *chkPrintAddress;
    QPushButton *cmdOK, *cmdCancel;
};
