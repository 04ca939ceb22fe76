#include "colour/colour_function.h"

namespace curvana::colour {

void ColourFunction::SaetFarve(float, float) {
    // Placeholder until the colour effects land.
    m_run.CurrentColour = m_settings.Red.Minimum + 256 * m_settings.Green.Minimum +
                          65536 * m_settings.Blue.Minimum;
}

}  // namespace curvana::colour
