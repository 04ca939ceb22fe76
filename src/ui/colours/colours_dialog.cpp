/*
 * Runs the "Colors" dialog: its widgets are built from layout tables and kept by name in
 * m_controls, which every lookup such as button() or field() searches. Slider moves, effect
 * choices and check boxes are written into the channel settings as they happen and redraw the
 * colour sample, which is painted into an off-screen surface that paintEvent copies to the window.
 * OK reads the step fields and closes. Cancel puts back the copies taken at set-up. While the
 * background painting runs, OK, Cancel and the close box only record the close and stop the
 * painting; backgroundClicked completes the close afterwards.
 */
#include "ui/colours/colours_dialog.h"
#include "render/qt/qimage_pictures.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "base/numbers.h"
#include "colour/colour_sample.h"
#include "colour/effect_list.h"
#include "ui/colours/colours_layout.h"
#include "ui/label_clicks.h"
#include "ui/numeric_field.h"

namespace curvana::ui {

namespace {

// The layout tables give positions in twips, 15 of them to a pixel here.
constexpr int kTwips = 15;
using colour::ChannelSlider;
// The set-up and OK take the channels in this order (red, blue, green).
constexpr std::array<int, 3> kSetUpOrder = {0, 2, 1};

// Passes the length explicitly, so the view need not end in a null character.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// The division truncates, and width and height are kept at 1 or more: {100, 30, 10, 400} in twips
// gives {6, 2, 1, 26} in pixels.
QRect pixels(const TwipsRect& r) {
    return {r.left / kTwips, r.top / kTwips, std::max(1, r.width / kTwips),
            std::max(1, r.height / kTwips)};
}

// Red is the low byte, then green, then blue: (255, 128, 0) gives 255 + 32768 = 33023.
Rgb toRgb(const QColor& c) {
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

}  // namespace

ColoursDialog::ColoursDialog(const ColoursDialogLinks& links, bool show, QWidget* parent)
    : QWidget(parent),
      m_links(links),
      m_settings(links.state.colour),
      m_surface({kColoursWidth / kTwips, kColoursHeight / kTwips}) {
    setObjectName("frmFarve");
    setWindowTitle("Colors");
    // A fixed dialog with a close box and no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // paintEvent copies every requested rectangle from a surface of the dialog's full size, so Qt
    // need not erase the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(kColoursWidth / kTwips, kColoursHeight / kTwips);
    // The surface is cleared to the window colour, so the parts the sample does not draw look like
    // the dialog.
    m_surface.setBackColor(toRgb(palette().color(QPalette::Window)));
    m_surface.Cls();
    m_surface.setOuterSize(kColoursWidth, kColoursHeight);
    m_surface.setDrawWidth(kSamplePenWidth);
    m_surface.setAutoRedraw(false);  // as designed; the picture is kept either way
    // These must be set before buildControls, which hands each channel's settings to its sliders.
    m_channels[0].settings = &m_settings.Red;
    m_channels[1].settings = &m_settings.Green;
    m_channels[2].settings = &m_settings.Blue;
    buildControls();
    connectReactions();
    // Presses on the dialog's background go to backgroundGesture with the modifier keys held.
    new BackgroundPresses(this, [this](int modifiers) { backgroundGesture(modifiers); });
    move(kColoursLeft / kTwips, kColoursTop / kTwips);
    // setUp comes after connectReactions so that selecting each channel's effect runs
    // effectChosen, which enables or disables that channel's Maximum and Contrast controls.
    setUp();
    if (show) {
        this->show();
        raise();
        activateWindow();
    }
}

ColoursDialog::~ColoursDialog() = default;

// Each table entry becomes one widget of its kind, named, placed in pixels, watched by eventFilter
// and registered under its name; a name missing here makes control() return null.
void ColoursDialog::buildControls() {
    for (int i = 0; i < 3; ++i) buildFrame(m_channels[i], i);
    for (const DialogControl& c : kDialogControls) {
        QWidget* w = nullptr;
        switch (c.kind) {
            case ControlKind::Check: {
                auto* b = new QCheckBox(qs(c.caption), this);
                // The captions use the room up to the dialog's edge.
                QFont f = b->font();
                f.setPixelSize(10);
                b->setFont(f);
                w = b;
                break;
            }
            case ControlKind::Button: {
                auto* b = new QPushButton(qs(c.caption), this);
                // No button becomes the default merely by taking the focus; only OK is, and Enter
                // is handled in eventFilter.
                b->setAutoDefault(false);
                w = b;
                break;
            }
            case ControlKind::Label:
                w = new QLabel(qs(c.caption), this);
                break;
            case ControlKind::Text: {
                auto* e = new QLineEdit(this);
                attachNumberKeyFilter(e);
                w = e;
                break;
            }
        }
        w->setObjectName(qs(c.name));
        if (!c.toolTip.empty()) w->setToolTip(qs(c.toolTip));
        w->setGeometry(pixels(c.rect));
        // The dialog sees each key pressed in a control first, for Space on sliders, Enter and
        // Escape.
        w->installEventFilter(this);
        m_controls[std::string(c.name)] = w;
    }
    button("cmdColorOK")->setDefault(true);
    // A label's shortcut key moves the focus to its field.
    label("lblXstep")->setBuddy(field("txtXstep"));
    label("lblYstep")->setBuddy(field("txtYstep"));
    label("lblWidth")->setBuddy(field("txtWidth"));
}

// One group box per channel and one row per kFrameRows entry; every row holds a label and either
// the effect list or a slider with a value label, and rows step down by kFrameRowPitch twips.
void ColoursDialog::buildFrame(ChannelControls& channel, int frame) {
    const ChannelFrame& spec = kChannelFrames[frame];
    auto* box = new QGroupBox(qs(spec.caption), this);
    box->setObjectName("fra" + qs(spec.name));
    box->setGeometry(pixels(spec.rect));
    int top = kFrameRowTop;
    for (const FrameRowSpec& row : kFrameRows) {
        // Control names are a prefix, the frame's name and the row's suffix, e.g. "scr" + name +
        // suffix for a slider.
        const std::string suffix = std::string(spec.name) + std::string(row.suffix);
        auto* l = new QLabel(qs(row.caption), box);
        l->setObjectName(qs("lbl" + suffix));
        l->setGeometry(pixels({kFrameLabelLeft, top, kFrameLabelWidth, kFrameRowHeight}));
        m_controls["lbl" + suffix] = l;
        QWidget* w = nullptr;
        int width = kFrameControlWidth;
        if (row.effectList) {
            auto* list = new QComboBox(box);
            list->setEditable(false);
            list->setMaxVisibleItems(20);
            // The 88 effects in list order: the position is the Effect index. The list shows
            // no entry until the set-up selects the channel's effect.
            const QSignalBlocker quiet(list);
            for (std::string_view name : colour::kColourEffectNames) list->addItem(qs(name));
            // With no entry selected, the set-up's selection always changes the index, index 0
            // included, so currentIndexChanged fires and effectChosen runs.
            list->setCurrentIndex(-1);
            list->setObjectName(qs("cbo" + suffix));
            channel.effect = list;
            w = list;
        } else {
            auto* bar = new ChannelSliderBar(*channel.settings, row.slider, box);
            bar->setObjectName(qs("scr" + suffix));
            // Sliders are kept by their ChannelSlider value, which is what slider() and
            // keyOnSlider go through.
            channel.sliders[static_cast<size_t>(row.slider)] = bar;
            w = bar;
            width = kFrameSliderWidth;
            // The slider's value beside it, following it as it moves.
            auto* value = new QLabel(QString::number(bar->value()), box);
            value->setObjectName(qs("lbl" + suffix + "Value"));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setGeometry(pixels({kFrameValueLeft, top, kFrameValueWidth, kFrameRowHeight}));
            // The value label is the connection's context, so the connection ends if the label is
            // destroyed.
            connect(bar, &QScrollBar::valueChanged, value,
                    [value](int v) { value->setText(QString::number(v)); });
            m_controls[value->objectName().toStdString()] = value;
            if (row.slider == ChannelSlider::Maximum) channel.maximumValue = value;
            if (row.slider == ChannelSlider::Contrast) channel.contrastValue = value;
        }
        // The control stands 15 twips, one pixel, above its label's row.
        w->setGeometry(pixels({kFrameControlLeft, top - 15, width, kFrameRowHeight}));
        w->installEventFilter(this);
        l->setBuddy(w);
        m_controls[w->objectName().toStdString()] = w;
        // The labels are kept so that effectChosen can enable or disable them together with their
        // slider.
        if (!row.effectList && row.slider == ChannelSlider::Maximum) channel.maximumLabel = l;
        if (!row.effectList && row.slider == ChannelSlider::Contrast) channel.contrastLabel = l;
        top += kFrameRowPitch;
    }
}

void ColoursDialog::connectReactions() {
    for (ChannelControls& channel : m_channels) connectChannel(channel);
    // A pointer to member lets one loop wire the three check boxes; each toggle writes its flag
    // and redraws the sample.
    struct Flag {
        const char* box;
        bool ColourSettings::*flag;
    };
    for (const Flag& f : {Flag{"chkReverseX", &ColourSettings::ReverseX},
                          Flag{"chkReverseY", &ColourSettings::ReverseY},
                          Flag{"chkRotate", &ColourSettings::Rotate}}) {
        connect(check(f.box), &QCheckBox::toggled, this, [this, f](bool on) {
            m_settings.*f.flag = on;
            drawSample();
        });
    }
    connect(button("cmdColorOK"), &QPushButton::clicked, this, [this] { okClicked(); });
    connect(button("cmdColorAnnuller"), &QPushButton::clicked, this, [this] { cancelClicked(); });
    connect(button("cmdPalette"), &QPushButton::clicked, this, [this] { paletteClicked(); });
    connect(button("cmdColorBackground"), &QPushButton::clicked, this,
            [this] { backgroundClicked(); });
}

void ColoursDialog::connectChannel(ChannelControls& channel) {
    Channel* c = channel.settings;
    // Each slider move is converted to its field's type, int16_t or float, stored into the channel
    // and then the sample is redrawn.
    auto follow = [this](QScrollBar* bar, auto store) {
        connect(bar, &QScrollBar::valueChanged, this, [this, store](int v) {
            store(v);
            drawSample();
        });
    };
    follow(channel.slider(ChannelSlider::Minimum),
           [c](int v) { c->Minimum = static_cast<int16_t>(v); });
    follow(channel.slider(ChannelSlider::Maximum),
           [c](int v) { c->Maximum = static_cast<int16_t>(v); });
    follow(channel.slider(ChannelSlider::Contrast),
           [c](int v) { c->Contrast = static_cast<float>(v); });
    follow(channel.slider(ChannelSlider::Randomize),
           [c](int v) { c->Randomize = static_cast<int16_t>(v); });
    // The channel controls are captured by reference, so they must live as long as the connection.
    connect(channel.effect, &QComboBox::currentIndexChanged, this,
            [this, &channel] { effectChosen(channel); });
}

void ColoursDialog::attachNumberKeyFilter(QLineEdit* field) {
    // The key filter of the program's number fields: digits, "-", ".", the step keys; a comma
    // stays a comma here.
    platform::Platform& platform = m_links.platform;
    // A function is passed rather than the separator itself, so it is read from the platform
    // whenever the filter asks.
    NumericKeyFilter::attach(field, engine::FieldClass::DialogNumber,
                             [&platform] { return platform.decimalSeparator(); });
}

// Check boxes start unchecked, so only set flags need a call. The cancel copies are taken before
// the channel controls are set, because setting a slider's value also stores it into the channel
// through its reaction. On an error the message is shown and no sample is drawn.
void ColoursDialog::setUp() {
    try {
        const char separator = m_links.platform.decimalSeparator();
        field("txtXstep")->setText(qs(formatSingle(m_settings.Xstep, separator)));
        field("txtYstep")->setText(qs(formatSingle(m_settings.Ystep, separator)));
        field("txtWidth")->setText(QString::number(m_settings.Width));
        if (m_settings.ReverseX) check("chkReverseX")->setChecked(true);
        if (m_settings.ReverseY) check("chkReverseY")->setChecked(true);
        if (m_settings.Rotate) check("chkRotate")->setChecked(true);
        m_copies = colour::keepCancelCopies(m_settings);
        for (int i : kSetUpOrder) setChannelControls(m_channels[i]);
    } catch (const RuntimeError& e) {
        showError("Ops\u00E6t form: ", e);
        return;
    }
    drawSample();
}

// Values go to the sliders through colour::sliderValueFor and the effect through
// colour::effectIndexFor; each change passes through the connected reactions.
void ColoursDialog::setChannelControls(ChannelControls& channel) {
    const Channel& c = *channel.settings;
    channel.slider(ChannelSlider::Minimum)
        ->setValue(colour::sliderValueFor(ChannelSlider::Minimum, c.Minimum));
    channel.slider(ChannelSlider::Maximum)
        ->setValue(colour::sliderValueFor(ChannelSlider::Maximum, c.Maximum));
    channel.slider(ChannelSlider::Randomize)
        ->setValue(colour::sliderValueFor(ChannelSlider::Randomize, c.Randomize));
    channel.slider(ChannelSlider::Contrast)
        ->setValue(colour::sliderValueFor(ChannelSlider::Contrast, c.Contrast));
    channel.effect->setCurrentIndex(colour::effectIndexFor(c.Effect));
}

// Index -1, no entry selected, changes nothing. Otherwise the list position is the Effect, and
// colour::controlsUsedBy decides whether Maximum and Contrast apply; each one's slider, label and
// value label are enabled or disabled together.
void ColoursDialog::effectChosen(ChannelControls& channel) {
    const int effect = channel.effect->currentIndex();
    if (effect < 0) return;
    channel.settings->Effect = static_cast<int16_t>(effect);
    const colour::ChannelUse use = colour::controlsUsedBy(effect);
    channel.slider(ChannelSlider::Maximum)->setEnabled(use.maximum);
    channel.maximumLabel->setEnabled(use.maximum);
    channel.maximumValue->setEnabled(use.maximum);
    channel.slider(ChannelSlider::Contrast)->setEnabled(use.contrast);
    channel.contrastLabel->setEnabled(use.contrast);
    channel.contrastValue->setEnabled(use.contrast);
    drawSample();
}

// Copies the slider positions and the selected effect index into the channel's fields.
void ColoursDialog::takeChannelControls(ChannelControls& channel) {
    Channel& c = *channel.settings;
    c.Minimum = static_cast<int16_t>(channel.slider(ChannelSlider::Minimum)->value());
    c.Maximum = static_cast<int16_t>(channel.slider(ChannelSlider::Maximum)->value());
    c.Randomize = static_cast<int16_t>(channel.slider(ChannelSlider::Randomize)->value());
    c.Contrast = static_cast<float>(channel.slider(ChannelSlider::Contrast)->value());
    c.Effect = static_cast<int16_t>(channel.effect->currentIndex());
}

void ColoursDialog::drawSample() {
    // A sample pen width of 1, set by the Ctrl gesture, stops the sample from being redrawn until
    // Alt restores kSamplePenWidth.
    if (m_penWidth == 1) return;
    render::PixelSurface& s = m_surface;
    colour::drawColourSample(m_links.colour, m_links.state.run,
                             [&s](int32_t x, int32_t y, Rgb c) { s.PSetWhole(x, y, c); });
    // Only the rectangle the surface reports as changed is repainted; nothing is repainted when it
    // is empty.
    const QRect dirty = render::toQRect(m_surface.takeDirtyRect());
    if (!dirty.isEmpty()) update(dirty);
}

void ColoursDialog::setSamplePenWidth(int width) {
    m_penWidth = width;
    m_surface.setDrawWidth(width);
}

void ColoursDialog::okClicked() {
    // While painting, only the close is recorded; backgroundClicked calls okClicked again once the
    // painting ends.
    if (m_painting) return requestClose(Closing::Ok);
    try {
        // The channels are read in red, blue, green order; the step fields are then checked
        // against the screen height in twips, and an error leaves the dialog open with the values
        // already taken.
        for (int i : kSetUpOrder) takeChannelControls(m_channels[i]);
        colour::readDialogSteps(field("txtXstep")->text().toStdString(),
                                field("txtYstep")->text().toStdString(),
                                field("txtWidth")->text().toStdString(),
                                m_links.platform.screenHeightTwips(), m_settings);
        if (m_links.refreshPreview) m_links.refreshPreview();
    } catch (const RuntimeError& e) {
        showError("ColorClick: ", e);
        return;
    }
    finish();
}

void ColoursDialog::cancelClicked() {
    if (m_painting) return requestClose(Closing::Cancel);
    // Puts back the settings copied in setUp, undoing the live changes made since.
    colour::restoreCancelCopies(m_copies, m_settings);
    finish();
}

void ColoursDialog::paletteClicked() {
    try {
        const auto chosen = m_links.platform.colourDialog("Select foreground color",
                                                          m_links.state.run.CurrentColour);
        // When no colour is returned, nothing changes.
        if (!chosen) return;
        const colour::ChannelValues v = colour::splitColour(*chosen);
        // Minimum and Maximum become the same value, so each channel gives one fixed value of the
        // chosen colour.
        m_settings.Red.Minimum = m_settings.Red.Maximum = v.red;
        m_settings.Blue.Minimum = m_settings.Blue.Maximum = v.blue;
        m_settings.Green.Minimum = m_settings.Green.Maximum = v.green;
        for (int i : kSetUpOrder) {
            ChannelControls& ch = m_channels[i];
            // Only the Minimum and Maximum sliders move, and each move stores its value and
            // redraws the sample through the slider's reaction.
            ch.slider(ChannelSlider::Minimum)
                ->setValue(colour::sliderValueFor(ChannelSlider::Minimum, ch.settings->Minimum));
            ch.slider(ChannelSlider::Maximum)
                ->setValue(colour::sliderValueFor(ChannelSlider::Maximum, ch.settings->Maximum));
        }
    } catch (const RuntimeError& e) {
        showError("PaletteError: ", e);
    }
}

void ColoursDialog::backgroundGesture(int modifiers) {
    // Shift toggles persistent drawing, Ctrl sets the sample pen width to 1 and Alt sets it back;
    // any other value only redraws the sample.
    switch (modifiers) {
        case kShiftKey:
            setPersistentDrawing(!persistentDrawing());
            break;
        case kCtrlKey:
            setSamplePenWidth(1);
            break;
        case kAltKey:
            setSamplePenWidth(kSamplePenWidth);
            break;
        default:
            break;
    }
    drawSample();
}

void ColoursDialog::requestClose(Closing how) {
    // The painting runs inside this dialog's button reaction: it is stopped after its column,
    // and the dialog closes once the reaction has finished.
    m_pendingClose = how;
    // The background painting reads a Width of 0 after each column and stops.
    m_settings.Width = 0;
}

void ColoursDialog::finish() {
    // Set before close() so that closeEvent accepts at once instead of treating it as the close
    // box.
    m_finished = true;
    close();
    // The object is deleted later from the event loop, so finish may run inside this dialog's own
    // button reactions.
    deleteLater();
}

void ColoursDialog::showError(const std::string& text, const RuntimeError& e) {
    m_links.platform.message(text + e.description());
}

// Null for an unknown name; the typed lookups below also give null when the widget is of another
// type.
QWidget* ColoursDialog::control(const std::string& name) const {
    const auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}
QScrollBar* ColoursDialog::slider(const std::string& name) const {
    return qobject_cast<QScrollBar*>(control(name));
}
QComboBox* ColoursDialog::effectList(const std::string& name) const {
    return qobject_cast<QComboBox*>(control(name));
}
QCheckBox* ColoursDialog::check(const std::string& name) const {
    return qobject_cast<QCheckBox*>(control(name));
}
QPushButton* ColoursDialog::button(const std::string& name) const {
    return qobject_cast<QPushButton*>(control(name));
}
QLineEdit* ColoursDialog::field(const std::string& name) const {
    return qobject_cast<QLineEdit*>(control(name));
}
QLabel* ColoursDialog::label(const std::string& name) const {
    return qobject_cast<QLabel*>(control(name));
}

void ColoursDialog::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect r = event->rect();
    // Copies only the exposed rectangle, from the same position in the surface's picture.
    painter.drawImage(r.topLeft(), render::viewOf(m_surface.shown()), r);
}

void ColoursDialog::closeEvent(QCloseEvent* event) {
    if (m_finished) {
        event->accept();
        return;
    }
    // The close box closes without the OK or Cancel steps: the live changes stay.
    if (m_painting) {
        event->ignore();
        return requestClose(Closing::CloseBox);
    }
    // Closing while idle skips restoring the cancel copies, as the comment above says.
    m_finished = true;
    event->accept();
    deleteLater();
}

// Space on a slider stores its current value as that slider's end value, and the key is swallowed
// so that it does not reach the scroll bar.
bool ColoursDialog::keyOnSlider(QObject* watched, int key) {
    if (key != Qt::Key_Space) return false;
    for (ChannelControls& ch : m_channels) {
        for (ChannelSliderBar* bar : ch.sliders) {
            if (watched != bar) continue;
            colour::storeEndValue(*ch.settings, bar->which(), bar->value());
            bar->update();  // its end mark moves
            return true;
        }
    }
    return false;
}

void ColoursDialog::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // click() goes through the buttons' reactions, so the deferral while painting applies here
        // too.
        button("cmdColorOK")->click();
    } else if (event->key() == Qt::Key_Escape) {
        button("cmdColorAnnuller")->click();
    } else {
        QWidget::keyPressEvent(event);
    }
}

bool ColoursDialog::eventFilter(QObject* watched, QEvent* event) {
    // Events other than key presses pass through unchanged.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Space on a slider is handled first, before the other key rules below.
    if (keyOnSlider(watched, key->key())) return true;
    auto* list = qobject_cast<QComboBox*>(watched);
    // Returning false lets the key reach the open list, so Enter and Escape act on the list there
    // and not on the dialog.
    if (list && list->view()->isVisible()) return false;  // the open list takes its keys
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && key->modifiers() == Qt::NoModifier) {
        // Enter presses the button that has the focus, anywhere else OK.
        auto* focused = qobject_cast<QPushButton*>(watched);
        (focused ? focused : button("cmdColorOK"))->click();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        button("cmdColorAnnuller")->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace curvana::ui
