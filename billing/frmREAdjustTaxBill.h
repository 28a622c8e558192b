#pragma once
// The adjustment window: looks a bill up through all its versions, or gives
// a new bill the next added-bill number; recomputes the tax from the
// assessment or from typed face amounts; saves a new version or the added
// bill, and hands a refund of portions already paid to the paid-refund
// window. The computing lives in adjust_compute.h, the reading and writing
// in adjust_engine.h.
#include <QHash>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include "adjust_engine.h"

class QCheckBox;
class QComboBox;
class QFocusEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmREAdjustTaxBill : public QWidget {
    Q_OBJECT
public:
    explicit frmREAdjustTaxBill(QWidget *parent = nullptr);
    // The school edition's window: installments under the school rate,
    // Calculate on the school total, ACCEPT storing installments as typed.
    explicit frmREAdjustTaxBill(Edition edition, QWidget *parent = nullptr);

public slots:
    // Called by name by the query windows when they hand a bill over.
    void cmdClearScreen_Click();
    void txtBillNo_LostFocus();

    void cmdAccept_Click();
    void cmdCalculate_Click();
    void cmdPaymentInfo_Click();
    void cmdPrintScreen_Click();
    void CmdQuery_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Pressing { Nothing, BusyButton, Accept };

    void buildControls();
    void load();
    void cboAction_Click();
    void portionClicked(int body);
    void chkHFFlag_Click();
    void assessmentLeft(QLineEdit *box, bool accepting);
    void faceLeft(QLineEdit *box);
    void installmentChanged(int n);

    void showBillRow(const QSqlRecord &row, bool version);
    void showAddressRow(const QSqlRecord &row);
    void showBillAmounts(const QSqlRecord &row);
    bool lookUp();

    // Each false after its message: a box that does not read, a tax too large
    // for its box, figures past the range of Money; nothing is shown of the run.
    bool computeTaxFromAssessment();
    bool computeTaxFromFaceAmounts();
    bool recompute(const std::function<void()> &run);
    // A box a recomputation reads that holds no number: the run stops with
    // the box's own message rather than count it as zero.
    struct UnreadableBox {
        QLineEdit *box;
        QString message;
    };
    // A figure the boxes cannot take: the run stops and shows nothing of it.
    struct TooLargeForBox {
        QLineEdit *box;
    };
    // The box's amount (an empty box: zero), or UnreadableBox.
    static Money amountIn(QLineEdit *box);
    // The assessment and exclusion boxes read together; the box being left
    // is read as typed, the others blank as zero.
    adjust::AssessmentCheck assessmentTyped(const QLineEdit *boxLeft = nullptr) const;
    std::array<QLineEdit *, adjust::kWholeBoxes> wholeBoxes() const;
    // The name a message gives an amount box: its label's ("County", "Payment #1").
    QString boxName(const QLineEdit *box) const;
    // Tells and gives true when the box holds an amount no amount box takes.
    bool refuseTooLarge(QLineEdit *box);
    void showAmounts(const std::array<Money, adjust::kParts> &faces, const adjust::BodyTotals &sums);
    void showInstallments(const std::array<Money, 3> &amounts);
    std::array<Money, adjust::kParts> facesShown() const;
    adjust::InstallmentState installmentState() const;
    bool addAction() const;
    void setAmountBoxesEnabled(int body, bool enabled);

    bool acceptChecks(adjust::SaveRequest &r);
    void refundPaidPortions(const adjust::SaveRequest &r);
    void afterSave(const adjust::SaveRequest &r);

    Pressing pressing(const QFocusEvent *event) const;

    // Controls, named as the rest of the program knows them.
    QComboBox *cboAction, *cboState, *cboLandUse;
    QLineEdit *txtBillNo, *txtAdjNo, *txtControl, *txtMap3, *txtMap4, *txtMap5, *txtName, *txtCoOwner, *txtAddr1,
        *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtDesc1, *txtDesc2, *txtDesc3, *txtDeedBook, *txtDeedPage,
        *txtAcreage, *txtAssLand, *txtAssImpr, *txtAssTotal, *txtReason, *txtHSExclusion, *txtFSExclusion,
        *txtExcFace;
    QCheckBox *chkCounty, *chkTwp, *chkSchool, *chkHFFlag, *chkReportable, *chkUSPS, *chkPrintBillCT,
        *chkPrintBillSC;
    QPushButton *cmdClearScreen, *CmdQuery, *cmdPaymentInfo, *cmdPrintScreen, *cmdExit, *cmdAccept, *cmdCalculate;
    QGroupBox *fraAdjustCTS, *fraExclusion, *fraAmounts, *fraInstallments;
    QLabel *lblCounty, *lblLibrary, *lblC1Face, *lblCTotal, *lblTwp, *lblTTotal, *lblSchool, *lblSch1Face, *lblSTotal;
    std::array<QLabel *, 3> lblSpecFace;
    QLineEdit *txtCounty, *txtLibrary, *txtC1Face, *txtCTotal, *txtTwp, *txtTTotal, *txtSchool, *txtSch1Face,
        *txtSTotal, *txtTotal;
    std::array<QLineEdit *, 3> txtSpecFace, txtPayment;
    std::array<QLineEdit *, adjust::kParts> faceBoxes;
    std::array<QCheckBox *, 3> portionBoxes;

    bool schoolAcceptRecompute();

    // What the window itself last wrote into an assessment or face box:
    // leaving a box whose value is still that recomputes nothing, so amounts
    // typed elsewhere (a face of an earlier version, installments) stay.
    void settle(std::initializer_list<QLineEdit *> boxes);
    void settleFaces();
    bool changedSinceSettled(QLineEdit *box) const;
    QHash<const QLineEdit *, QString> settled_;
    // The collector typed an installment since the window last wrote them.
    bool installmentsTyped_ = false;
    // A paid body in the refund sense: paid in full, by its flag and its installments.
    bool portionPaid(int body) const;
    // The body the installments belong to is ticked and partly paid by them.
    bool installmentBodyPartlyPaid() const;

    // Window state.
    Edition edition_ = Edition::Main;
    adjust::WindowSettings settings_;
    adjust::Levied levied_;
    std::optional<adjust::BillVersions> bill_; // the looked-up bill; none while adding
    int nextAdjNo_ = 1;
    QString landUseDesc_;
    bool createRefund_ = false;
    std::array<bool, 3> portionRefund_{};      // CountyRefund, TwpRefund, SchoolRefund
    bool busy_ = false;                        // IsBusy
    bool acceptPressed_ = false;
    bool sendingBack_ = false;                 // an assessment box refused takes the focus back
    adjust::PeriodTotals totals_;              // NewPeriodTotals
    adjust::Installments installments_;        // with the installment penalty amounts
    Money schoolTotal_;
    std::optional<qint64> billNumRead_;        // TCBillNum when the add action was chosen
};
