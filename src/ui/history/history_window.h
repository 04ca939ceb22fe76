#pragma once
// The "History" window: the steps of the drawing window's picture, each with its description
// and a thumbnail, the one in effect selected and those ahead of it greyed. Clicking a step
// puts it in effect; Remove takes the selected step out; Use parameters puts a figure's
// controls back into the parameter window.

#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "engine/drawing_record.h"

namespace curvana::ui {

class WindowHosts;

class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    HistoryWindow(WindowHosts& hosts, std::function<void(const engine::StepState&)> useParameters,
                  QWidget* parent);

    // Shows the history as it is now.
    void refresh();

    QListWidget* list() const { return m_list; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* useParametersButton() const { return m_useParameters; }

private:
    // The list's row of a step: row 0 is the start, row r the step r - 1.
    void goToRow(int row);
    void removeClicked();
    void useParametersClicked();
    void updateButtons();
    const engine::FigureStep* selectedFigure() const;

    WindowHosts& m_hosts;
    std::function<void(const engine::StepState&)> m_apply;
    QListWidget* m_list;
    QPushButton* m_remove;
    QPushButton* m_useParameters;
};

}  // namespace curvana::ui
