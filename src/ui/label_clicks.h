#pragma once
// The mouse rules that labels and window backgrounds share.
//
// A label's click is the left button pressed and released on the label, as a push button takes
// it: another button, or a release away from the label, is no click. A double click is the
// left button's. The second press of a double click is no new press, neither on a label nor
// on a window's background, so a double click never runs a press reaction twice. A press on a
// label, a frame or a check box belongs to that control, never to the background under it.

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace curvana::ui {

// The Shift/Ctrl/Alt state of an event as the reactions take it: 1, 2 and 4 added.
inline constexpr int kShiftKey = 1, kCtrlKey = 2, kAltKey = 4;
int modifierState(Qt::KeyboardModifiers modifiers);

// Runs a reaction when its label is clicked, or double-clicked.
class LabelClicks : public QObject {
public:
    enum class Kind { Click, DoubleClick };
    // Watches the label from now on; the label owns it.
    LabelClicks(QWidget* label, Kind kind, std::function<void()> reaction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Kind m_kind;
    std::function<void()> m_reaction;
    bool m_pressed = false;  // the left button went down on the label and is still down
};

// Runs a reaction for each press of any button on a window's own background, with the
// Shift/Ctrl/Alt state held then. Presses on the window's labels, frames and check boxes
// (also beside a box's caption), on anything inside a frame, and the second press of a double
// click are no background presses. A press on a disabled button goes to the window, as the
// button takes none.
class BackgroundPresses : public QObject {
public:
    // Watches the window from now on; the window owns it. Its labels, frames and boxes must exist.
    BackgroundPresses(QWidget* window, std::function<void(int modifiers)> reaction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int)> m_reaction;
};

}  // namespace curvana::ui
