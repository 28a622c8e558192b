#pragma once
// The frame of the program: every working window opens inside it, and closing
// it ends the program.
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
#include "backgroundwindow.h"
struct MenuItemDef;

class frmVirUdovarizo : public QMainWindow {
    Q_OBJECT
public:
    // Builds the menus of the running edition (appState().edition).
    explicit frmVirUdovarizo(QWidget *parent = nullptr);
    ~frmVirUdovarizo() override;

    QMdiArea *mdiArea() const { return mdi_; }
    // The menu item (or menu, or separator) of that object name, or null.
    QAction *menuItem(const QString &objectName) const;

    // Shows the background window frmZorb behind the working windows.
    void showBackground();
    frmZorb *background() const { return zorb_; }

    // True from the start of the load unless the database could not be
    // opened; closing asks the backup question only while it is true.
    bool databaseOpened() const { return databaseOpened_; }
    void setDatabaseOpened(bool opened) { databaseOpened_ = opened; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void menuChosen(const MenuItemDef &item);

    QMdiArea *mdi_;
    QPointer<frmZorb> zorb_;
    bool databaseOpened_ = false;
    bool closing_ = false;
};

// The program's main window while it lives, else null.
frmVirUdovarizo *mainWindow();
