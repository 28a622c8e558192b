#pragma once
// The county and school distribution reports: one design, with the taxing
// body's titles, column captions, columns, totals and summary.
#include <array>
#include "distreport_engine.h"

namespace distreport {

// The heading texts of one run.
struct BodyHeading {
    Collector collector;
    QString disbNumber; // two digits
    Period period;
};

// Sums of a run of consecutive amount columns (face, D, P per part).
template <int N>
struct ColumnSums {
    int count = 0;
    std::array<Money, N> v{};
    void add(const DetailRow &row, int firstColumn)
    {
        ++count;
        for (int k = 0; k < N; ++k) v[k] += row.funds[firstColumn + k];
    }
    Money total() const
    {
        Money t;
        for (Money m : v) t += m;
        return t;
    }
};

// A pay-period bucket: rows and the face of the body's two columns.
struct PeriodBucket {
    int count = 0;
    Money first, second;
    Money special; // a special tax with no line of its own: in the block's total only
};

struct SchoolTotals {
    ColumnSums<6> section, grand; // School, DSchool, PSchool, Sch1Face, DSch1Face, PSch1Face
    PeriodBucket faceOnly, discountOnly, penaltyOnly;
    int instFaceCount = 0, instPenCount = 0;
    Money instFace, instPenFace, instPenPenalty;
    std::array<Money, 3> installmentFace{}, installmentPenalty{};
    void add(const DetailRow &row);
};

struct CountyTotals {
    ColumnSums<9> section, grand; // County ... PC1Face
    PeriodBucket faceOnly, discountOnly, penaltyOnly;
    void add(const DetailRow &row);
};

class BodyReport : public DistributionReport {
public:
    BodyReport(QChar body, BodyHeading heading) : body_(body), h_(std::move(heading)) {}
    QStringList heading(Section section, int page, const QDate &today) const override;
    QString detailLine(const DetailRow &row) const override;

protected:
    // The section or grand totals line of the body's five columns.
    QString totalsLine(const QString &label64, int count, const Money *v, Money total) const;
    QChar body_;
    BodyHeading h_;
};

class SchoolReport : public BodyReport {
public:
    explicit SchoolReport(BodyHeading heading) : BodyReport(QLatin1Char('S'), std::move(heading)) {}
    void clearSectionTotals() override { totals_.section = {}; }
    void clearGrandTotals() override;
    void addToTotals(const DetailRow &row) override { totals_.add(row); }
    QString sectionTotalsLine() const override;
    TotalsPage grandTotals() const override;
    const SchoolTotals &totals() const { return totals_; }

private:
    SchoolTotals totals_;
};

class CountyReport : public BodyReport {
public:
    explicit CountyReport(BodyHeading heading) : BodyReport(QLatin1Char('C'), std::move(heading)) {}
    void clearSectionTotals() override { totals_.section = {}; }
    void clearGrandTotals() override;
    void addToTotals(const DetailRow &row) override { totals_.add(row); }
    QString sectionTotalsLine() const override;
    TotalsPage grandTotals() const override;
    const CountyTotals &totals() const { return totals_; }

private:
    CountyTotals totals_;
};

} // namespace distreport
