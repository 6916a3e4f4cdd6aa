#include "engine/CheckAndCalculate.h"
#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <cmath>
#include <string>

namespace {

class TLogWriter {
  public:
    TLogWriter(ICheckLog& log, char separator) : m_log(log), m_sep(separator) {}
    std::string F(double v) const { return FormatFixed(v, 3, m_sep); }
    // Only a verdict is coloured; every other line is in the default colour.
    void Line(const std::string& text) {
        m_log.SetColour(TLogColour::Default);
        m_log.AddLine(text);
    }
    void Red(const std::string& text) {
        m_log.SetColour(TLogColour::Red);
        m_log.AddLine(text);
    }
    void Green(const std::string& text) {
        m_log.SetColour(TLogColour::Green);
        m_log.AddLine(text);
    }
    void Blank() { Line(" "); }
    // The value's line (with its unit, if any), then red when it exceeds the
    // limit, green otherwise.
    void Limit(const std::string& label, double value, const char* unit, double limit,
               const std::string& exceeded, const std::string& satisfied) {
        Line(label + F(value) + unit);
        if (value > limit)
            Red(exceeded);
        else
            Green(satisfied);
    }
    ICheckLog& Log() { return m_log; }

  private:
    ICheckLog& m_log;
    char m_sep;
};

struct TDirection {
    const char* Heading;
    double b;              // printed as "B"
    double d;              // printed as "D"
    double n;              // the frequency of the mode across the wind
    const char* frequency; // its name: "Ny" for X1, "Nx" for X2
    double otherN;         // the other block's frequency, and its name
    const char* otherFrequency;
    const char* otherHeading;
    bool TrailingBlank;
};

// §1.1(a), Figure 2-1 and §2.2.3: the limits are "exceeding" ones.
constexpr double TunnelHeight = 200;           // m
constexpr double MaxMomentRatio = 1.5;         // across- over along-wind base moment
constexpr double MaxPlanAspect = 6;            // B/D, §2.2.2 (torsion)
constexpr double MaxEffectiveSlenderness = 12; // He/D, §4.2.2 (force coefficient)

double Larger(double a, double b) {
    return a > b ? a : b;
}

// §2.2.3: whether a direction's own conditions let its loads stand
// unmodified (H < 100 m, H/min(B, D) < 5, its frequency > 0.5 Hz).
bool OwnConditionsHold(const TDesignResults& r, double n) {
    const double minBD = r.Input.B < r.Input.D ? r.Input.B : r.Input.D;
    return r.Input.H < 100 && r.Input.H / minBD < 5 && n > 0.5;
}

// The ratios of the largest across-wind moment about one axis to the
// largest along-wind moment about the other, signed maxima as the log
// compares them.
struct TMomentRatios {
    double A = 0; // (Mx1x1, M-x1x1)max / (My2y2, M-y2y2)max
    double B = 0; // (Mx2x2, M-x2x2)max / (My1y1, M-y1y1)max
};
TMomentRatios MomentRatios(const TDesignResults& r) {
    const TWindCase& p1 = r.Case(TWindCaseId::PlusX1);
    const TWindCase& p2 = r.Case(TWindCaseId::PlusX2);
    const TWindCase& m1 = r.Case(TWindCaseId::MinusX1);
    const TWindCase& m2 = r.Case(TWindCaseId::MinusX2);
    const double my1 = Larger(p1.My, m1.My);
    const double my2 = Larger(p2.My, m2.My);
    if (my1 == 0 || my2 == 0)
        throw TUserError(TUserErrorKind::CalculationFailed, "Floating point division by zero");
    return {Larger(p1.Mx, m1.Mx) / my2, Larger(p2.Mx, m2.Mx) / my1};
}

void WriteDirection(const TDesignResults& r, const TDirection& dir, TLogWriter& w) {
    const double H = r.Input.H;
    const double minBD = r.Input.B < r.Input.D ? r.Input.B : r.Input.D;
    const double hOverMin = H / minBD;

    w.Log().SetBold();
    w.Line(dir.Heading);
    w.Line("H = " + w.F(H) + " m, B = " + w.F(dir.b) + " m, D = " + w.F(dir.d) + " m, " +
           dir.frequency + " = " + w.F(dir.n) + " Hz");
    // §2.2.3: the loads stand unmodified only when H < 100 m, H/min(B, D) < 5
    // and both frequencies exceed 0.5 Hz; a block whose own conditions hold
    // says so when the other block's frequency asks for the modification.
    const bool ownConditionsHold = OwnConditionsHold(r, dir.n);
    if (ownConditionsHold && dir.otherN > 0.5) {
        w.Green(std::string("H < 100m, H/[B,D]min <5 and ") + dir.frequency +
                " > 0.5Hz,the calculated along-wind forces may be used without modification.");
    } else if (ownConditionsHold) {
        w.Line(std::string("H < 100m, H/[B,D]min <5 and ") + dir.frequency + " > 0.5Hz, but " +
               dir.otherFrequency +
               " <= 0.5Hz: the calculated along-wind forces should be modified with across-wind "
               "base moment (see " +
               dir.otherHeading + ").");
    } else {
        if (H >= 100)
            w.Line("H >= 100m");
        if (hOverMin >= 5)
            w.Line("H/[B,D]min >=5");
        if (dir.n <= 0.5)
            w.Line(std::string(dir.frequency) + " <= 0.5Hz");
        w.Line("The calculated along-wind forces should be modified with across-wind base moment.");
        w.Blank();
        const TWindCase& p1 = r.Case(TWindCaseId::PlusX1);
        const TWindCase& p2 = r.Case(TWindCaseId::PlusX2);
        const TWindCase& m1 = r.Case(TWindCaseId::MinusX1);
        const TWindCase& m2 = r.Case(TWindCaseId::MinusX2);
        w.Line("Mx1x1 = " + w.F(p1.Mx) + " kN·m, M-x1x1 = " + w.F(m1.Mx) +
               " kN·m, My1y1 = " + w.F(p1.My) + " kN·m, M-y1y1 = " + w.F(m1.My) + " kN·m");
        w.Line("Mx2x2 = " + w.F(p2.Mx) + " kN·m, M-x2x2 = " + w.F(m2.Mx) +
               " kN·m, My2y2 = " + w.F(p2.My) + " kN·m, M-y2y2 = " + w.F(m2.My) + " kN·m");
        const TMomentRatios ratios = MomentRatios(r);
        const double ratioA = ratios.A;
        const double ratioB = ratios.B;
        w.Line("(Mx1x1, M-x1x1)max/(My2y2, M-y2y2)max = " + w.F(ratioA));
        w.Line("(Mx2x2, M-x2x2)max/(My1y1, M-y1y1)max = " + w.F(ratioB));
        if (ratioA <= MaxMomentRatio && ratioB <= MaxMomentRatio) {
            w.Green("The Standard Method applies.");
        } else {
            if (ratioA > MaxMomentRatio)
                w.Red("(Mx1x1, M-x1x1)max/(My2y2, M-y2y2)max =" + w.F(ratioA) + " > 1.5");
            if (ratioB > MaxMomentRatio)
                w.Red("(Mx2x2, M-x2x2)max/(My1y1, M-y1y1)max =" + w.F(ratioB) + " > 1.5");
            w.Red("The Standard Method does not apply. Building should be wind tunnel tested.");
        }
    }
    w.Blank();

    w.Limit("B/D =", dir.b / dir.d, "", MaxPlanAspect,
            "B/D > 6, data from wind tunnel testing should be used in torsional force calculation.",
            "B/D <= 6, the requirement for torsional force calculation is satisfied.");
    w.Blank();
    w.Limit(
        "He/D =", r.Ze / dir.d, "", MaxEffectiveSlenderness,
        "He/D > 12, data from wind tunnel testing should be used in force coefficient calculation.",
        "He/D <= 12, the requirement for force coefficient calculation is satisfied.");
    w.Blank();
    // Table 3-1, §3.2: Qo,z up to Ze = 500 m.
    w.Limit("Effective height, Ze =", r.Ze, " m", 500,
            "Ze > 500, please seek specialist for advice.",
            "Ze <= 500, wind reference pressure Qo,z can be obtained from Table 3-1.");
    if (dir.TrailingBlank)
        w.Blank();
}

// The overall B (or D) the loads are computed with should be one of the
// plan sizes the storey grid gives level by level, within 1 % of that level's
// size; otherwise one of the two was typed for another building.
void WritePlanSizeMismatch(const TDesignResults& r, const char* symbol, const char* size,
                           double overall, const TRowArray& levels, TLogWriter& w) {
    const int lastRow = r.Input.StoreyCount + 2;
    double smallest = levels[1], largest = levels[1];
    for (int row = 1; row <= lastRow; ++row) {
        const double level = levels[row];
        if (std::fabs(overall - level) <= 0.01 * level)
            return;
        smallest = level < smallest ? level : smallest;
        largest = level > largest ? level : largest;
    }
    w.Red(std::string(symbol) + " = " + w.F(overall) + " m matches no storey " + size +
          " in the storey grid (" + w.F(smallest) + " m to " + w.F(largest) + " m).");
}

} // namespace

