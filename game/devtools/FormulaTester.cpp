/*
 * Turns the cost records into text from one table of columns. FormulaValueText formats a single
 * cell, and both the padded report and the scene labels are built from it, so the two agree for
 * the same coefficients, record and level. Nothing is kept between calls; the tester fills its
 * labels once, in Start.
 */
#include "game/devtools/FormulaTester.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace siphon {
namespace {

// A row's index is also the child index that Start looks up, so reordering rows moves values onto
// other labels. The round and factor of a raw row are not read.
constexpr std::array<FormulaColumn, 14> kColumns{{
    {"P_VaccumCostCoef", &GameCoef::P_VaccumCostCoef, 100, 1, false},
    {"P_VaccumPowerCoef", &GameCoef::P_VaccumPowerCoef, 1, 0, false},
    {"P_StackerCostCoef", &GameCoef::P_StackerCostCoef, 100, 1, false},
    {"P_StackerCountCoef", &GameCoef::P_StackerCountCoef, 10, 0, false},
    {"P_SpeedCostCoef", &GameCoef::P_SpeedCostCoef, 10, 0, false},
    {"P_SpeedValueCoef", &GameCoef::P_SpeedValueCoef, 10, 0, false},
    {"W1StackerCostCoef", &GameCoef::W1StackerCostCoef, 10, 0, false},
    {"W1StackerCountCoef", &GameCoef::W1StackerCountCoef, 10, 0, false},
    {"W2StackerCostCoef", &GameCoef::W2StackerCostCoef, 10, 0, false},
    {"W2StackerCountCoef", &GameCoef::W2StackerCountCoef, 10, 0, false},
    {"AM_StorageCostCoef", &GameCoef::AM_StorageCostCoef, 10, 0, false},
    {"AM_StorageValueCoef", &GameCoef::AM_StorageValueCoef, 10, 0, false},
    {"AM_GemProdCostCoef", &GameCoef::AM_GemProdCostCoef, 10, 0, false},
    {"AM_GemProdSpeedCoef", &GameCoef::AM_GemProdSpeedCoef, 0, 0, true},
}};

}  // namespace

std::span<const FormulaColumn> FormulaColumns() {
    return kColumns;
}

std::string FormulaValueText(const GameCoef& coef, const FormulaColumn& column, int x) {
    const CoefSet& record = coef.*column.record;
    if (!column.raw)
        return std::to_string(record.GetGeneratedValue(x, column.round, column.factor));
    // A finite float has at most 39 digits before the point, so with sign, point, two decimals and
    // terminator it needs 44 characters and fits.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(record.GetGeneratedValueFLoat(x)));
    return text;
}

std::string FormulaReport(const GameCoef& coef, int levels) {
    // Cells first, so every column is as wide as its widest entry.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{"level"};
    for (const FormulaColumn& c : kColumns) header.emplace_back(c.name);
    rows.push_back(header);
    for (int x = 1; x <= levels; ++x) {
        std::vector<std::string> row{std::to_string(x)};
        for (const FormulaColumn& c : kColumns) row.push_back(FormulaValueText(coef, c, x));
        rows.push_back(std::move(row));
    }
    // With levels at 0 or below the header is the only row, and its names alone set the widths.
    std::vector<std::size_t> width(header.size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += "  ";
            // The subtraction cannot wrap below zero, since width holds the column's maximum:
            // under "level", 5 wide, a "7" gets four spaces.
            out.append(width[i] - row[i].size(), ' ');
            out += row[i];
        }
        out += '\n';
    }
    return out;
}

void FormulaTester::Start() {
    Transform& node = transform();
    for (std::size_t k = 0; k < kColumns.size(); ++k) {
        // Children are matched by rising index, so once one is missing the later ones are too: one
        // warning, then stop.
        if (static_cast<int>(k) >= node.childCount()) {
            Log::Warn("FormulaTester: no child {} for {}", k, kColumns[k].name);
            return;
        }
        Text* label = node.GetChild(static_cast<int>(k))->gameObject()->GetComponent<Text>();
        if (!label) continue;
        std::string lines;
        for (int x = 1; x < MaxIndex; ++x) {
            lines += FormulaValueText(gameCoef, kColumns[k], x);
            lines += '\n';
        }
        label->text = std::move(lines);
    }
}

}  // namespace siphon
