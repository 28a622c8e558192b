#pragma once
// A main window of one edition with that edition's windows registered, for
// window tests: modal windows do not wait, and everything opened goes (and the
// registrations and the edition are put back) with the object.
#include <QPointer>
#include <QString>
#include "appstate.h"
#include "mainwindow.h"

namespace testsupport {

class EditionWindows {
public:
    // The main window is made but not shown: the test sizes and shows it.
    explicit EditionWindows(Edition edition);
    ~EditionWindows();
    EditionWindows(const EditionWindows &) = delete;
    EditionWindows &operator=(const EditionWindows &) = delete;

    // The window opened by name, as the menus open it; null when it did not open.
    static QWidget *opened(const QString &name);
    // Gone with the sub-window that holds it, as a closed window is.
    static void close(QWidget *w);

    QPointer<frmVirUdovarizo> main;
};

} // namespace testsupport
