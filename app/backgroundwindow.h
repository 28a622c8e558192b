#pragma once
// The background window: a picture filling the main window behind the
// working windows. It never takes the focus or a click.
#include <QWidget>

class QMdiArea;

class frmZorb : public QWidget {
    Q_OBJECT
public:
    explicit frmZorb(QWidget *parent = nullptr);
    // Keeps `frame` (the sub-window holding this one) filling what `area`
    // shows, however it is scrolled.
    void followArea(QMdiArea *area, QWidget *frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillArea();
    void fitScrollBars();

    QWidget *imgZorbLarge_;
    QMdiArea *area_ = nullptr;
    QWidget *frame_ = nullptr;
};
