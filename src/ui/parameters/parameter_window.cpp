/*
 * Builds and runs the parameter window, a fixed-size black tool window whose controls are laid out
 * from twip-based tables and registered by name, so the rest of the program reaches them through
 * control, button, check, list and label. The constructor prepares the window's picture surface,
 * flags and palette, then builds the controls and connects their reactions. Key presses from
 * fields, lists, boxes and buttons pass through the window's event filter. The filter sends
 * history keys to the hosts or the history window, turns Enter into a click of Draw or of the
 * focused button, and turns Escape into a click of the cancel button. The history window is made
 * on first request, and the hosts refresh it through a callback only while it is visible.
 */
#include "ui/parameters/parameter_window.h"
#include "render/qt/qimage_pictures.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <cmath>

#include "ui/drawing/drawing_window.h"
#include "ui/history/history_keys.h"
#include "ui/history/history_window.h"
#include "ui/parameters/layout.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::ui {

namespace {

// Twips per pixel: every layout value is divided by this, so 900 twips becomes 60 pixels.
constexpr int kTwips = 15;
constexpr int kCaptionPixels = 10;

// Converts by the view's explicit length, so the text need not end in a zero byte.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// A box high enough for two lines ("Auto Clean") shows a caption too wide for one line on two,
// broken at its last blank.
void wrapCaption(QCheckBox* box) {
    // The caption is left alone when it has no blank, when it already fits the contents rectangle
    // the style gives the box, or when two lines of the font would be taller than the box; only
    // then is the blank replaced by a line break.
    const QString caption = box->text();
    const int blank = caption.lastIndexOf(' ');
    if (blank < 0) return;
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = caption;
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const QFontMetrics metrics(box->font());
    if (metrics.horizontalAdvance(caption) <= room.width()) return;
    if (2 * metrics.height() > box->height()) return;
    box->setText(caption.left(blank) + '\n' + caption.mid(blank + 1));
}

}  // namespace

QFont captionFont() {
    // The layout's sizes were made for an 8-point sans serif font; Liberation Sans has the
    // metrics of the common one, and this size keeps the widest captions inside their controls.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(kCaptionPixels);
    return f;
}

ParameterWindow::ParameterWindow(ProgramState& state, platform::Platform& platform,
                                 DrawingWindow& drawing)
    : QWidget(&drawing),
      m_surface({kParameterWindowWidth / kTwips, kParameterWindowHeight / kTwips}),
      m_state(state),
      m_platform(platform),
      m_drawing(drawing) {
    setObjectName("frmIndstil");
    setWindowTitle("Parameters");
    // A tool window owned by the drawing window, as palettes are: the window manager keeps it
    // above the drawing window when that is clicked, and both are minimised together.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::yellow);
    setPalette(pal);
    setFont(captionFont());
    setFixedSize(kParameterWindowWidth / kTwips, kParameterWindowHeight / kTwips);
    // The picture starts black with a yellow drawing colour and is cleared; its outer size is kept
    // in twips while the surface itself was sized in pixels above.
    m_surface.setBackColor(0);
    m_surface.setForeColor(0x00FFFF);  // yellow
    m_surface.Cls();
    m_surface.setOuterSize(kParameterWindowWidth, kParameterWindowHeight);
    // Single-shot: each start of the timer gives one timeout.
    m_timer1.setSingleShot(true);
    // buildControls fills m_controls, m_fields and m_sliders, which every later lookup by name or
    // Field reads.
    buildControls();
    connectReactions();
}

// Deleting through data() does nothing when the history window is already gone, because the
// QPointer then holds null.
ParameterWindow::~ParameterWindow() {
    // The history window, a child of the drawing window, works on this window's hosts.
    delete m_history.data();
}

// Integer division truncates, and width and height are kept at least 1 pixel: 855 twips gives 57
// pixels, 10 twips gives 1.
void ParameterWindow::place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left / kTwips, top / kTwips, std::max(1, width / kTwips),
                   std::max(1, height / kTwips));
}

