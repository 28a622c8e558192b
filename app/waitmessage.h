#pragma once
// The wait message shown during a lengthy database or file operation.
#include <QWidget>

class QLabel;

class frmMessage : public QWidget {
    Q_OBJECT
public:
    static QString designText();   // "   ***  Searching  ***   ***  Please Wait  ***"

    // Loads the window if needed (2475 x 4740 twips, centred on the main
    // window), puts the text into lblMessage, shows it without taking the
    // focus and draws it at once.
    static frmMessage *showMessage(const QString &text = designText());
    // Puts the design text back and hides the window (it stays loaded).
    static void hideMessage();
    // Puts the design text back and closes the window.
    static void closeMessage();

    QLabel *lblMessage() const { return lblMessage_; }

private:
    explicit frmMessage(QWidget *parent);
    QLabel *lblMessage_;
};
