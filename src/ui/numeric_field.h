#pragma once
// The key filter of a numeric text field: every typed character passes the rules of the
// field's class (engine/numeric_keys.h) before it reaches the field. Characters the class
// takes go in, a comma becomes a point or nothing, Ctrl+A selects the whole text and the step
// keys U, u, D and d write the stepped number into the field (which fires its textChanged).
// Keys that type nothing (arrows, Home, Delete, Tab, Enter, Escape) and Alt combinations
// pass by untouched; pasted or dropped text is not filtered.

#include <QObject>
#include <functional>

#include "engine/numeric_keys.h"

class QLineEdit;
class QKeyEvent;

namespace curvana::ui {

class NumericKeyFilter : public QObject {
public:
    // The user's decimal mark, asked at every step key.
    using Separator = std::function<char()>;

    // Installs a filter on `field`; the field owns it.
    static NumericKeyFilter* attach(QLineEdit* field, engine::FieldClass fieldClass,
                                    Separator separator);

    engine::FieldClass fieldClass() const { return m_class; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumericKeyFilter(QLineEdit* field, engine::FieldClass fieldClass, Separator separator);
    // True when the key was handled here and must not reach the field.
    bool filter(QKeyEvent* key);
    bool handleCode(char16_t code);

    QLineEdit* m_field;
    engine::FieldClass m_class;
    Separator m_separator;
};

}  // namespace curvana::ui
