/*
 * Shows one slider of a colour channel as a horizontal scroll bar that also marks the channel's
 * series end value. The constructor takes the range and page step from colour::sliderRange for its
 * slider kind. endMarkX asks the style where the thumb's centre would stand at the end value,
 * paintEvent draws the mark there over the normal bar, and the tool tip is rebuilt from the
 * channel each time one is asked for.
 */
#include "ui/colours/channel_slider.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace curvana::ui {

ChannelSliderBar::ChannelSliderBar(const Channel& channel, colour::ChannelSlider which,
                                   QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), m_channel(channel), m_which(which) {
    const colour::SliderRange range = colour::sliderRange(which);
    setRange(range.minimum, range.maximum);
    setPageStep(range.largeStep);
    setSingleStep(1);
    // Starts at 0, or at the minimum when the whole range lies above 0.
    setValue(std::max(range.minimum, 0));
    setFocusPolicy(Qt::StrongFocus);
}

int ChannelSliderBar::endMarkX() const {
    // Where the middle of the thumb would stand at the end value.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int position = colour::endMarkPosition(m_which, colour::endValue(m_channel, m_which));
    // Only this copy of the style option is moved, so the real thumb stays where it is.
    option.sliderPosition = option.sliderValue = position;
    return style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this)
        .center()
        .x();
}

void ChannelSliderBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    // Two small triangles pointing at the track, over the thumb when it stands there.
    QPainter painter(this);
    const QColor colour = QColor::fromRgb(kEndMarkColour);
    const int x = endMarkX();
    // Row 0 is 5 pixels wide, row 1 is 3 and row 2 is 1, so both triangles narrow from the bar's
    // edges towards the track.
    for (int row = 0; row < 3; ++row) {
        const int half = 2 - row;
        painter.fillRect(x - half, row, 2 * half + 1, 1, colour);
        painter.fillRect(x - half, height() - 1 - row, 2 * half + 1, 1, colour);
    }
}

bool ChannelSliderBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        setToolTip(QStringLiteral("Series end: %1 (Space stores the value shown)")
                       .arg(colour::endValue(m_channel, m_which)));
    }
    return QScrollBar::event(event);
}

}  // namespace curvana::ui
