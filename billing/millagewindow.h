#pragma once
// What the three millage windows do alike: each loads its row on activation
// and on Reset, and has Accept, Clear Screen, Print Screen and Exit.
#include <QWidget>
#include <optional>
#include "millage_form.h"

class MillageWindow : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString name, caption;
        QString firstBox;            // takes the focus after a load and a Clear Screen
        millageform::Check check;    // Accept's checks
        millageform::Columns columns; // what Accept writes
        QString done;                // "Record Changed" or "Record Updated"
    };

public slots:
    // Loads every box from the stored row; runs on each activation and on Reset.
    void Form_Activate();
    void cmdAccept_Click();
    void cmdReset_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

protected:
    MillageWindow(Setup setup, int widthTwips, int heightTwips, QWidget *parent);
    // Reads the window's rows and fills its boxes; returns the key of the row
    // Accept writes. Throws DbError when a read fails or the row is missing.
    virtual millage::RowKey loadBoxes() = 0;
    // Connects the five buttons to their handlers.
    void connectButtons(const millageform::Buttons &b);

private:
    Setup setup_;
    // The row as last loaded: Accept writes to it alone.
    std::optional<millage::RowKey> row_;
};
