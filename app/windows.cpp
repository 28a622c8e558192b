#include "windows.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include "guard.h"
#include "mainmenus.h"
#include "mainwindow.h"

namespace {
struct Registration {
    WindowFactory factory;
    WindowKind kind = WindowKind::Child;
};

QHash<QString, Registration> &registrations()
{
    static QHash<QString, Registration> r;
    return r;
}

struct Loaded {
    QString name;
    QPointer<QWidget> window;
};

QList<Loaded> &loaded()
{
    static QList<Loaded> l;
    return l;
}

std::function<void(QWidget *)> &modalWait()
{
    static std::function<void(QWidget *)> w;
    return w;
}

void prune()
{
    auto &l = loaded();
    l.erase(std::remove_if(l.begin(), l.end(), [](const Loaded &e) { return e.window.isNull(); }), l.end());
}

bool isChild(WindowKind k) { return k == WindowKind::Child || k == WindowKind::ChildNoFocus; }
bool takesFocus(WindowKind k) { return k == WindowKind::Child || k == WindowKind::TopLevel; }

// Quits a wait loop when the window it watches is hidden or destroyed.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget *w, QEventLoop *loop) : loop_(loop)
    {
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, loop, &QEventLoop::quit);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide) loop_->quit();
        return false;
    }

private:
    QEventLoop *loop_;
};

void defaultModalWait(QWidget *w)
{
    QEventLoop loop;
    HideWatcher watcher(w, &loop);
    if (w->isVisible()) loop.exec();
}

// Focus goes to the control that last had it, else to the first tab stop.
void giveFocus(QWidget *w)
{
    QWidget *target = w->focusWidget();
    if (!target || !w->isAncestorOf(target)) {
        for (QWidget *c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain()) {
            if (w->isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
                target = c;
                break;
            }
        }
    }
    (target ? target : w)->setFocus(Qt::OtherFocusReason);
}

// The frame that moves with the window: its sub-window inside the main window.
QWidget *frameOf(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) return sub;
    return w;
}

QWidget *load(const QString &name, const Registration &reg)
{
    QWidget *w = reg.factory();
    if (!w) return nullptr;
    if (w->objectName().isEmpty()) w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    frmVirUdovarizo *main = mainWindow();
    if (isChild(reg.kind) && main) {
        // Keep the size the window gave itself, but never less than its
        // layout needs, once shown, to show every control whole (a window of
        // its own gets that from its layout); the sub-window adds its frame.
        const bool sized = w->testAttribute(Qt::WA_Resized);
        const QSize inner = sized ? w->size() : w->sizeHint();
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        sub->resize(sub->size() - w->size() + inner.expandedTo(w->minimumSizeHint()));
    } else {
        // A window of its own, owned by the main window so it ends with it.
        if (main) w->setParent(main, w->windowFlags() | Qt::Window);
        if (!takesFocus(reg.kind)) w->setAttribute(Qt::WA_ShowWithoutActivating);
        if (!w->testAttribute(Qt::WA_Resized)) w->resize(w->sizeHint());
    }
    centreOnMainWindow(w);
    loaded().append({name, w});
    return w;
}
} // namespace

void registerWindow(const QString &name, WindowFactory factory, WindowKind kind)
{
    registrations().insert(name, Registration{std::move(factory), kind});
}

void registerWindow(const QString &name, WindowFactory factory)
{
    registerWindow(name, std::move(factory), defaultWindowKind(name));
}

bool isWindowRegistered(const QString &name) { return registrations().contains(name); }

QStringList registeredWindowNames()
{
    QStringList names = registrations().keys();
    names.sort();
    return names;
}

WindowKind defaultWindowKind(const QString &name)
{
    static const QHash<QString, WindowKind> kinds = {
        {QStringLiteral("frmREPrintLeftForCollectionReport"), WindowKind::ChildNoFocus},
        {QStringLiteral("frmREPrintIneligibleAct1Report"), WindowKind::TopLevelNoFocus},
        {QStringLiteral("frmRECreateReturnsFile"), WindowKind::TopLevelNoFocus},
        {QStringLiteral("frmBackupData"), WindowKind::TopLevelModal},
        {QStringLiteral("frmRestoreData"), WindowKind::TopLevelModal},
        {QStringLiteral("frmRERefund"), WindowKind::TopLevelModal},
        {QStringLiteral("frmRERefundPaid"), WindowKind::TopLevelModal},
        {QStringLiteral("frmMessage"), WindowKind::TopLevelNoFocus},
        {QStringLiteral("frmPrintPreview"), WindowKind::TopLevel},
    };
    return kinds.value(name, WindowKind::Child);
}

namespace {
QWidget *openRegistered(const QString &name, const Registration &reg, OpenFocus focus);

// What the collector calls a window: the menu item that opens it.
QString menuCaptionOf(const QString &name)
{
    for (Edition e : {appState().edition, Edition::Main, Edition::School})
        for (const MenuItemDef &d : mainMenuDefinition(e))
            if (d.window == name) return d.caption;
    return {};
}
} // namespace

