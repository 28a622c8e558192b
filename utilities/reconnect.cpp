#include "reconnect.h"

#include <QWidget>
#include "appstate.h"
#include "db.h"
#include "startup.h"
#include "windows.h"

void closeOtherWindows(QWidget *own)
{
    const QString mine = own ? own->objectName() : QString();
    // A snapshot: closing one window never skips the next.
    for (QWidget *w : loadedWindows()) {
        const QString name = w->objectName();
        if (name == QLatin1String("frmVirUdovarizo") || name == QLatin1String("frmZorb") || name == mine) continue;
        closeWindow(w);
    }
    if (own) own->repaint();
}

bool reconnectDatabase(QString *error)
{
    if (!DbConnection::reopen(error)) return false;
    try {
        const StartupRows rows = readStartupRows();
        // The file now in place may be of an earlier version (a restored
        // backup): it gets the start-up's one-time upgrade as well.
        upgradeReceiptTables(appState().edition);
        if (QWidget *main = findWindow(QStringLiteral("frmVirUdovarizo")))
            main->setWindowTitle(municipalCaption(appState().edition, rows, false));
        appState().CurrentTaxYear = fixedText(rows.taxYear, 4);
    } catch (const DbError &e) {
        if (error) *error = QString::fromStdString(e.what());
        return false;
    }
    return true;
}
