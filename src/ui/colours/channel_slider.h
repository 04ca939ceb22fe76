#pragma once
// A slider of a channel frame in the "Colors" dialog. Besides its value it shows the series end
// value that Space stores from it: a small mark above and below the track where the end value
// lies, and the number in its tool tip. Both are read from the channel when shown, so they
// follow every change of the end value, also one a loaded parameter file made.

#include <QScrollBar>

#include "base/colour_settings.h"
#include "colour/dialog_rules.h"

namespace curvana::ui {

class ChannelSliderBar : public QScrollBar {
public:
    // The colour of the end mark.
    static constexpr QRgb kEndMarkColour = 0xC00000;

    ChannelSliderBar(const Channel& channel, colour::ChannelSlider which, QWidget* parent);

    colour::ChannelSlider which() const { return m_which; }
    // The pixel column of the track where the end mark stands.
    int endMarkX() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    const Channel& m_channel;
    colour::ChannelSlider m_which;
};

}  // namespace curvana::ui
