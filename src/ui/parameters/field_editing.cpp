// Editing in the parameter window: the key filters of its numeric fields, sliders mode with
// the sliders' changes, the labels whose clicks clear rows of fields, and the Color button.

#include <QApplication>
#include <QProxyStyle>
#include <array>

#include "base/runtime_error.h"
#include "engine/numeric_keys.h"
#include "engine/slider_rules.h"
#include "ui/label_clicks.h"
#include "ui/numeric_field.h"
#include "ui/parameters/layout.h"
#include "ui/parameters/parameter_window.h"

namespace curvana::ui {

using curvana::Field;

namespace {

// A label whose click or double click empties a list of fields, in the list's order.
struct LabelClear {
    std::string_view label;
    bool doubleClick;
    std::array<Field, 13> fields;
    size_t count;
};

constexpr std::array<Field, 13> kAllX = {
    Field::AmplitudeX, Field::FrequencyX,  Field::Power1X, Field::Power2X,      Field::RotationX,
    Field::StretchX,   Field::RadiusX,     Field::OffsetX, Field::SpiralFixedX, Field::SpiralMoveX,
    Field::CombineX,   Field::VortaPowerX, Field::VortaX};
constexpr std::array<Field, 13> kAllY = {
    Field::AmplitudeY, Field::FrequencyY,  Field::Power1Y, Field::Power2Y,      Field::RotationY,
    Field::StretchY,   Field::RadiusY,     Field::OffsetY, Field::SpiralFixedY, Field::SpiralMoveY,
    Field::CombineY,   Field::VortaPowerY, Field::VortaY};

// "Vorta:", "Vorta power:" and "Combine:" clear nothing.
constexpr LabelClear kLabelClears[] = {
    {"Label13", true, {Field::AmplitudeX, Field::AmplitudeY}, 2},
    {"Label14", true, {Field::FrequencyX, Field::FrequencyY}, 2},
    {"Label15", true, {Field::Power1X, Field::Power1Y}, 2},
    {"Label16", true, {Field::Power2X, Field::Power2Y}, 2},
    {"Label5", false, {Field::RotationX, Field::RotationY}, 2},
    {"Label6", true, {Field::StretchX, Field::StretchY}, 2},
    {"Label7", true, {Field::RadiusX, Field::RadiusY}, 2},
    {"Label8", true, {Field::OffsetX, Field::OffsetY}, 2},
    {"Label19", false, {Field::SpiralFixedX, Field::SpiralFixedY}, 2},
    {"Label20", false, {Field::SpiralMoveX, Field::SpiralMoveY}, 2},
    {"Label1", true, kAllX, 13},
    {"Label2", true, kAllY, 13},
};

// The sliders are as narrow as their fields: a thumb of the usual minimum length would fill
// the whole track and hide where it stands, so theirs may be short.
class SliderStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarSliderMin) return 6;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

const SliderSpec& sliderSpec(Field f) {
    for (const SliderSpec& s : kSliders) {
        if (s.field == f) return s;
    }
    return kSliders[0];
}

engine::SliderScale scaleOf(const SliderSpec& s) {
    return {s.minimum, s.maximum, s.k};
}

}  // namespace

void ParameterWindow::connectFieldEditing() {
    for (size_t i = 0; i < kFieldCount; ++i) {
        NumericKeyFilter::attach(m_fields[i], engine::fieldClassOf(static_cast<Field>(i)),
                                 [this] { return m_platform.decimalSeparator(); });
    }
    connect(check("chkSliders"), &QCheckBox::toggled, this, [this] { slidersClicked(); });
    // Over the application's own style (a proxy without one would make a style of its own).
    auto* sliderStyle = new SliderStyle(QApplication::style()->name());
    sliderStyle->setParent(this);
    for (const SliderSpec& s : kSliders) {
        QScrollBar* bar = slider(s.field);
        // The sliders take the keyboard focus like the fields they stand in for: arrows and
        // Page Up/Down move them, Enter presses Draw.
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setStyle(sliderStyle);
        bar->installEventFilter(this);
        const Field f = s.field;
        connect(bar, &QScrollBar::valueChanged, this, [this, f] { sliderChanged(f); });
    }
    for (const LabelClear& c : kLabelClears) {
        const LabelClear* clear = &c;
        new LabelClicks(label(std::string(c.label)),
                        c.doubleClick ? LabelClicks::Kind::DoubleClick : LabelClicks::Kind::Click,
                        [this, clear] {
                            for (size_t i = 0; i < clear->count; ++i) {
                                setFieldText(clear->fields[i], "");
                            }
                        });
    }
}

void ParameterWindow::slidersClicked() {
    if (check("chkSliders")->isChecked()) {
        for (const SliderSpec& s : kSliders) {
            QScrollBar* bar = slider(s.field);
            bar->show();
            // A position the slider cannot take leaves it where it is; a new position writes
            // the field through the slider's change.
            const auto position = engine::sliderPosition(fieldText(s.field), scaleOf(s));
            if (position) bar->setValue(*position);
        }
        for (const SliderSpec& s : kSliders) field(s.field)->hide();
    } else {
        for (const SliderSpec& s : kSliders) slider(s.field)->hide();
        for (const SliderSpec& s : kSliders) field(s.field)->show();
    }
}

void ParameterWindow::sliderChanged(Field f) {
    bool& writing = m_sliderWriting[index(f)];
    // A change that arrives while the field is being written is taken by the loop below: the
    // field always ends with the slider's newest position, and no write waits behind another.
    if (writing) return;
    writing = true;
    QScrollBar* bar = slider(f);
    const engine::SliderScale scale = scaleOf(sliderSpec(f));
    int written = 0;
    do {
        written = bar->value();
        setFieldText(f, engine::sliderText(written, scale));
    } while (bar->value() != written);
    writing = false;
}

}  // namespace curvana::ui