void ParameterWindow::buildControls() {
    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);
    // Each field is placed, routed through the window's key filter, and recorded both in m_fields
    // by its Field index and in m_controls by its name.
    auto makeField = [&](Field f, int left, int top, int width, int height) {
        auto* e = new QLineEdit(this);
        e->setObjectName(qs(kFieldNames[index(f)]));
        place(e, left, top, width, height);
        e->installEventFilter(this);
        m_fields[index(f)] = e;
        m_controls[e->objectName().toStdString()] = e;
        return e;
    };
    for (const ParameterRow& row : kParameterRows) {
        auto* l = new QLabel(qs(row.caption), this);
        l->setObjectName(qs(row.labelName));
        l->setPalette(white);
        // The label sits 30 twips below the row's top and is 900 by 255 twips, which is 60 by 17
        // pixels.
        place(l, kRowLabelLeft, row.top + 60 - 30, 900, 255);
        m_controls[std::string(row.labelName)] = l;
        QLineEdit* x = makeField(row.x, kFieldLeftX, row.top, kFieldWidth, row.height);
        makeField(row.y, kFieldLeftY, row.top, kFieldWidth, row.height);
        // The label's access key moves the focus to the row's X field.
        l->setBuddy(x);
    }
    for (const ControlSpec& c : kControls) {
        QWidget* w = nullptr;
        const std::string name(c.name);
        switch (c.kind) {
            case Kind::Label: {
                auto* l = new QLabel(qs(c.caption), this);
                l->setPalette(white);
                if (name == "Label1" || name == "Label2" || name == "Label12") {
                    l->setAlignment(Qt::AlignCenter);
                }
                if (name == "Label12") {
                    QPalette yellow = white;
                    yellow.setColor(QPalette::WindowText, Qt::yellow);
                    l->setPalette(yellow);
                }
                w = l;
                break;
            }
            case Kind::Text: {
                // A text control is found by the position of its name in kFieldNames, and its
                // caption becomes the field's start text.
                const auto it = std::find(kFieldNames.begin(), kFieldNames.end(), c.name);
                const auto f = static_cast<Field>(it - kFieldNames.begin());
                w = makeField(f, c.rect.left, c.rect.top, c.rect.width, c.rect.height);
                m_fields[index(f)]->setText(qs(c.caption));
                break;
            }
            case Kind::Check: {
                auto* b = new QCheckBox(qs(c.caption), this);
                b->setPalette(white);
                b->installEventFilter(this);
                place(b, c.rect.left, c.rect.top, c.rect.width, c.rect.height);
                wrapCaption(b);
                w = b;
                break;
            }
            case Kind::List: {
                auto* b = new QComboBox(this);
                // The lists start empty; fillLists adds their entries during set-up.
                b->setEditable(false);
                b->installEventFilter(this);
                w = b;
                break;
            }
            case Kind::Button: {
                auto* b = new QPushButton(qs(c.caption), this);
                // A focused button does not claim Enter for itself; the event filter decides what
                // Enter presses.
                b->setAutoDefault(false);
                b->installEventFilter(this);
                w = b;
                break;
            }
        }
        w->setObjectName(qs(c.name));
        if (!c.toolTip.empty()) w->setToolTip(qs(c.toolTip));
        // Fields were already placed by makeField.
        if (c.kind != Kind::Text) place(w, c.rect.left, c.rect.top, c.rect.width, c.rect.height);
        m_controls[name] = w;
    }
    // Labels with access keys move the focus to their field.
    label("Label3")->setBuddy(field(Field::PenSize));
    label("Label4")->setBuddy(list("lstPenMode"));
    label("lblPenstyle")->setBuddy(list("lstPenstyle"));
    label("Label9")->setBuddy(field(Field::StepSize));
    label("Label10")->setBuddy(field(Field::Times));
    // Sliders sit in the place of their fields, hidden until sliders mode.
    for (const SliderSpec& s : kSliders) {
        QLineEdit* f = field(s.field);
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        // The slider's name replaces the field's first three letters: "txtAmplitudeX" gives
        // "scrAmplitudeX".
        bar->setObjectName("scr" + f->objectName().mid(3));
        bar->setRange(s.minimum, s.maximum);
        bar->setPageStep(s.largeStep);
        bar->setSingleStep(1);
        bar->setValue(s.initial);
        // The bar takes the field's left edge and width, sits 4 pixels (60 twips) below its top,
        // and is kSliderHeight twips high.
        bar->setGeometry(f->x(), f->y() + 60 / kTwips, f->width(), kSliderHeight / kTwips);
        bar->hide();
        m_sliders[index(s.field)] = bar;
        m_controls[bar->objectName().toStdString()] = bar;
    }
    // Start states.
    for (const char* q : {"Check1", "Check2", "Check3", "Check4", "chkAutoClean"}) {
        // check returns null for a name that is not a box, so each of these names must be a box
        // built from kControls.
        check(q)->setChecked(true);
    }
    // Print and Clean start disabled.
    button("Command16")->setEnabled(false);
    button("Command3")->setEnabled(false);
    // "&!" lies below the window's edge and is reached by its access key, Alt+!. The "!" is
    // typed with Shift on most keyboards, and a key that arrives as Alt+Shift+! passes the
    // access key by; the key filter below presses the button for it.
}

