#pragma once
// What the Distribute Receipts and Reverse Distribution windows share: one
// check box and frame per taxing body, shown where the body levies a tax,
// and a default and a cancel button.
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include "distribution_engine.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace distribution {

struct BodyControls {
    std::array<QCheckBox *, kBodies> chk{};
    std::array<QGroupBox *, kBodies> fra{};
};

// Reads the window's setup and shows, enabled, the frame and check box of
// each body that levies a tax (the others hidden and disabled). When the
// setup cannot be read it says why and leaves `run` disabled.
std::optional<Setup> loadBodyFrames(QWidget *window, const QString &title, const BodyControls &controls,
                                    QPushButton *run);

// The same for a window's own frame records (each with chk and fra).
template <class Frame>
std::optional<Setup> loadBodyFrames(QWidget *window, const QString &title, const std::array<Frame, kBodies> &frames,
                                    QPushButton *run)
{
    BodyControls controls;
    for (Body b : kAllBodies) {
        controls.chk[b] = frames[b].chk;
        controls.fra[b] = frames[b].fra;
    }
    return loadBodyFrames(window, title, controls, run);
}

// Enter runs the default button's handler, Esc the cancel handler; returns
// whether the key was one of them.
bool defaultAndCancelKeys(QKeyEvent *event, QPushButton *run, const std::function<void()> &runClick,
                          const std::function<void()> &cancel);

} // namespace distribution
