#pragma once
// The frame of the program: every working window opens inside it.
#include <QMainWindow>

class QMdiArea;

class frmVirUdovarizo : public QMainWindow {
    Q_OBJECT
public:
    explicit frmVirUdovarizo(QWidget *parent = nullptr);
    QMdiArea *mdiArea() const { return mdi_; }

private:
    QMdiArea *mdi_;
};