// An unknown name gives null; the typed lookups below also give null when the named widget is of
// another kind, through qobject_cast.
QWidget* ParameterWindow::control(const std::string& name) const {
    const auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}
QPushButton* ParameterWindow::button(const std::string& name) const {
    return qobject_cast<QPushButton*>(control(name));
}
QCheckBox* ParameterWindow::check(const std::string& name) const {
    return qobject_cast<QCheckBox*>(control(name));
}
QComboBox* ParameterWindow::list(const std::string& name) const {
    return qobject_cast<QComboBox*>(control(name));
}
QLabel* ParameterWindow::label(const std::string& name) const {
    return qobject_cast<QLabel*>(control(name));
}

FieldTexts ParameterWindow::fieldTexts() const {
    FieldTexts t;
    // Position i in m_fields is the field of Field i, as makeField stored it.
    for (size_t i = 0; i < kFieldCount; ++i) t.text[i] = m_fields[i]->text().toStdString();
    return t;
}

std::string ParameterWindow::fieldText(Field f) const {
    return field(f)->text().toStdString();
}

void ParameterWindow::setFieldText(Field f, const std::string& text) {
    field(f)->setText(QString::fromStdString(text));
}

// Sets twelve members of OptionBoxes from their boxes, each looked up by name, Sliders and
// AutoClean among them.
OptionBoxes ParameterWindow::optionBoxes() const {
    OptionBoxes o;
    o.XMirror = check("chkXMirror")->isChecked();
    o.YMirror = check("chkYMirror")->isChecked();
    o.Rotate = check("chkRotate")->isChecked();
    o.CentreMirror = check("chkCentreMirror")->isChecked();
    o.AltPower = check("chkAltPower")->isChecked();
    o.AltSpiral = check("chkAltSpiral")->isChecked();
    o.Propeller = check("chkPropeller")->isChecked();
    o.Squeeze = check("chkSqueeze")->isChecked();
    o.Ribbon = check("chkRibbon")->isChecked();
    o.Flower = check("chkFlower")->isChecked();
    o.Sliders = check("chkSliders")->isChecked();
    o.AutoClean = check("chkAutoClean")->isChecked();
    return o;
}

// Outer size, title bar and frame included: pixels times 15.
double ParameterWindow::heightTwips() const {
    return frameGeometry().height() * double(kTwips);
}
double ParameterWindow::widthTwips() const {
    return frameGeometry().width() * double(kTwips);
}

