/*
 * Filters key presses on a line edit. Each typed character is run through engine::filterKey for
 * the field's class, and the filter acts on the decision: accepted keys pass to the field, a
 * replacement is inserted instead, and a step key rewrites the whole text through
 * engine::stepText. attach makes the filter a child of the field and installs it, so the filter
 * lives as long as the field. A true return from filter keeps the key from the field.
 */
#include "ui/numeric_field.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace curvana::ui {

using engine::KeyDecision;

NumericKeyFilter::NumericKeyFilter(QLineEdit* field, engine::FieldClass fieldClass,
                                   Separator separator)
    : QObject(field), m_field(field), m_class(fieldClass), m_separator(std::move(separator)) {}

NumericKeyFilter* NumericKeyFilter::attach(QLineEdit* field, engine::FieldClass fieldClass,
                                           Separator separator) {
    auto* f = new NumericKeyFilter(field, fieldClass, std::move(separator));
    field->installEventFilter(f);
    return f;
}

bool NumericKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        return filter(static_cast<QKeyEvent*>(event));
    }
    return false;
}

bool NumericKeyFilter::filter(QKeyEvent* key) {
    const Qt::KeyboardModifiers m = key->modifiers();
    // Access keys and the window's own Alt keys are none of the field's business.
    if (m & Qt::AltModifier) return false;
    if ((m & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
        // Ctrl plus a letter becomes its control code, from Ctrl+A as 1 to Ctrl+Z as 26, so the
        // class rules decide these keys like any character.
        return handleCode(static_cast<char16_t>(key->key() - Qt::Key_A + 1));
    }
    const QString text = key->text();
    // Keys that type nothing move the cursor, delete, or belong to the window (Enter, Escape).
    if (text.isEmpty() || text.front().unicode() < 32 || text.front().unicode() == 127) {
        return false;
    }
    // A single character gets the full decision; only a key that types several characters is
    // checked as a whole.
    if (text.size() == 1) return handleCode(text.front().unicode());
    // A key that types several characters at once goes in only when the field takes them all.
    for (const QChar c : text) {
        // A single character the class does not accept swallows the whole key, so none of its
        // characters reach the field.
        if (engine::filterKey(m_class, c.unicode()).action != KeyDecision::Accept) return true;
    }
    return false;
}

bool NumericKeyFilter::handleCode(char16_t code) {
    const KeyDecision d = engine::filterKey(m_class, code);
    switch (d.action) {
        case KeyDecision::Accept:
            return false;
        case KeyDecision::Replace:
            // A read-only field still swallows the key but gets no character.
            if (!m_field->isReadOnly()) m_field->insert(QString(QChar(d.code)));
            return true;
        case KeyDecision::SelectAll:
            m_field->selectAll();
            return true;
        case KeyDecision::Step: {
            if (m_field->isReadOnly()) return true;
            // With no separator function given, a point is used.
            const char separator = m_separator ? m_separator() : '.';
            const auto stepped =
                engine::stepText(m_class, d.stepKey, m_field->text().toStdString(), separator);
            // When stepText gives no result, the text is left as it is and the key is still
            // swallowed.
            if (stepped) m_field->setText(QString::fromStdString(*stepped));
            return true;
        }
        case KeyDecision::Discard:
            return true;
    }
    return true;
}

}  // namespace curvana::ui
