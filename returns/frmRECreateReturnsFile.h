#pragma once
// The returns workbook window: one of five choices of taxes, then Create
// writes the unpaid bills into a workbook on the desktop and closes.
#include <QWidget>
#include <optional>
#include "returnsworkbook_engine.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRECreateReturnsFile : public QWidget {
    Q_OBJECT
public:
    explicit frmRECreateReturnsFile(QWidget *parent = nullptr);

    QRadioButton *optAllTaxes = nullptr, *optCountyTwp = nullptr, *optCounty = nullptr, *optTwp = nullptr,
                 *optSchool = nullptr;
    QLineEdit *txtCount = nullptr;
    QPushButton *cmdCreate = nullptr;

    // The chosen option, if any.
    std::optional<returns::WorkbookOption> option() const;

public slots:
    void cmdCreate_Click();

private:
    // The full path of the workbook; false when the collector keeps an existing file.
    std::optional<QString> targetPath(returns::WorkbookOption option, bool &onDesktop);
};
