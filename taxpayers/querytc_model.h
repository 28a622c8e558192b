#pragma once
// The taxpayer grid's designed columns over the rows of the last search.
// Detached, it shows no rows and keeps its columns for the next search.
#include <QAbstractTableModel>
#include <QString>
#include "querytc_engine.h"

class TaxpayerGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        const char *caption;
        int widthTwips;
    };
    static constexpr int kColumns = 18;
    static const Column &column(int c);
    // The column captioned so, or -1.
    static int columnOf(const QString &caption);
    // What a cell shows: the three amounts as "$" and "#,##0.00", every other
    // column the stored value as it is; a line whose bill was not there to
    // read shows no amounts and no flags.
    static QString cellText(const TaxpayerGridRow &row, int column);

    explicit TaxpayerGridModel(const TaxpayerSearch &search, QObject *parent = nullptr);

    void bind();
    void detach();
    bool isBound() const { return bound_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TaxpayerSearch &search_;
    bool bound_ = false;
};
