#pragma once
// Routes one kind of mouse event of a label (a press or a double click) to a reaction.

#include <QEvent>
#include <QObject>
#include <functional>

namespace curvana::ui {

class LabelClicks : public QObject {
public:
    LabelClicks(QObject* parent, QEvent::Type type, std::function<void()> reaction)
        : QObject(parent), m_type(type), m_reaction(std::move(reaction)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type) {
            m_reaction();
            return true;
        }
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_reaction;
};

}  // namespace curvana::ui
