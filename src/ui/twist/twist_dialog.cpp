/*
 * Builds and runs the twisting effect dialog, which edits the shared TwistSettings it was given.
 * showDialog() fills the controls from those settings through load() only when the dialog is
 * hidden. A choice in the effect list enables or disables all twelve number fields together and
 * runs the engine's preview of that entry. OK converts the field texts back into settings, draws
 * the preview and closes. "+" or "-" typed on the list turns the keep-Y-effect flag off or on.
 */
#include "ui/twist/twist_dialog.h"

#include <QKeyEvent>

#include "base/runtime_error.h"
#include "ui/label_clicks.h"
#include "ui/numeric_field.h"

namespace curvana::ui {

namespace {

// Twips per pixel: every size and place below is divided by it, so 3705 by 2670 twips gives a 247
// by 178 pixel dialog.
constexpr int kTwips = 15;
// The dialog's size and its place on the screen, in twips.
constexpr int kDialogWidth = 3705, kDialogHeight = 2670, kDialogLeft = 500, kDialogTop = 500;

// Design texts of the factor fields.
constexpr const char* kFactorDesign[5] = {"2", "0.5", "1", "1", "1"};

}  // namespace

// The preview callback is stored and run by listClicked() through the engine and by drawPreview();
// parent becomes the Qt owner.
TwistDialog::TwistDialog(TwistSettings& twist, platform::Platform& platform,
                         std::function<void()> preview, QWidget* parent)
    : QDialog(parent), m_twist(twist), m_platform(platform), m_preview(std::move(preview)) {
    setObjectName("frmEffect");
    setWindowTitle("Twisting effect");
    // A fixed border, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kDialogWidth / kTwips, kDialogHeight / kTwips);
    setSizeGripEnabled(false);

    auto label = [this](const char* name, const char* text, int x, int y, int w) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(x, y, w, 18);
        return l;
    };
    // Fields start disabled; listClicked() enables them when the chosen entry uses them.
    auto lineEdit = [this](const std::string& name, int x, int y, int w) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromStdString(name));
        f->setGeometry(x, y, w, 20);
        f->setEnabled(false);
        attachNumericKeyFilter(f);
        return f;
    };

    QLabel* effectLabel = label("Label1", "&Effect:", 6, 8, 44);
    m_effect = new QComboBox(this);
    m_effect->setObjectName("cboEffect");
    m_effect->setGeometry(52, 5, 118, 22);
    m_effect->setMaxVisibleItems(12);
    effectLabel->setBuddy(m_effect);
    // Lets eventFilter() catch "+" and "-" on the list before the combo box handles them.
    m_effect->installEventFilter(this);

    // A click on the "X =" label sets both centre fields to 0.
    new LabelClicks(label("Label2", "X =", 6, 34, 24), LabelClicks::Kind::Click,
                    [this] { resetCentre(); });
    m_centreX = lineEdit("txtX", 30, 33, 48);
    label("Label3", "Y =", 86, 34, 24);
    m_centreY = lineEdit("txtY", 110, 33, 48);

    // Five rows 20 pixels apart: row i sits at y = 57 + 20i, so the last row is at 137. Names run
    // txtPX1 to txtPX5, with labels Label4 to Label8 and Label9 to Label13.
    for (int i = 0; i < 5; ++i) {
        const int y = 57 + 20 * i;
        const std::string n = std::to_string(i + 1);
        label(("Label" + std::to_string(4 + i)).c_str(), ("XFac" + n).c_str(), 6, y + 1, 40);
        m_factorX[i] = lineEdit("txtPX" + n, 46, y, 52);
        label(("Label" + std::to_string(9 + i)).c_str(), ("YFac" + n).c_str(), 106, y + 1, 40);
        m_factorY[i] = lineEdit("txtPY" + n, 146, y, 52);
        m_factorX[i]->setText(kFactorDesign[i]);
        m_factorY[i]->setText(kFactorDesign[i]);
    }

    // Shown only while the keep-Y-effect flag is set, by load() and setKeepYEffect().
    m_keepYLabel = label("lblYeffect", "Y effect won't be updated", 6, 158, 200);
    m_keepYLabel->hide();

    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("cmdOK");
    m_ok->setGeometry(176, 5, 64, 24);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("cmdCancel");
    m_cancel->setGeometry(176, 33, 64, 24);
    m_cancel->setAutoDefault(false);

    // The list position equals the entry number, which load() compares with EffectX.
    for (int i = 0; i < engine::kTwistEntryCount; ++i) {
        m_effect->addItem(QString::fromStdString(engine::twistEntryText(i)), i);
    }

    // Qt emits activated only for a user's choice, not for setCurrentIndex, so load() must call
    // listClicked() itself.
    connect(m_effect, &QComboBox::activated, this, [this](int index) { listClicked(index); });
    connect(m_ok, &QPushButton::clicked, this, [this] { okClicked(); });
    // Cancel, Escape and the close box close the dialog without storing anything.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TwistDialog::attachNumericKeyFilter(QLineEdit* field) {
    // The key filter of the program's number fields: digits, "-", ".", the step keys; a comma
    // stays a comma here, and OK reads it as a point.
    NumericKeyFilter::attach(field, engine::FieldClass::DialogNumber,
                             [this] { return m_platform.decimalSeparator(); });
}