void WriteCheckLog(const TDesignResults& r, ICheckLog& log, char decimalSeparator) {
    TLogWriter w(log, decimalSeparator);
    log.Clear();
    if (r.Input.H > TunnelHeight)
        w.Red("H>200m, building should be wind tunnel tested.");
    else
        w.Green("H<=200m, satisfies requirements.");
    // §4.2: the Code gives a circular plan's force coefficient only up to H/d = 6.
    if (r.Input.BuildingShape == TBuildingShape::Circular &&
        !CircularForceCoefficientApplies(r.Input)) {
        const double d = r.Input.B < r.Input.D ? r.Input.B : r.Input.D;
        w.Red("H/d = " + w.F(r.Input.H / d) +
              " > 6: the Code gives no force coefficient for a circular building this slender; "
              "data from wind tunnel testing should be used.");
    }
    WritePlanSizeMismatch(r, "B", "breadth", r.Input.B, r.Profile.B, w);
    WritePlanSizeMismatch(r, "D", "depth", r.Input.D, r.Profile.D, w);
    w.Blank();
    WriteDirection(r,
                   {"Direction X1", r.Input.B, r.Input.D, r.Input.Ny, "Ny", r.Input.Nx, "Nx",
                    "Direction X2", true},
                   w);
    WriteDirection(r,
                   {"Direction X2", r.Input.D, r.Input.B, r.Input.Nx, "Nx", r.Input.Ny, "Ny",
                    "Direction X1", false},
                   w);
}

