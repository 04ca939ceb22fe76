// The block conversions give what the point-by-point rules give, value for value, on the
// values where rounding and range are decided, at every block length.

#include "engine/block_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "base/numbers.h"
#include "engine/curve.h"

namespace curvana::engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSingleMax = std::numeric_limits<float>::max();

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whole twips: halves both ways, the ends of 16 bits, far and non-finite values.
const std::vector<double> kTwips = {
    0.0,     -0.0,     0.5,      1.5,       2.5,      -0.5,     -1.5,
    7.49999, 1234.5,   -1234.5,  32766.5,   32767.0,  32767.49, 32767.5,
    32768.0, -32768.0, -32768.5, -32768.51, -32769.0, 1e9,      -1e9,
    4.5e15,  -4.5e15,  1e300,    kInf,      -kInf,    kNaN,     6755399441055744.0};

TEST(BlockPlaces, WholeTwipsAreCIntOfEachPosition) {
    // Each value alone among fitting ones, at the start, the middle and the end of blocks of
    // several lengths (the last lanes are taken one by one).
    for (int count : {1, 3, 8, 13, kCurveBlock}) {
        for (double v : kTwips) {
            for (int at : {0, count / 2, count - 1}) {
                std::vector<double> X(kCurveBlock), Y(kCurveBlock);
                for (int k = 0; k < kCurveBlock; ++k) {
                    X[k] = 15.0 * k - 1000.5;
                    Y[k] = 2000.5 - 7.0 * k;
                }
                X[at] = v;
                Y[count - 1 - at] = -v;
                std::vector<int16_t> x(kCurveBlock), y(kCurveBlock);
                const bool all = wholeTwips(X.data(), Y.data(), count, x.data(), y.data());
                bool expectAll = true;
                for (int k = 0; k < count; ++k) {
                    int16_t ex = 0, ey = 0;
                    const bool fx = tryCInt(X[k], ex), fy = tryCInt(Y[k], ey);
                    expectAll &= fx && fy;
                    // The twips count only when all of them fit.
                    if (all && (x[k] != ex || y[k] != ey)) {
                        ADD_FAILURE() << X[k] << ", " << Y[k] << " count " << count;
                    }
                }
                EXPECT_EQ(all, expectAll) << v << " count " << count << " at " << at;
            }
        }
    }
}

TEST(BlockPlaces, ColourPlacesArePsingleOfTheScaledPosition) {
    const std::vector<double> values = {0.0,     7500.0,     15000.0, -3.7,         1e30, 1.7e38,
                                        -1.7e38, kSingleMax, 3.4e38,  3.4028235e38, kInf, -kInf,
                                        kNaN,    1e308,      123.456, -98765.4321};
    // Scales that put some of the values beyond the singles.
    for (double inverse : {1.0 / 15000, 1.0, 0.5, 1e-300}) {
        for (int count : {1, 5, kCurveBlock}) {
            for (double v : values) {
                std::vector<double> X(kCurveBlock), Y(kCurveBlock);
                for (int k = 0; k < kCurveBlock; ++k) {
                    X[k] = 58.7 * k;
                    Y[k] = 15000 - 31.3 * k;
                }
                X[count - 1] = v;
                Y[0] = -v;
                std::vector<float> cx(kCurveBlock), cy(kCurveBlock);
                const bool all =
                    colourPlaces(X.data(), Y.data(), count, inverse, inverse, cx.data(), cy.data());
                bool expectAll = true;
                for (int k = 0; k < count; ++k) {
                    const float ex = psingle(X[k] * inverse * 2 - 1);
                    const float ey = psingle(Y[k] * inverse * 2 - 1);
                    expectAll &= !std::isnan(ex) && !std::isnan(ey);
                    if (!std::isnan(ex)) {
                        EXPECT_TRUE(sameBits(cx[k], ex)) << X[k] << " " << inverse;
                    }
                    if (!std::isnan(ey)) {
                        EXPECT_TRUE(sameBits(cy[k], ey)) << Y[k] << " " << inverse;
                    }
                }
                EXPECT_EQ(all, expectAll) << v << " " << inverse << " count " << count;
            }
        }
    }
}

}  // namespace
}  // namespace curvana::engine