QLineEdit* TwistDialog::field(const std::string& name) const {
    return findChild<QLineEdit*>(QString::fromStdString(name));
}

void TwistDialog::showDialog() {
    // An open dialog is only brought forward, so texts being edited are not reloaded.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    load();
    show();
    raise();
    activateWindow();
}

void TwistDialog::load() {
    m_keepYLabel->setVisible(m_keepYEffect);
    // An EffectX outside 0 to kTwistEntryCount - 1, such as -1, falls back to entry 0.
    const int index =
        m_twist.EffectX >= 0 && m_twist.EffectX < engine::kTwistEntryCount ? m_twist.EffectX : 0;
    m_effect->setCurrentIndex(index);
    // Selecting the stored entry runs the list's reaction, as a choice does.
    listClicked(index);
    // Numbers are written with the platform's decimal separator.
    const engine::TwistTexts texts = engine::twistTexts(m_twist, m_platform.decimalSeparator());
    m_centreX->setText(QString::fromStdString(texts.centreX));
    m_centreY->setText(QString::fromStdString(texts.centreY));
    for (int i = 0; i < 5; ++i) {
        m_factorX[i]->setText(QString::fromStdString(texts.factorX[i]));
        m_factorY[i]->setText(QString::fromStdString(texts.factorY[i]));
    }
    // The place is set again on every load: 500 / 15 = 33 pixels from the left and top.
    move(kDialogLeft / kTwips, kDialogTop / kTwips);
}

void TwistDialog::listClicked(int index) {
    const bool enabled = engine::twistFieldsEnabled(index);
    m_centreX->setEnabled(enabled);
    m_centreY->setEnabled(enabled);
    for (int i = 0; i < 5; ++i) {
        m_factorX[i]->setEnabled(enabled);
        m_factorY[i]->setEnabled(enabled);
    }
    try {
        // Enabling comes first, so the fields already match the entry even when the preview
        // throws.
        engine::previewTwistChoice(m_twist, index, m_keepYEffect, m_preview);
    } catch (const RuntimeError&) {
        // A failed preview leaves the preview as it was.
    }
}

engine::TwistTexts TwistDialog::fieldTexts() const {
    engine::TwistTexts t;
    t.centreX = m_centreX->text().toStdString();
    t.centreY = m_centreY->text().toStdString();
    for (int i = 0; i < 5; ++i) {
        t.factorX[i] = m_factorX[i]->text().toStdString();
        t.factorY[i] = m_factorY[i]->text().toStdString();
    }
    return t;
}

void TwistDialog::okClicked() {
    // An empty list gives index -1, which is clamped to 0.
    const int index = std::max(0, m_effect->currentIndex());
    try {
        // m_twist is replaced only when takeTwistTexts returns; a throw leaves it untouched.
        m_twist = engine::takeTwistTexts(m_twist, fieldTexts(), index, m_keepYEffect);
    } catch (const RuntimeError& e) {
        // A number beyond the single range: nothing is stored and the dialog stays open.
        m_platform.message("An error has occurred\r\n" + e.description());
        return;
    }
    // The preview is drawn after storing, so it shows the new settings, and only then does the
    // dialog close.
    drawPreview();
    accept();
}

void TwistDialog::drawPreview() {
    try {
        // An empty callback draws nothing.
        if (m_preview) m_preview();
    } catch (const RuntimeError&) {
        // A failed preview leaves the preview as it was.
    }
}

void TwistDialog::resetCentre() {
    m_centreX->setText("0");
    m_centreY->setText("0");
}

void TwistDialog::setKeepYEffect(bool keep) {
    m_keepYEffect = keep;
    m_keepYLabel->setVisible(keep);
}

bool TwistDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_effect && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // "+" clears the flag and "-" sets it. Returning true keeps the key from reaching the
        // combo box.
        if (text == "+" || text == "-") {
            setKeepYEffect(text == "-");
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace curvana::ui
