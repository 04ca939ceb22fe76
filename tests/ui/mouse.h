#pragma once
// Mouse events as the window system delivers them to a widget: a click is a press and a
// release; a double click is a press, a release, the double click event and a release. A
// release goes to the widget that took the press, wherever the pointer is then.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace curvana::test {

inline void mouseEvent(QWidget* w, QEvent::Type type, Qt::MouseButton button,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint at = {2, 2}) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    const QPointF local(at);
    QMouseEvent e(type, local, w->mapToGlobal(local), button, held, modifiers);
    QCoreApplication::sendEvent(w, &e);
}

inline void mouseClick(QWidget* w, Qt::MouseButton button = Qt::LeftButton,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint at = {2, 2}) {
    mouseEvent(w, QEvent::MouseButtonPress, button, modifiers, at);
    mouseEvent(w, QEvent::MouseButtonRelease, button, modifiers, at);
}

inline void mouseDoubleClick(QWidget* w, Qt::MouseButton button = Qt::LeftButton,
                             Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint at = {2, 2}) {
    mouseClick(w, button, modifiers, at);
    mouseEvent(w, QEvent::MouseButtonDblClick, button, modifiers, at);
    mouseEvent(w, QEvent::MouseButtonRelease, button, modifiers, at);
}

}  // namespace curvana::test
