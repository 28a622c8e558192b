#include "childactivation.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace {

// Lives as a child of the window; hooks into its sub-window on the first showing.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget *window, std::function<void()> activated)
        : QObject(window), window_(window), activated_(std::move(activated))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show && !hooked_) hook();
        return QObject::eventFilter(watched, event);
    }

private:
    void hook()
    {
        auto *sub = qobject_cast<QMdiSubWindow *>(window_->parentWidget());
        QMdiArea *area = sub ? sub->mdiArea() : nullptr;
        if (!area) return;
        hooked_ = true;
        last_ = area->activeSubWindow();
        connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *now) {
            if (!now || now == last_) return; // the main window lost and got back the focus
            last_ = now;
            if (now == sub) activated_();
        });
        // Already the active child when first shown: load once the showing is done.
        if (last_ == sub)
            QMetaObject::invokeMethod(this, [this] { activated_(); }, Qt::QueuedConnection);
    }

    QWidget *window_;
    std::function<void()> activated_;
    QPointer<QMdiSubWindow> last_;
    bool hooked_ = false;
};

} // namespace

void onChildActivation(QWidget *window, std::function<void()> activated)
{
    new ActivationWatch(window, std::move(activated));
}