// Twips are rounded to whole pixels and clamped to 16000 either way before the conversion to int;
// 1507 twips gives 100.47, so 100 pixels.
void ParameterWindow::setPositionTwips(double left, double top) {
    const double l = std::clamp(std::round(left / kTwips), -16000.0, 16000.0);
    const double t = std::clamp(std::round(top / kTwips), -16000.0, 16000.0);
    move(static_cast<int>(l), static_cast<int>(t));
}

void ParameterWindow::repaintPicture() {
    // An empty dirty rectangle asks for no repaint at all.
    const QRect dirty = render::toQRect(m_surface.takeDirtyRect());
    if (!dirty.isEmpty()) update(dirty);
}

// With WA_OpaquePaintEvent set, Qt does not erase first, so the requested rectangle of the surface
// image is copied to the same place in the window.
void ParameterWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawImage(r.topLeft(), render::viewOf(m_surface.image()), r);
}

// None returns false, so the caller passes the key on; the three other cases act and report the
// key as taken.
bool ParameterWindow::historyKey(const QKeyEvent& key, bool plainH) {
    switch (historyKeyOf(key, plainH)) {
        case HistoryKey::None:
            return false;
        case HistoryKey::Back:
            hosts().stepBack();
            return true;
        case HistoryKey::Forward:
            hosts().stepForward();
            return true;
        case HistoryKey::Window:
            showHistory();
            return true;
    }
    return false;
}

HistoryWindow* ParameterWindow::historyWindow() const {
    return m_history.data();
}

void ParameterWindow::showHistory() {
    // The window is made once, as a child of the drawing window; a step chosen in it comes back
    // through useParameters.
    if (!m_history) {
        m_history = new HistoryWindow(
            hosts(), [this](const engine::StepState& state) { useParameters(state); }, &m_drawing);
        const QPointer<HistoryWindow> history(m_history);
        // A hidden window is brought up to date when it is shown again.
        hosts().onHistoryChanged = [history] {
            if (history && history->isVisible()) history->refresh();
        };
    }
    m_history->refresh();
    m_history->show();
    m_history->raise();
    m_history->activateWindow();
}

void ParameterWindow::keyPressEvent(QKeyEvent* event) {
    // Keys this window receives itself go to the history keys first, then to QWidget's handling.
    if (!historyKey(*event, false)) QWidget::keyPressEvent(event);
}

bool ParameterWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A field keeps its own undo and redo of its text.
        const HistoryKey history = historyKeyOf(*key, false);
        // Only Back and Forward stay with a line edit; the key that opens the history window still
        // works from a field.
        const bool fieldKey = qobject_cast<QLineEdit*>(watched) &&
                              (history == HistoryKey::Back || history == HistoryKey::Forward);
        if (history != HistoryKey::None && !fieldKey) return historyKey(*key, false);
        // While a list's drop-down is open, Enter and Escape are left to the drop-down.
        const bool popupOpen = qobject_cast<QComboBox*>(watched) &&
                               static_cast<QComboBox*>(watched)->view()->isVisible();
        if (!popupOpen && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // Enter presses the default button, Draw, from any field, list or box.
            QPushButton* draw = button("Command1");
            // A focused button other than Draw is clicked itself; from anything else Draw is
            // clicked only when enabled, and the key is taken either way.
            if (qobject_cast<QPushButton*>(watched) && watched != draw) {
                static_cast<QPushButton*>(watched)->click();
            } else if (draw->isEnabled()) {
                draw->click();
            }
            return true;
        }
        // Alt+! is accepted with any further modifiers, Shift included, and clicks Command11, the
        // definitions editor.
        if (key->key() == Qt::Key_Exclam && (key->modifiers() & Qt::AltModifier)) {
            button("Command11")->click();
            return true;
        }
        // Without a cancel button Escape is not taken here and goes on to QWidget's filter.
        if (!popupOpen && key->key() == Qt::Key_Escape && m_cancelButton) {
            m_cancelButton->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ParameterWindow::closeEvent(QCloseEvent* event) {
    // Closing is always accepted; onClosed is called only when set.
    event->accept();
    if (onClosed) onClosed();
}

}  // namespace curvana::ui
