#pragma once
// The main window's menu bar as data: what each item reads, what it opens.
#include <QList>
#include <QString>
#include "appstate.h"

struct MenuItemDef {
    enum Level { Bar, Item, SubItem };
    Level level = Item;
    QString objectName;    // mnu...
    QString caption;       // with its access key; empty for a separator
    QString window;        // the window it opens; empty for a menu or separator
    QString receiptOrder;  // ReceiptReportOrder written before the window opens
    bool enabled = true;
    bool visible = true;
    bool isSeparator() const { return caption.isEmpty(); }
};

// In menu-bar order. A Bar entry followed by Items is a menu; a Bar entry with
// a window is a command on the bar itself. An Item followed by SubItems opens
// a submenu.
QList<MenuItemDef> mainMenuDefinition(Edition edition);
