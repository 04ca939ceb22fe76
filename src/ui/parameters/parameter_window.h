#pragma once
// frmIndstil: the "Parameters" window. It owns the controls; its reactions read them and call
// the core. Its own picture holds the small preview and the progress line.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <array>
#include <map>
#include <string>

#include "engine/fields.h"
#include "render/qt/qimage_surface.h"

namespace curvana::ui {

class ParameterWindow : public QWidget {
    Q_OBJECT
public:
    explicit ParameterWindow(QWidget* parent = nullptr);

    // Controls by their names ("txtAmplitudeX", "Command1", "chkFlower", ...).
    QLineEdit* field(engine::Field f) const { return m_fields[engine::index(f)]; }
    QScrollBar* slider(engine::Field f) const { return m_sliders[engine::index(f)]; }
    QWidget* control(const std::string& name) const;
    QPushButton* button(const std::string& name) const;
    QCheckBox* check(const std::string& name) const;
    QComboBox* list(const std::string& name) const;
    QLabel* label(const std::string& name) const;
    QTimer& timer1() { return m_timer1; }

    // The field texts and option boxes as the core reads them.
    engine::FieldTexts fieldTexts() const;
    void setFieldText(engine::Field f, const std::string& text);
    std::string fieldText(engine::Field f) const;
    engine::OptionBoxes optionBoxes() const;

    // The window's own picture: the preview dots and the progress line.
    render::QImageSurface& surface() { return m_surface; }
    double heightTwips() const;
    double widthTwips() const;
    void setPositionTwips(double left, double top);

    // The button that Escape presses (Autorun while a figure is drawn); null for none.
    void setCancelButton(QPushButton* b) { m_cancelButton = b; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    void repaintPicture();

signals:
    // A mouse press on the window's background, with the Shift/Ctrl/Alt state (1, 2, 4).
    void backgroundPressed(int modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public:
    std::function<void()> onClosed;

private:
    void buildControls();
    void place(QWidget* w, int left, int top, int width, int height);

    std::array<QLineEdit*, engine::kFieldCount> m_fields{};
    std::array<QScrollBar*, engine::kFieldCount> m_sliders{};  // null where a field has none
    std::map<std::string, QWidget*> m_controls;
    QTimer m_timer1;
    render::QImageSurface m_surface;
    QPushButton* m_cancelButton = nullptr;
};

}  // namespace curvana::ui
