#include "ui/label_clicks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

namespace curvana::ui {

int modifierState(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? kShiftKey : 0) | (m & Qt::ControlModifier ? kCtrlKey : 0) |
           (m & Qt::AltModifier ? kAltKey : 0);
}

LabelClicks::LabelClicks(QWidget* label, Kind kind, std::function<void()> reaction)
    : QObject(label), m_kind(kind), m_reaction(std::move(reaction)) {
    label->installEventFilter(this);
}

bool LabelClicks::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return false;
    }
    // Every mouse button event of the label is the label's: none reaches the window below.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool left = mouse->button() == Qt::LeftButton;
    if (m_kind == Kind::DoubleClick) {
        if (type == QEvent::MouseButtonDblClick && left) m_reaction();
        return true;
    }
    switch (type) {
        case QEvent::MouseButtonPress:
            if (left) m_pressed = true;
            break;
        case QEvent::MouseButtonRelease:
            if (left && m_pressed) {
                m_pressed = false;
                // The release is the label's wherever the pointer went; only one on the label
                // completes the click.
                const QWidget* label = static_cast<QWidget*>(watched);
                if (label->rect().contains(mouse->position().toPoint())) m_reaction();
            }
            break;
        default:  // the second press of a double click
            m_pressed = false;
            break;
    }
    return true;
}

BackgroundPresses::BackgroundPresses(QWidget* window, std::function<void(int)> reaction)
    : QObject(window), m_reaction(std::move(reaction)) {
    // A press that a label, frame or box does not take would otherwise go on to the window.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) ||
            qobject_cast<QCheckBox*>(w)) {
            w->setAttribute(Qt::WA_NoMousePropagation);
        }
    }
    window->installEventFilter(this);
}

bool BackgroundPresses::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_reaction(modifierState(static_cast<QMouseEvent*>(event)->modifiers()));
            return true;
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
    }
}

}  // namespace curvana::ui
