/*
 * Builds the program's main window: an MDI area as the central widget, a menu bar made from the
 * running edition's menu definition, and the close sequence that ends the program. Each menu entry
 * that names a window is connected to menuChosen, which writes any receipt order and then hands
 * the window name to openWindow. showBackground puts frmZorb inside the MDI area behind the
 * working windows. closeEvent closes the other loaded windows, asks about a backup while the
 * database is open, closes the connection and finally closes the background.
 */
#include "mainwindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include "appstate.h"
#include "backgroundwindow.h"
#include "db.h"
#include "mainmenus.h"
#include "messages.h"
#include "windows.h"

namespace {
// A QPointer, so mainWindow() returns null once the window object is destroyed.
QPointer<frmVirUdovarizo> g_main;
}

frmVirUdovarizo *mainWindow() { return g_main; }

frmVirUdovarizo::frmVirUdovarizo(QWidget *parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmVirUdovarizo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(appState().edition == Edition::School
                       ? QStringLiteral("Ostervane County Tax Collector - Pellisford School")
                       : QStringLiteral("Ostervane County Tax Collector"));
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(palette().brush(QPalette::Dark));
    // A window larger than the work area (a small screen, a task bar) is
    // reached by scrolling, not only by dragging it or by its shortcut keys.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    buildMenus();
    g_main = this;
    adoptWindow(objectName(), this);
}

frmVirUdovarizo::~frmVirUdovarizo()
{
    // The pointer is cleared only while it still names this window, so destroying an older window
    // leaves a newer one registered.
    if (g_main == this) g_main = nullptr;
}

// Walks the definition once, holding the current menu and submenu. A Bar entry without a window
// starts a new menu and ends any submenu. A Bar entry with a window becomes a command on the bar
// and leaves no menu to fill. Example: Bar "File", Item "Reports", SubItem "Daily" gives File >
// Reports > Daily.
void frmVirUdovarizo::buildMenus()
{
    QMenu *menu = nullptr;
    QMenu *submenu = nullptr;
    const QList<MenuItemDef> defs = mainMenuDefinition(appState().edition);
    for (int i = 0; i < defs.size(); ++i) {
        const MenuItemDef &d = defs[i];
        // An Item opens a submenu only when the very next entry is a SubItem; otherwise it becomes
        // an ordinary action.
        const bool opensSubmenu = d.level == MenuItemDef::Item && i + 1 < defs.size()
                                  && defs[i + 1].level == MenuItemDef::SubItem;
        QAction *action = nullptr;
        if (d.level == MenuItemDef::Bar) {
            submenu = nullptr;
            if (d.window.isEmpty()) {
                menu = menuBar()->addMenu(d.caption);
                menu->setObjectName(d.objectName);
                action = menu->menuAction();
            } else {
                menu = nullptr;
                action = menuBar()->addAction(d.caption);
            }
        } else {
            QMenu *into = d.level == MenuItemDef::SubItem ? submenu : menu;
            // Entries with nowhere to go, such as an Item after a bar command or a SubItem with no
            // open submenu, are skipped and get no action.
            if (!into) continue;
            if (d.isSeparator()) {
                action = into->addSeparator();
            } else if (opensSubmenu) {
                submenu = into->addMenu(d.caption);
                submenu->setObjectName(d.objectName);
                action = submenu->menuAction();
            } else {
                action = into->addAction(d.caption);
            }
        }
        // The object name goes on every action, menus and separators included, so menuItem can
        // find any of them by name.
        action->setObjectName(d.objectName);
        action->setEnabled(d.enabled);
        action->setVisible(d.visible);
        // d is captured by value, so the handler keeps its own copy of the definition after defs
        // goes out of scope.
        if (!d.window.isEmpty()) connect(action, &QAction::triggered, this, [this, d] { menuChosen(d); });
    }
}

void frmVirUdovarizo::menuChosen(const MenuItemDef &item)
{
    // A disabled definition opens nothing, even when its action is triggered.
    if (!item.enabled) return;
    // The report window reads the order when it loads, so it is written first.
    if (!item.receiptOrder.isEmpty()) appState().ReceiptReportOrder = fixedText(item.receiptOrder, 4);
    openWindow(item.window);
}

QAction *frmVirUdovarizo::menuItem(const QString &objectName) const
{
    // findChildren searches recursively, so actions inside menus and submenus are found; when
    // several share a name, the first one found is returned.
    const QList<QAction *> actions = findChildren<QAction *>(objectName);
    return actions.isEmpty() ? nullptr : actions.first();
}

void frmVirUdovarizo::showBackground()
{
    // zorb_ is a QPointer, so a second call does nothing while the background exists and builds a
    // new one once it is gone.
    if (zorb_) return;
    zorb_ = new frmZorb;
    QMdiSubWindow *sub = mdi_->addSubWindow(zorb_, Qt::FramelessWindowHint);
    sub->setObjectName(QStringLiteral("frmZorbFrame"));
    // Never takes the focus or a click, never moves, stays behind everything.
    sub->setEnabled(false);
    sub->setGeometry(QRect(QPoint(0, 0), mdi_->viewport()->size()));
    sub->show();
    // Lowered after show(), so it sits beneath every subwindow already open.
    sub->lower();
    zorb_->followArea(mdi_, sub);
    zorb_->repaint();
    adoptWindow(zorb_->objectName(), zorb_);
}

void frmVirUdovarizo::closeEvent(QCloseEvent *event)
{
    // closing_ makes the sequence run once; any later close event is accepted without closing
    // windows or asking again.
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;

    // The windows inside and the program's other windows close first, each
    // with its own close handling, as they do when the user closes them.
    for (QWidget *w : loadedWindows())
        if (w != this && w != zorb_) closeWindow(w);

    if (databaseOpened_) {
        const MsgResult answer = Messages::show(
            this,
            QStringLiteral("It is recommended that you back up your data to avoid any accidentalal data loss. "
                           "Would you like to backup your data now?"),
            QStringLiteral("Backup Data"), MsgButtons::YesNo, MsgIcon::Question);
        // The backup window is opened before DbConnection::close runs.
        if (answer == MsgResult::Yes) openWindow(QStringLiteral("frmBackupData"));
    }

    DbConnection::close();
    if (zorb_) closeWindow(zorb_);
    event->accept();
}