QWidget *openWindow(const QString &name, OpenFocus focus)
{
    auto it = registrations().constFind(name);
    if (it == registrations().constEnd()) return nullptr;
    const Registration reg = *it;
    const bool wasLoaded = findWindow(name) != nullptr;
    QWidget *w = nullptr;
    const bool opened = ActionGuard::runOpening(mainWindow(), menuCaptionOf(name).remove(QLatin1Char('&')).simplified(),
                                                [&] { w = openRegistered(name, reg, focus); });
    if (opened) return w;
    // A window that failed while it was loading is not left half made.
    if (QWidget *half = findWindow(name); half && !wasLoaded) {
        QWidget *frame = frameOf(half);
        auto &l = loaded();
        l.erase(std::remove_if(l.begin(), l.end(), [half](const Loaded &e) { return e.window == half; }), l.end());
        frame->hide();
        frame->deleteLater();
    }
    return nullptr;
}

namespace {
QWidget *openRegistered(const QString &name, const Registration &reg, OpenFocus focus)
{

    // A window shown without the focus leaves the active window and the
    // focus where they were, though it comes to the front.
    frmVirUdovarizo *main = mainWindow();
    QPointer<QMdiSubWindow> wasActive = main ? main->mdiArea()->activeSubWindow() : nullptr;
    if (wasActive && !wasActive->isEnabled()) wasActive = nullptr;  // the background never comes forward
    QPointer<QWidget> hadFocus = QApplication::focusWidget();

    QWidget *w = findWindow(name);
    if (!w) w = load(name, reg);
    if (!w) return nullptr;

    QWidget *frame = frameOf(w);
    if (reg.kind == WindowKind::TopLevelModal) {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        if (modalWait()) modalWait()(w);
        else defaultModalWait(w);
        return nullptr;
    }

    w->show();
    frame->show();
    auto *sub = qobject_cast<QMdiSubWindow *>(frame);
    if (takesFocus(reg.kind) && focus == OpenFocus::AsRegistered) {
        if (sub && main) main->mdiArea()->setActiveSubWindow(sub);
        frame->raise();
        w->repaint();
        w->activateWindow();
        giveFocus(w);
        return w;
    }
    if (sub && main && wasActive != sub) main->mdiArea()->setActiveSubWindow(wasActive);
    if (hadFocus) hadFocus->setFocus(Qt::OtherFocusReason);
    frame->raise();
    w->repaint();
    return w;
}
} // namespace

QWidget *findWindow(const QString &name)
{
    prune();
    for (const Loaded &e : loaded())
        if (e.name == name) return e.window;
    return nullptr;
}

QList<QWidget *> loadedWindows()
{
    prune();
    QList<QWidget *> out;
    if (QWidget *main = mainWindow()) out << main;
    for (const Loaded &e : loaded())
        if (e.window != mainWindow()) out << e.window;
    return out;
}

void closeWindow(QWidget *window)
{
    if (!window) return;
    frameOf(window)->close();
}

void adoptWindow(const QString &name, QWidget *window)
{
    prune();
    for (const Loaded &e : loaded())
        if (e.window == window) return;
    loaded().append({name, window});
}

namespace {
// Where a window `size` long that would start at `at` starts within a room
// from `start`, `length` long: inside it where it fits, else at its start,
// so its top and left edges (title bar, first controls) are never off it.
int within(int at, int size, int start, int length) { return qMax(start, qMin(at, start + length - size)); }

QPoint within(const QPoint &at, const QSize &size, const QRect &room)
{
    return {within(at.x(), size.width(), room.x(), room.width()), within(at.y(), size.height(), room.y(), room.height())};
}
} // namespace

void centreOnMainWindow(QWidget *window)
{
    QWidget *frame = frameOf(window);
    frmVirUdovarizo *main = mainWindow();
    if (!main) return;
    if (frame != window) {
        // Inside the work area, which scrolls to what reaches past it; the
        // scroll bars this window brings take their room from it first.
        QCoreApplication::sendPostedEvents(main->mdiArea(), QEvent::MetaCall);
        const QRect area(QPoint(0, 0), main->mdiArea()->viewport()->size());
        const QPoint centred((area.width() - frame->width()) / 2, (area.height() - frame->height()) / 2);
        frame->move(within(centred, frame->size(), area));
        return;
    }
    const QRect m = main->frameGeometry();
    const QSize size = frame->frameGeometry().size();
    const QPoint centred(m.x() + (m.width() - size.width()) / 2, m.y() + (m.height() - size.height()) / 2);
    QScreen *screen = main->screen();
    frame->move(screen ? within(centred, size, screen->availableGeometry()) : centred);
}

void setModalWait(std::function<void(QWidget *)> wait) { modalWait() = std::move(wait); }

void clearWindowRegistrations() { registrations().clear(); }
