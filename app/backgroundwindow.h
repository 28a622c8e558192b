#pragma once
// The background window: a picture filling the main window behind the
// working windows. It never takes the focus or a click.
#include <QWidget>

class frmZorb : public QWidget {
    Q_OBJECT
public:
    explicit frmZorb(QWidget *parent = nullptr);
    // Keeps `frame` (the sub-window holding this one) as large as `area`.
    void followArea(QWidget *area, QWidget *frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *imgZorbLarge_;
    QWidget *area_ = nullptr;
    QWidget *frame_ = nullptr;
};
