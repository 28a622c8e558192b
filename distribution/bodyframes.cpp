/*
 * Shared setup for windows that show one frame and check box per taxing body. loadBodyFrames reads
 * the setup and shows only the bodies that levy a tax. If the read fails it reports the error and
 * disables the inputs. defaultAndCancelKeys maps Enter and Esc to the window's run and cancel
 * handlers.
 */
#include "bodyframes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include "db.h"
#include "messages.h"

namespace distribution {

std::optional<Setup> loadBodyFrames(QWidget *window, const QString &title, const BodyControls &controls,
                                    QPushButton *run)
{
    Setup setup;
    try {
        setup = loadSetup();
    } catch (const DbError &e) {
        Messages::show(window, QString::fromUtf8(e.what()), title, MsgButtons::Ok, MsgIcon::Critical);
        // On a failed read every check box and the run button are disabled; the frames are left as
        // they were.
        for (QCheckBox *c : controls.chk) c->setEnabled(false);
        run->setEnabled(false);
        return std::nullopt;
    }
    const std::array<bool, kBodies> levied = bodiesLevied(setup.rates);
    for (Body b : kAllBodies) {
        for (QWidget *w : {static_cast<QWidget *>(controls.fra[b]), static_cast<QWidget *>(controls.chk[b])}) {
            // Visibility and enabling both follow whether the body levies, so a hidden body can
            // never be ticked.
            w->setVisible(levied[b]);
            w->setEnabled(levied[b]);
        }
    }
    return setup;
}

bool defaultAndCancelKeys(QKeyEvent *event, QPushButton *run, const std::function<void()> &runClick,
                          const std::function<void()> &cancel)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // Enter with the run button disabled does nothing but is still consumed and reported as
        // handled.
        if (run->isEnabled()) runClick();
    } else if (event->key() == Qt::Key_Escape) {
        cancel();
    } else {
        return false;
    }
    event->accept();
    return true;
}

} // namespace distribution
