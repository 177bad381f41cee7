/*
 * Turns the value and unit texts of a response into the record's texts. ValueScaler either passes
 * an untouched value through with at most a decimal comma, or parses it, applies addend and
 * factor, and re-formats it through RoundToStep and FormatFixed. The rounding works on x times a
 * power of ten, so that each table step becomes 1, 0.5 or 0.1.
 */
#include "processing/ValueScaler.h"

#include "processing/NumberText.h"

#include <algorithm>
#include <cmath>

namespace vekora::processing {
namespace {

// The power of ten that brings a step of the table to 1, 0.5 or 0.1.
double multiplierFor(double step) {
    // Steps below 1e-7 get 1e7, below 1e-6 get 1e6, and so on; 0.05 falls below 0.1 and gets 10,
    // while 0.1, 0.5 and 1 get 1.
    static constexpr double kLimits[] = {0.0000001, 0.000001, 0.00001, 0.0001, 0.001, 0.01, 0.1};
    double multiplier = 10000000.0;
    for (const double limit : kLimits) {
        if (step < limit) {
            return multiplier;
        }
        multiplier /= 10.0;
    }
    return 1.0;
}

double roundNonNegative(double x, double step) {
    const double m = multiplierFor(step);
    // step x m is 1, 0.5 or 0.1 for the table's steps; cut the binary noise of the product.
    const double s = std::round(step * m * 10.0) / 10.0;
    if (s < 0.5) {
        return x;
    }
    if (!std::isfinite(x * m)) {
        return x; // so large that it has no fraction to round; x * m would print as "inf"
    }
    const double h = s * 0.5;
    double integral = 0.0;
    const double f = std::modf(x * m, &integral);
    // o equals s only when the fraction is above s, which can happen only for step 0.5. Example
    // for step 0.05: x = 1.234 and m = 10, so the fraction 0.34 is above h = 0.25 and the result
    // is 12.5 / 10 = 1.25.
    const double o = s < f ? s : 0.0;
    if (f > h + o) {
        return (o == s ? integral + 1.0 : integral + s) / m;
    }
    return (o == s ? integral + s : integral) / m;
}

void replaceFirstPointByComma(std::string& text) {
    const auto point = text.find('.');
    if (point != std::string::npos) {
        text[point] = ',';
    }
}

} // namespace

double RoundToStep(double x, double step) {
    return x < 0.0 ? -roundNonNegative(-x, step) : roundNonNegative(x, step);
}

std::string ValueScaler(std::string_view valuePart, const ValueFormat& format) {
    std::string text(valuePart);
    if (text.empty()) {
        return text;
    }
    const bool scale = format.factor != 1.0 || format.divideByFactor == 1;
    // With no modification, no addend and no scaling, the received text is kept as is apart from
    // the decimal comma.
    if (format.modify != 1 && format.addend == 0.0 && !scale) {
        if (format.decimalComma == 1) {
            replaceFirstPointByComma(text);
        }
        return text;
    }

    double x = LeadingNumber(text);
    if (format.addend != 0.0) {
        x += format.addend;
    }
    if (scale) {
        x = format.divideByFactor == 1 ? x / format.factor : x * format.factor;
    }
    // Twelve decimals, with trailing zeros and a bare point removed, show how many decimals the
    // value really has: 5.000000000000 becomes "5" and 1.250000000000 becomes "1.25".
    text = FormatFixed(x, 12);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (format.modify == 1) {
        const int rounding = std::clamp(format.roundingIndex, 0, ValueFormat::kMaxRoundingIndex);
        const int decimals = std::clamp(format.decimalsIndex, 0, ValueFormat::kMaxDecimalsIndex);
        text = FormatFixed(RoundToStep(x, kRoundingSteps[rounding]), decimals);
    } else if (const auto point = text.find('.'); point != std::string::npos) {
        // Entry 2g is 10^-g, which RoundToStep leaves alone, so for up to 7 decimals FormatFixed
        // does the rounding. More decimals are capped at 8, which selects entry 16, the last one.
        int decimals = static_cast<int>(text.size() - point - 1);
        if (decimals > 7) {
            decimals = 8;
        }
        text = FormatFixed(RoundToStep(x, kRoundingSteps[2 * decimals]), decimals);
    }
    if (format.decimalComma == 1) {
        replaceFirstPointByComma(text);
    }
    const auto width = static_cast<std::size_t>(
        std::clamp(format.characterCount, 0, ValueFormat::kMaxCharacterCount));
    // The value is only padded, never cut, and only for a modified format.
    if (format.modify == 1 && width > text.size()) {
        const std::string fill(width - text.size(), ' ');
        text = format.alignRight == 1 ? fill + text : text + fill;
    }
    return text;
}

std::string ModifyUnit(std::string_view unitPart, const UnitFormat& format) {
    std::string unit = format.useUserUnit == 1 ? format.userUnitText : std::string(unitPart);
    const auto width = static_cast<std::size_t>(
        std::clamp(format.characterCount, 0, UnitFormat::kMaxCharacterCount));
    if (format.modifyUnit == 1 && width > 0) {
        if (unit.size() <= width) {
            const std::string fill(width - unit.size(), ' ');
            unit = format.alignRight == 1 ? fill + unit : unit + fill;
        } else {
            // A unit longer than the width loses its left end when right-aligned and its right end
            // otherwise.
            unit =
                format.alignRight == 1 ? unit.substr(unit.size() - width) : unit.substr(0, width);
        }
    }
    return unit;
}

} // namespace vekora::processing
