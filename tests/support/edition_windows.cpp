/*
 * Builds an edition's main window with its windows registered, main first and then the school ones
 * for the school edition. Modal waits are replaced by a no-op. The destructor deletes every other
 * loaded window before the main one, then clears registrations and sets the edition back to Main.
 */
#include "edition_windows.h"

#include <QApplication>
#include <QMdiSubWindow>
#include "schoolwindows.h"
#include "windows.h"
#include "windowset.h"

namespace testsupport {

EditionWindows::EditionWindows(Edition edition)
{
    appState().edition = edition;
    registerMainEditionWindows();
    if (edition == Edition::School) registerSchoolEditionWindows();
    // An empty wait lets a modal window return at once, so a test is not blocked.
    setModalWait([](QWidget *) {});
    main = new frmVirUdovarizo;
}

EditionWindows::~EditionWindows()
{
    if (main) {
        // The main window and its background are skipped here and go with main itself.
        for (QWidget *w : loadedWindows())
            if (w != main && w != main->background()) delete w;
        main->setDatabaseOpened(false);
        delete main.data();
    }
    setModalWait(nullptr);
    clearWindowRegistrations();
    appState().edition = Edition::Main;
}

QWidget *EditionWindows::opened(const QString &name)
{
    openWindow(name);
    // Pending events are processed before the window is looked up by name.
    QApplication::processEvents();
    return findWindow(name);
}

void EditionWindows::close(QWidget *w)
{
    QWidget *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    // Deleting the MDI sub-window also deletes the window it holds.
    delete (sub ? sub : w);
    QApplication::processEvents();
}

} // namespace testsupport
