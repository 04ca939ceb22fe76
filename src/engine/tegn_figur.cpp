#include "engine/tegn_figur.h"

#include "base/error_message.h"
#include "base/runtime_error.h"
#include "engine/drawing_run.h"

namespace curvana::engine {

bool FigurePreparer::TegnFigur(bool isPreview) {
    if (m_run.IsDrawing != 0 || m_run.DrawGuard) {
        refill(isPreview);
        return false;
    }
    m_run.IsDrawing = 1;

    std::optional<std::string> replacedRotation;
    try {
        prepareAndDraw(isPreview, replacedRotation);
    } catch (const RuntimeError& e) {
        if (replacedRotation) m_host.setFieldText(Field::RotationX, *replacedRotation);
        becomeIdle();
        if (!isPreview) {
            ++m_failedDrawings;
            m_host.showMessage(errorOccurredMessage(e));
        }
        return false;
    } catch (...) {
        // Not a run-time error of the figure: leave the window usable, let the caller see it.
        m_run.IsDrawing = 0;
        throw;
    }
    becomeIdle();
    return true;
}

void FigurePreparer::prepareAndDraw(bool isPreview, std::optional<std::string>& replacedRotation) {
    FieldTexts texts = m_host.fieldTexts();
    replacedRotation = applyRotationPlusRule(texts);
    if (replacedRotation) m_host.setFieldText(Field::RotationX, texts[Field::RotationX]);
    m_host.showBusy(true);

    // Work on a copy so that a failed preparation leaves the last good figure in place.
    FigureParameters figure = m_figure;
    // The preview draws its own number of sweeps.
    applyPen(texts, figure, !isPreview);

    do {
        m_run.StopRequest = 0;
        readFields(figure);
        m_host.setDrawEnabled(false);
        if (m_run.AutoCleanSetting == 1 && !isPreview) m_host.Clean();
        scaleFigure(figure);
        m_figure = figure;
        m_host.eraseProgressLine();
        m_host.Tegn(isPreview);
        // Autorun repeats full drawings only: it is started through the Draw command, and a
        // preview asked for while AutorunMode is set from the definitions file draws once.
        // Every round starts from this call's pen settings, not from the drawing run's
        // in-place adjustments of them, so all rounds are drawn alike.
    } while (!isPreview && m_run.AutorunMode > 0);
}

void FigurePreparer::refill(bool isPreview) {
    std::optional<std::string> replacedRotation;
    try {
        FieldTexts texts = m_host.fieldTexts();
        replacedRotation = applyRotationPlusRule(texts);
        if (replacedRotation) m_host.setFieldText(Field::RotationX, texts[Field::RotationX]);
        FigureParameters figure = m_figure;
        applyPen(texts, figure, false);
        readFields(figure);
        scaleFigure(figure);
        m_figure = figure;
    } catch (const RuntimeError& e) {
        if (replacedRotation) m_host.setFieldText(Field::RotationX, *replacedRotation);
        if (!isPreview) m_host.showMessage(errorOccurredMessage(e));
    }
}

void FigurePreparer::applyPen(FieldTexts& texts, FigureParameters& figure, bool checkCounter) {
    const std::string timesBefore = texts[Field::Times];
    const SurfaceSettings surface = preparePen(texts, m_host.penSelection(), figure);
    if (texts[Field::Times] != timesBefore) m_host.setFieldText(Field::Times, texts[Field::Times]);
    // Before the pen reaches the surface: a refused figure leaves the window as it was.
    if (checkCounter) checkCounterRange(figure);
    m_host.applySurface(surface);
}

void FigurePreparer::readFields(FigureParameters& figure) {
    readFigureFields(m_host.fieldTexts(), m_host.optionBoxes(),
                     m_host.windowSizes().parameterHeight, figure);
}

void FigurePreparer::scaleFigure(FigureParameters& figure) {
    const WindowSizes sizes = m_host.windowSizes();
    completeFigure(figure, sizes.drawWidth, sizes.drawHeight, m_run, m_random);
}

void FigurePreparer::becomeIdle() {
    m_run.IsDrawing = 0;
    m_host.showBusy(false);
    m_host.setDrawEnabled(true);
}

}  // namespace curvana::engine
