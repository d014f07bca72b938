#pragma once
// One formula record: every price and upgradable value of the game is
// Bonus x (Coef_A x n^Coef_D + Coef_B x n + Coef_C) at a level number n.
namespace siphon {

struct CoefSet {
    float Coef_A = 0.0f;  ///< weight of the power term
    float Coef_B = 0.0f;  ///< weight of the linear term
    float Coef_C = 0.0f;  ///< constant term
    float Coef_D = 0.0f;  ///< exponent of the power term
    float Bonus = 1.0f;   ///< overall multiplier

    /// A whole multiple of `round`: the formula at x (0 counts as 1) plus
    /// `factor`, times Bonus, divided by round and rounded half to even, in
    /// single precision step by step. A round below 1 counts as 1; results
    /// beyond the int range saturate.
    int GetGeneratedValue(int x, int round, int factor) const;
    /// The raw polynomial Coef_C + (Coef_B x + Coef_A x^Coef_D), without
    /// Bonus, rounding or the x = 0 rule.
    float GetGeneratedValueFLoat(int x) const;

    bool operator==(const CoefSet&) const = default;
};

}  // namespace siphon
