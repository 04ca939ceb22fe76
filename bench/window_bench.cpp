// The real windows on Qt's offscreen platform: one preview refresh, and the Draw command for
// the 6.3-million-point dot figure with its progress checks, yields and repaints.

#ifdef CURVANA_BENCH_WINDOWS

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <memory>

#include "base/program_state.h"
#include "bench_util.h"
#include "platform/platform.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"
#include "ui/twist/twist_dialog.h"

namespace {

using namespace curvana;
using curvana::Field;

class QuietPlatform : public platform::Platform {
public:
    platform::Answer message(const std::string&, platform::Buttons, const std::string&) override {
        return platform::Answer::Ok;
    }
    std::optional<std::string> fileDialog(const platform::FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<int32_t> colourDialog(const std::string&, int32_t) override {
        return std::nullopt;
    }
    bool printPicture(const std::string&, const QImage&) override { return false; }
    void startProgram(const std::string&, const std::vector<std::string>&, ProgramFailed) override {
    }
    int screenWidthPixels() const override { return 1366; }
    int screenHeightPixels() const override { return 768; }
    std::string programFolder() const override { return "/nonexistent-curvana-bench"; }
    uint64_t clockSeed() const override { return 1; }
    char decimalSeparator() const override { return '.'; }
    void processEvents() override { QCoreApplication::processEvents(); }
    void waitForEvents() override {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
};

// The application and both windows, made once for all cases.
struct Windows {
    Windows() {
        static int argc = 1;
        static char name[] = "curvana_bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        drawing = std::make_unique<ui::DrawingWindow>();
        parameters = std::make_unique<ui::ParameterWindow>(state, platform, *drawing);
        parameters->setUp();  // no definitions file: the start values
        drawing->setGeometryTwips(0, 0, 15000, 15000);
        drawing->show();
        parameters->show();
        parameters->setFieldText(Field::AmplitudeX, "1");
        parameters->setFieldText(Field::FrequencyX, "2");
    }
    std::unique_ptr<QApplication> app;
    QuietPlatform platform;
    ProgramState state;
    std::unique_ptr<ui::DrawingWindow> drawing;
    std::unique_ptr<ui::ParameterWindow> parameters;
};

Windows& windows() {
    static Windows w;
    return w;
}

void window_preview(benchmark::State& state) {
    Windows& w = windows();
    w.parameters->setFieldText(Field::StepSize, "100");
    for (auto _ : state) w.parameters->TegnFigur(true);
    // Two sweeps of the preview's step 7003 (sweep length 6 290 000 for steps above 1000).
    setNsPerPoint(state, 2.0 * 6290000 / 7003 + 1);
}
BENCHMARK(window_preview)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A choice in the twisting effect dialog's list: the preview drawn with that effect (the
// figure's record is put back afterwards). Each iteration tries the next of the 34 effects.
void twist_dialog_preview(benchmark::State& state) {
    Windows& w = windows();
    w.parameters->setFieldText(Field::StepSize, "100");
    ui::TwistDialog& dialog = w.parameters->hosts().twistDialog();
    int effect = 0;
    for (auto _ : state) {
        dialog.listClicked(1 + effect);
        effect = (effect + 1) % 34;
    }
    setNsPerPoint(state, 2.0 * 6290000 / 7003 + 1);
}
BENCHMARK(twist_dialog_preview)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A step key typed into Amplitude X: the key filter, the new text and the preview it redraws.
void window_step_key(benchmark::State& state) {
    Windows& w = windows();
    QLineEdit* amplitude = w.parameters->field(Field::AmplitudeX);
    w.parameters->setFieldText(Field::AmplitudeX, "1");
    bool up = true;
    for (auto _ : state) {
        const char16_t c = up ? u'u' : u'd';
        QKeyEvent key(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(amplitude, &key);
        up = !up;
    }
    w.parameters->setFieldText(Field::AmplitudeX, "1");
}
BENCHMARK(window_step_key)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The Frequency X slider moved one position at a time over its whole range and back: each
// position writes the field and redraws the preview before the next one.
void window_slider_step(benchmark::State& state) {
    Windows& w = windows();
    w.parameters->check("chkSliders")->setChecked(true);
    QScrollBar* bar = w.parameters->slider(Field::FrequencyX);
    int direction = 1;
    for (auto _ : state) {
        if (bar->value() + direction > bar->maximum() ||
            bar->value() + direction < bar->minimum()) {
            direction = -direction;
        }
        bar->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepAdd
                                         : QAbstractSlider::SliderSingleStepSub);
    }
    w.parameters->check("chkSliders")->setChecked(false);
    w.parameters->setFieldText(Field::FrequencyX, "2");
}
BENCHMARK(window_slider_step)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void window_full_drawing(benchmark::State& state) {
    Windows& w = windows();
    w.parameters->setFieldText(Field::StepSize, "1");
    for (auto _ : state) w.parameters->button("Command1")->click();
    setNsPerPoint(state, 6283201);
}
BENCHMARK(window_full_drawing)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

#endif
