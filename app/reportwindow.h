#pragma once
// What every report window has: its name and caption, its size in twips in
// the form font, and Print, Exit and (in most) Preview with Enter and Esc on
// them. A window makes and places its own buttons, then connects them here;
// it keeps only what is its own: its boxes, its run and its messages.
#include <QWidget>
#include <functional>

class QKeyEvent;
class QPushButton;

class ReportWindow : public QWidget {
    Q_OBJECT
public:
    QPushButton *cmdPrintPreview = nullptr; // none in a window that only prints
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExit = nullptr;

public slots:
    virtual void cmdPrint_Click() = 0;
    void cmdExit_Click();

protected:
    ReportWindow(QWidget *parent, const QString &name, const QString &caption, int widthTwips, int heightTwips);

    // Each button made goes to its handler, Preview to `preview`.
    void connectButtons(const std::function<void()> &preview = {});
    // Enter clicks Preview (Print where there is no Preview), Esc clicks Exit.
    void keyPressEvent(QKeyEvent *event) override;
};
