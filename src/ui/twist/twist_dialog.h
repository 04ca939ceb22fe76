#pragma once
// frmEffect: the "Twisting effect" dialog. Chooses the twisting effect, its centre and the five
// factors per axis, and shows each choice at once in the parameter window's preview. It edits
// the twisting record only on OK.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <string>

#include "base/twist_settings.h"
#include "engine/twist_dialog_rules.h"
#include "platform/platform.h"

namespace curvana::ui {

class TwistDialog : public QDialog {
    Q_OBJECT
public:
    // preview draws the parameter window's preview from the record as it is at the call.
    TwistDialog(TwistSettings& twist, platform::Platform& platform, std::function<void()> preview,
                QWidget* parent = nullptr);

    // Loads the dialog from the record and shows it (non-modal); brings it forward without
    // loading it anew while it is open.
    void showDialog();

    // The reactions, as the controls run them.
    void listClicked(int index);  // cboEffect
    void okClicked();             // cmdOK
    void resetCentre();           // Label2 ("X =")

    // "+" and "-" in the list clear and set it; it lasts for the run.
    bool keepYEffect() const { return m_keepYEffect; }

    // Controls by their names ("cboEffect", "txtX", "txtPX1", "lblYeffect", "cmdOK", ...).
    QComboBox* effectList() const { return m_effect; }
    QLineEdit* field(const std::string& name) const;
    QLabel* keepYLabel() const { return m_keepYLabel; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void setKeepYEffect(bool keep);
    void drawPreview();
    engine::TwistTexts fieldTexts() const;
    // Where the numeric fields' common key filter (digits, "-", ".", "/", "<", "," as ".",
    // U/u/D/d steps) is attached to each of the twelve fields.
    void attachNumericKeyFilter(QLineEdit* field);

    TwistSettings& m_twist;
    platform::Platform& m_platform;
    std::function<void()> m_preview;
    bool m_keepYEffect = false;

    QComboBox* m_effect = nullptr;
    QLineEdit* m_centreX = nullptr;
    QLineEdit* m_centreY = nullptr;
    std::array<QLineEdit*, 5> m_factorX{};
    std::array<QLineEdit*, 5> m_factorY{};
    QLabel* m_keepYLabel = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace curvana::ui
