#pragma once
// The receipt grid's columns over the rows of a receipt search. Detached, it
// shows no rows and keeps its columns for the next search.
#include <QAbstractTableModel>

class ReceiptSearch;

class ReceiptGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReceiptGridModel(const ReceiptSearch &search, QObject *parent = nullptr);

    // Shows the search's rows as they are now / shows none.
    void bind();
    void detach();
    bool isBound() const { return bound_; }

    // Designed width of a column, in twips.
    static int columnWidthTwips(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ReceiptSearch &search_;
    bool bound_ = false;
};
