#pragma once
// frmRETransferDistributionEMail and frmRETransferDistributionDesktop: the
// chosen bodies' distribution files mailed, or copied to the desktop.
#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TransferDistributionWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { EMail, Desktop };
    explicit TransferDistributionWindow(Kind kind);

private:
    void transfer();
    // One body's file mailed or copied; the empty text when it went.
    QString handOver(int body, const QString &path, const QString &fileName);

    Kind kind_;
    QString district_, ward_, taxYear_;
    std::array<QCheckBox *, 3> ticks_{};
    std::array<QLineEdit *, 3> numbers_{};
    QPushButton *cmdTransfer = nullptr;
};
