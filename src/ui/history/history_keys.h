#pragma once
// The keys of steps back and forward and of the history window, for the drawing window and the
// parameter window alike.

#include <QKeyEvent>

namespace curvana::ui {

enum class HistoryKey { None, Back, Forward, Window };

// Ctrl+Z a step back; Ctrl+Shift+Z and Ctrl+Y a step forward; Ctrl+H the history window, and
// the plain H key too where `plainH` (the drawing window, which takes no typing).
inline HistoryKey historyKeyOf(const QKeyEvent& key, bool plainH) {
    struct Entry {
        int key;
        Qt::KeyboardModifiers modifiers;
        HistoryKey action;
    };
    static const Entry kKeys[] = {
        {Qt::Key_Z, Qt::ControlModifier, HistoryKey::Back},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, HistoryKey::Forward},
        {Qt::Key_Y, Qt::ControlModifier, HistoryKey::Forward},
        {Qt::Key_H, Qt::ControlModifier, HistoryKey::Window},
    };
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    for (const Entry& e : kKeys) {
        if (key.key() == e.key && modifiers == e.modifiers) return e.action;
    }
    if (plainH && key.key() == Qt::Key_H && modifiers == Qt::NoModifier) return HistoryKey::Window;
    return HistoryKey::None;
}

}  // namespace curvana::ui
