#pragma once
// The township, borough or city distribution report: its headings in the
// "350" layout and the other, its lines, its totals and its summary page.
#include <array>
#include "distreport_engine.h"

namespace distreport {

// What the municipal report adds up over one copy.
struct MunicipalTotals {
    // Sums of Twp, DTwp, PTwp, S1Face ... PS3Face, in that order.
    using Twelve = std::array<Money, 12>;
    int secCount = 0;
    Twelve sec{};
    int grandCount = 0;
    Twelve grand{};
    // Face by the period the municipal tax was paid in (Twp, S1Face, S2Face, S3Face).
    int sumCountF = 0, sumCountD = 0, sumCountP = 0;
    Money sumTwpF, sumTwpD, sumTwpP, sumS1F, sumS1D, sumS1P, sumS2F, sumS2D, sumS2P, sumS3F, sumS3D, sumS3P;
    // Installments.
    int instCountF = 0, instCountP = 0;
    Money instF, instP, instPen;
    std::array<Money, 3> inst{}, instPenalty{};

    void clearSection();
    void clearGrand();
    // Installments count only when `installments` and the row's municipal
    // part is the installment payment.
    void add(const DetailRow &row, bool installments = true);
};

// How the edition totals the municipal report. The school edition keeps no
// installments on municipal rows.
struct MunicipalRules {
    bool installments = true;
};

// The heading texts of one run.
struct MunicipalHeading {
    Collector collector;
    QString disbNumber; // two digits
    Period period;
};

class MunicipalReport : public DistributionReport {
public:
    MunicipalReport(Surface surface, MunicipalHeading heading, MunicipalRules rules = {});

    QStringList heading(Section section, int page, const QDate &today) const override;
    QString detailLine(const DetailRow &row) const override;
    void clearSectionTotals() override { totals_.clearSection(); }
    void clearGrandTotals() override { totals_.clearGrand(); }
    void addToTotals(const DetailRow &row) override { totals_.add(row, rules_.installments); }
    QString sectionTotalsLine() const override;
    TotalsPage grandTotals() const override;

    const MunicipalTotals &totals() const { return totals_; }
    // "Township", "Borough", "City", or blanks for any other flag; 8 wide.
    QString typeLeft() const;
    QString typeRight() const;

private:
    QString specName(int i) const; // 1-based, right-aligned in 10
    QString amountsLine(const QString &lead, const MunicipalTotals::Twelve &sums) const;

    Surface surface_;
    MunicipalHeading h_;
    MunicipalRules rules_;
    MunicipalTotals totals_;
};

} // namespace distreport