std::vector<std::string> BeyondCodeScopeReasons(const TDesignResults& r, char decimalSeparator) {
    auto f = [decimalSeparator](double v) { return FormatFixed(v, 3, decimalSeparator); };
    std::vector<std::string> reasons;
    if (r.Input.H > TunnelHeight)
        reasons.push_back("H = " + f(r.Input.H) + " m > 200 m");
    if (r.Input.BuildingShape == TBuildingShape::Circular &&
        !CircularForceCoefficientApplies(r.Input)) {
        const double d = r.Input.B < r.Input.D ? r.Input.B : r.Input.D;
        reasons.push_back("H/d = " + f(r.Input.H / d) + " > 6 (circular plan)");
    }
    // The ratios are judged wherever a direction's loads must be modified.
    if (!OwnConditionsHold(r, r.Input.Ny) || !OwnConditionsHold(r, r.Input.Nx)) {
        const TMomentRatios ratios = MomentRatios(r);
        if (ratios.A > MaxMomentRatio)
            reasons.push_back("(Mx1x1, M-x1x1)max/(My2y2, M-y2y2)max = " + f(ratios.A) + " > 1.5");
        if (ratios.B > MaxMomentRatio)
            reasons.push_back("(Mx2x2, M-x2x2)max/(My1y1, M-y1y1)max = " + f(ratios.B) + " > 1.5");
    }
    const double b = r.Input.B, d = r.Input.D;
    if (b / d > MaxPlanAspect)
        reasons.push_back("B/D = " + f(b / d) + " > 6 (Direction X1)");
    if (d / b > MaxPlanAspect)
        reasons.push_back("B/D = " + f(d / b) + " > 6 (Direction X2)");
    if (r.Ze / d > MaxEffectiveSlenderness)
        reasons.push_back("He/D = " + f(r.Ze / d) + " > 12 (Direction X1)");
    if (r.Ze / b > MaxEffectiveSlenderness)
        reasons.push_back("He/D = " + f(r.Ze / b) + " > 12 (Direction X2)");
    return reasons;
}
