#include "game/economy/CoefSet.h"

#include <climits>
#include <cmath>

namespace siphon {
namespace {

// x^d in single precision, as the engine's float power does it: computed in
// double and rounded once.
float PowF(float x, float d) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(d)));
}

}  // namespace

int CoefSet::GetGeneratedValue(int x, int round, int factor) const {
    if (round < 1) round = 1;
    // Each step is stored in a float so that the rounding between steps is
    // the single-precision one the values were tuned with.
    const float b = static_cast<float>(x == 0 ? 1 : x);
    const float p = PowF(b, Coef_D);
    const float linear = Coef_B * b;
    const float power = Coef_A * p;
    float t = linear + power;
    t = Coef_C + t;
    t = t + static_cast<float>(factor);
    t = Bonus * t;
    t = t / static_cast<float>(round);
    const double r = std::nearbyint(static_cast<double>(t));  // ties to even
    if (std::isnan(r)) return 0;
    const double value = r * round;
    if (value >= static_cast<double>(INT_MAX)) return (INT_MAX / round) * round;
    if (value <= static_cast<double>(INT_MIN)) return (INT_MIN / round) * round;
    return static_cast<int>(value);
}

float CoefSet::GetGeneratedValueFLoat(int x) const {
    const float b = static_cast<float>(x);
    const float linear = Coef_B * b;
    const float power = Coef_A * PowF(b, Coef_D);
    const float t = linear + power;
    return Coef_C + t;
}

}  // namespace siphon
