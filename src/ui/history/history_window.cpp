/*
 * Shows the picture's steps as a list in which row 0 is the start and row r is step r − 1. refresh
 * rebuilds each row's text, icon and colour from the history kept by WindowHosts, then selects the
 * row at the history's position. Activating a row calls goToStep and Remove calls removeStep; both
 * then refresh, so the list always follows the history as it ends up. Use parameters hands the
 * selected figure step's state to the callback given to the constructor.
 */
#include "ui/history/history_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "render/qt/qimage_pictures.h"
#include "render/raster/surface_canvas.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::ui {

namespace {
// Thumbnail icons are shown at 96 by 96 pixels.
constexpr int kThumbnailSide = 96;
}

HistoryWindow::HistoryWindow(WindowHosts& hosts,
                             std::function<void(const engine::StepState&)> useParameters,
                             QWidget* parent)
    : QWidget(parent, Qt::Tool),
      m_hosts(hosts),
      m_apply(std::move(useParameters)),
      m_list(new QListWidget(this)),
      m_remove(new QPushButton("&Remove", this)),
      m_useParameters(new QPushButton("&Use parameters", this)) {
    setObjectName("frmHistory");
    setWindowTitle("History");
    m_list->setObjectName("lstSteps");
    m_list->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_remove->setObjectName("cmdRemove");
    m_useParameters->setObjectName("cmdUseParameters");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_remove);
    buttons->addWidget(m_useParameters);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    m_list->setWordWrap(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resize(400, 480);
    // A click only marks a step, for Remove or Use parameters, so a figure lying under others can
    // be taken out while they stay in effect; a double-click (or Enter) goes to the step.
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { goToRow(m_list->row(item)); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeClicked(); });
    connect(m_useParameters, &QPushButton::clicked, this, [this] { useParametersClicked(); });
    refresh();
}

void HistoryWindow::refresh() {
    const engine::StepHistory& history = m_hosts.history();
    // Signals are blocked so that setCurrentRow below fires no currentRowChanged in the middle of
    // the rebuild; updateButtons is therefore called by hand at the end.
    const QSignalBlocker block(m_list);
    // Items are reused, never deleted here: a click on one may be what moved the history.
    const int rows = static_cast<int>(history.size()) + 1;
    while (m_list->count() > rows) delete m_list->takeItem(m_list->count() - 1);
    while (m_list->count() < rows) m_list->addItem(QString());
    // Rows are one more than the steps: with 3 steps the list holds Start and 3 step rows.
    m_list->item(0)->setText("Start");
    const QColor inEffect = palette().color(QPalette::Active, QPalette::Text);
    const QColor ahead = palette().color(QPalette::Disabled, QPalette::Text);
    for (std::size_t i = 0; i < history.size(); ++i) {
        QListWidgetItem* item = m_list->item(static_cast<int>(i) + 1);
        item->setText(QString::fromStdString(history.description(i)));
        const engine::PicturePixels& thumbnail = history.thumbnail(i);
        // An empty thumbnail gets a blank icon instead of an image made from no pixels.
        item->setIcon(
            thumbnail.pixels.empty()
                ? QIcon()
                : QIcon(QPixmap::fromImage(render::imageOf(render::pictureOf(thumbnail, 1)))));
        // Steps before the position are in effect: at position 2, steps 0 and 1 (rows 1 and 2) use
        // the active text colour and all later steps use the disabled one.
        item->setForeground(i < history.position() ? inEffect : ahead);
    }
    // The selected row equals the position: 0 selects Start, and n selects the row of step n − 1,
    // the last step in effect.
    m_list->setCurrentRow(static_cast<int>(history.position()));
    m_list->scrollToItem(m_list->currentItem());
    updateButtons();
}

void HistoryWindow::goToRow(int row) {
    // A row of −1, which QListWidget::row gives for an item not in the list, moves nothing.
    if (row < 0) return;
    m_hosts.goToStep(static_cast<std::size_t>(row));
    // A move refused (a figure under way) shows the history as it stands.
    refresh();
}

void HistoryWindow::removeClicked() {
    const int row = m_list->currentRow();
    // Row 0 is the start and cannot be removed; row r removes step r − 1.
    if (row < 1) return;
    m_hosts.removeStep(static_cast<std::size_t>(row - 1));
    refresh();
}

const engine::FigureStep* HistoryWindow::selectedFigure() const {
    const int row = m_list->currentRow();
    const engine::StepHistory& history = m_hosts.history();
    // This rejects Start, no selection, and any row past the history. get_if gives null for a step
    // that is not a figure, which disables Use parameters.
    if (row < 1 || static_cast<std::size_t>(row) > history.size()) return nullptr;
    return std::get_if<engine::FigureStep>(&history.step(static_cast<std::size_t>(row - 1)));
}

void HistoryWindow::useParametersClicked() {
    if (const engine::FigureStep* figure = selectedFigure()) m_apply(figure->state);
}

void HistoryWindow::updateButtons() {
    m_remove->setEnabled(m_list->currentRow() >= 1);
    m_useParameters->setEnabled(selectedFigure() != nullptr);
}

}  // namespace curvana::ui
