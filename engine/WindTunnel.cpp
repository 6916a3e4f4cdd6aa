/*
 * Holds wind tunnel loads to a minimum share of the calculated ones and raises them where they
 * fall short. CheckTunnelInput refuses loads whose levels no longer match the building, turns the
 * rest into the building's axes and passes them to CheckTunnelLoads, which compares base moments
 * and torque and scales a copy of the tested cases. WithTunnelPatterns turns that copy back into
 * global axes, so it needs the same x1AlongY. The results must already be calculated, since
 * levels, storey forces and total torque are read from them.
 */
#include "engine/WindTunnel.h"

#include "engine/CheckAndCalculate.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "engine/UserError.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// §6.4's fractions. The relaxation to 70 % covers "the along-wind load" of
// the Standard Method; the base torque is no along-wind load, so its floor
// stays at 80 % of the Standard Method's under every rule (the safe reading).
constexpr double FullFraction = 0.80;
constexpr double RelaxedAlongWindFraction = 0.70;
constexpr double RemovalFraction = 0.80;

// A building beyond the scope but without a removal configuration gets the full fraction: the
// relaxed share applies only under the two rules chosen when removal loads are given, and never to
// torsion.
double StandardFraction(TTunnelRule rule, TTunnelComponent component) {
    const bool relaxed = rule == TTunnelRule::Relaxed || rule == TTunnelRule::BeyondScope;
    if (relaxed && component != TTunnelComponent::Torsion)
        return RelaxedAlongWindFraction;
    return FullFraction;
}

std::string Percent(double fraction) {
    return FormatFixed(fraction * 100, 0, '.') + " %";
}

struct TEnvelope {
    double Value = 0;
    std::string Case;
};

// Takes the largest base action by magnitude, so a case of -900 beats one of 700 and is reported
// as 900. With no cases the value stays 0 and the name empty.
TEnvelope Envelope(const TTunnelLoads& loads, const TStoreyProfile& profile,
                   TTunnelComponent component) {
    TEnvelope e;
    for (const TTunnelCase& c : loads.Cases) {
        const double value = std::fabs(
            TunnelBaseActions(c, profile, loads.StoreyCount)[static_cast<int>(component)]);
        // The first case is taken even when its value is 0, so that its name is reported; on a tie
        // the earlier case keeps its place.
        if (e.Case.empty() || value > e.Value)
            e = {value, c.Name};
    }
    return e;
}

TRowArray& ComponentRows(TTunnelCase& c, TTunnelComponent component) {
    switch (component) {
    case TTunnelComponent::AlongX1:
        return c.Fx;
    case TTunnelComponent::AlongX2:
        return c.Fy;
    case TTunnelComponent::Torsion:
        break;
    }
    return c.Mz;
}

std::string ReasonList(const TTunnelCheck& check) {
    std::string list;
    for (const std::string& reason : check.BeyondScopeReasons)
        list += (list.empty() ? "" : "; ") + reason;
    if (check.DeclaredBeyondScope)
        list += std::string(list.empty() ? "" : "; ") + "declared beyond the Code's scope";
    return list;
}

} // namespace

const char* TunnelComponentName(TTunnelComponent component) {
    switch (component) {
    case TTunnelComponent::AlongX1:
        return "X1";
    case TTunnelComponent::AlongX2:
        return "X2";
    case TTunnelComponent::Torsion:
        break;
    }
    return "Torsion";
}

// Base moments about the ground, Σ Z·F, as for My (§2.2.1, Figure 2-4); the base torque Σ Mz.
std::array<double, 3> TunnelBaseActions(const TTunnelCase& c, const TStoreyProfile& profile,
                                        int storeyCount) {
    // Z is 0 at row 1, so a force at Ground adds nothing to the moments, though TunnelBaseShears
    // does count it. The order of the sums must match the integer values of TTunnelComponent,
    // which Envelope uses as the index.
    std::array<double, 3> sums{};
    for (int row = 1; row <= storeyCount + 2; ++row) {
        sums[0] += profile.Z[row] * c.Fx[row];
        sums[1] += profile.Z[row] * c.Fy[row];
        sums[2] += c.Mz[row];
    }
    return sums;
}

std::array<double, 3> TunnelBaseShears(const TTunnelCase& c, int storeyCount) {
    std::array<double, 3> sums{};
    for (int row = 1; row <= storeyCount + 2; ++row) {
        sums[0] += c.Fx[row];
        sums[1] += c.Fy[row];
        sums[2] += c.Mz[row];
    }
    return sums;
}

// Each axis takes the larger moment of its two opposite winds, while the torque enters by
// magnitude. CheckTunnelLoads indexes the result by component, so the order matters.
std::array<double, 3> StandardMethodBaseActions(const TDesignResults& results) {
    const int lastRow = results.Input.StoreyCount + 2;
    auto designMoment = [&](TWindCaseId id) {
        // Σ Z·Fz of the design (modified) forces, §2.2.1 and §2.2.3.
        double m = 0;
        for (int row = 1; row <= lastRow; ++row)
            m += results.Profile.Z[row] * results.Case(id).Fz[row];
        return m;
    };
    return {std::max(designMoment(TWindCaseId::PlusX1), designMoment(TWindCaseId::MinusX1)),
            std::max(designMoment(TWindCaseId::PlusX2), designMoment(TWindCaseId::MinusX2)),
            std::fabs(results.Torsion.TTotal)};
}

TTunnelCheck CheckTunnelLoads(const TDesignResults& results, const TTunnelLoads& tested,
                              const std::optional<TTunnelLoads>& removal,
                              std::vector<std::string> beyondScopeReasons,
                              bool declaredBeyondScope) {
    TTunnelCheck check;
    check.StoreyCount = results.Input.StoreyCount;
    check.BeyondScopeReasons = std::move(beyondScopeReasons);
    check.DeclaredBeyondScope = declaredBeyondScope;
    check.Tested = tested;
    check.Removal = removal;
    // Read from the check, because the argument has been moved from above and may no longer hold
    // its reasons.
    const bool beyondScope = declaredBeyondScope || !check.BeyondScopeReasons.empty();
    if (removal)
        check.Rule = beyondScope ? TTunnelRule::BeyondScope : TTunnelRule::Relaxed;
    else
        check.Rule =
            beyondScope ? TTunnelRule::BeyondScopeWithoutRemoval : TTunnelRule::StandardMethod;

    const std::array<double, 3> standard = StandardMethodBaseActions(results);
    // The scaling below touches only this copy; the envelopes are taken from the unscaled cases,
    // so raising one component cannot affect another's check.
    check.Adopted = tested.Cases;
    for (TTunnelComponent component : AllTunnelComponents) {
        const int i = static_cast<int>(component);
        TTunnelComponentCheck& c = check.Components[i];
        const TEnvelope tunnel = Envelope(tested, results.Profile, component);
        c.Tunnel = tunnel.Value;
        c.TunnelCase = tunnel.Case;
        c.StandardMethod = standard[i];
        // §6.4: a fraction of the Standard Method's, or of the removal configuration's if larger.
        c.StandardFraction = StandardFraction(check.Rule, component);
        c.Floor = c.StandardFraction * c.StandardMethod;
        if (removal) {
            const TEnvelope r = Envelope(*removal, results.Profile, component);
            c.Removal = r.Value;
            c.RemovalCase = r.Case;
            c.RemovalFraction = RemovalFraction;
            // Worked for a moment under a relaxed rule: a Standard Method value of 1000 gives a
            // floor of 700; a removal value of 900 gives 720, which is larger and governs. A
            // tunnel value of 600 is then scaled by 720 / 600 = 1.2.
            if (RemovalFraction * r.Value > c.Floor) {
                c.Floor = RemovalFraction * r.Value;
                c.Governing = TFloorSource::Removal;
            }
        }
        // Loads at or above the floor are left alone and Factor keeps its initial value. This also
        // lets a component pass when tunnel value and floor are both 0, before the refusal below.
        if (c.Tunnel >= c.Floor)
            continue;
        // The tunnel value is a magnitude, so this means 0, as from an empty case list: no factor
        // could lift it to the floor, and the division would give infinity.
        if (c.Tunnel <= 0)
            throw TUserError(
                TUserErrorKind::InputRefused,
                std::string("The wind tunnel loads have no base ") +
                    (component == TTunnelComponent::Torsion ? "torque" : "moment along ") +
                    (component == TTunnelComponent::Torsion ? "" : TunnelComponentName(component)) +
                    ", so they cannot be raised to the Code's minimum (§6.4)");
        c.Factor = c.Floor / c.Tunnel;
        // One factor for every case and row keeps the ratios between cases and levels as measured.
        // Base actions are linear in the rows, so the governing case lands on the floor, within
        // rounding.
        for (TTunnelCase& adopted : check.Adopted)
            for (double& value : ComponentRows(adopted, component))
                value *= c.Factor;
    }
    return check;
}

// Only the two force components change places; signs and torque stay. Swapping twice restores the
// input, and the parameter is a copy, so the caller's loads are untouched.
TTunnelLoads InBuildingAxes(TTunnelLoads given, bool x1AlongY) {
    if (x1AlongY)
        for (TTunnelCase& c : given.Cases)
            std::swap(c.Fx, c.Fy);
    return given;
}

TRowArray TunnelLevels(const TDesignResults& results) {
    TRowArray z{};
    std::copy_n(results.Profile.Z.begin() + 1, results.Input.StoreyCount + 2, z.begin() + 1);
    return z;
}

std::string TunnelLevelsFault(const TTunnelInput& input, int storeyCount, const TRowArray& z,
                              char decimalSeparator) {
    // Picks the first count that disagrees: with 40 storeys in the building, 40 in the tested
    // loads and 38 in the removal loads, the message speaks of 38.
    int given = input.Tested.StoreyCount;
    if (given == storeyCount && input.Removal)
        given = input.Removal->StoreyCount;
    if (given != storeyCount) {
        auto storeys = [](int n) {
            return FormatFixed(n, 0, '.') + (n == 1 ? " storey" : " storeys");
        };
        return "the loads are given for " + storeys(given) + " and the building has " +
               FormatFixed(storeyCount, 0, '.') +
               ": their levels are no longer the building's; give them again for its levels or "
               "clear them";
    }
    // Rows are comparable only once the counts agree, hence the order. The first level out of
    // tolerance ends the search; a level that is not a number fails the comparison too and is
    // reported.
    for (int row = 1; row <= storeyCount + 2; ++row) {
        if (std::fabs(input.Z[row] - z[row]) <= TunnelLevelTolerance)
            continue;
        const std::string level = row == storeyCount + 2
                                      ? std::string("the Roof")
                                      : "level " + StoreyRowLabel(row, storeyCount);
        return "the loads were given for other levels: " + level + " was at " +
               FormatFixed(input.Z[row], 3, decimalSeparator) + " m and is now at " +
               FormatFixed(z[row], 3, decimalSeparator) +
               " m; give them again for this storey grid, or undo the change";
    }
    return {};
}

TTunnelCheck CheckTunnelInput(const TDesignResults& results, const TTunnelInput& input,
                              bool x1AlongY, char decimalSeparator) {
    if (const std::string fault = TunnelLevelsFault(input, results.Input.StoreyCount,
                                                    results.Profile.Z, decimalSeparator);
        !fault.empty())
        throw TUserError(TUserErrorKind::InputRefused, fault);
    std::optional<TTunnelLoads> removal;
    if (input.Removal)
        removal = InBuildingAxes(*input.Removal, x1AlongY);
    return CheckTunnelLoads(results, InBuildingAxes(input.Tested, x1AlongY), removal,
                            BeyondCodeScopeReasons(results, decimalSeparator),
                            input.DeclaredBeyondScope);
}

TStoreyLoads WithTunnelPatterns(TStoreyLoads loads, const TTunnelCheck& check, bool x1AlongY) {
    auto global = [x1AlongY](const TTunnelCase& c, int row) {
        // Undoes InBuildingAxes: with x1AlongY set, the adopted X1 force goes back to the global Y
        // component and the X2 force to X.
        TLevelForce f;
        (x1AlongY ? f.Fy : f.Fx) = c.Fx[row];
        (x1AlongY ? f.Fx : f.Fy) = c.Fy[row];
        f.Mz = c.Mz[row];
        return f;
    };
    for (const TTunnelCase& c : check.Adopted) {
        TNamedLoadPattern named{c.Name, {}};
        TLoadPattern& pattern = named.Pattern;
        // The level list is borrowed from the first existing pattern, so at least one must be
        // present; its forces are then all overwritten by row.
        pattern.Levels = loads.Patterns[0].Levels;
        for (TLevelLoad& level : pattern.Levels)
            level.Force = global(c, level.Row);
        pattern.Ground = global(c, 1);
        // Row 1 enters the total here and the listed levels in the loop, so it would count twice
        // if the level list included it.
        pattern.Total = pattern.Ground;
        for (const TLevelLoad& level : pattern.Levels) {
            pattern.Total.Fx += level.Force.Fx;
            pattern.Total.Fy += level.Force.Fy;
            pattern.Total.Mz += level.Force.Mz;
        }
        loads.TunnelPatterns.push_back(std::move(named));
    }
    return loads;
}

// The percentages are printed from the constants the check itself uses, so these sentences follow
// a change to them; the fixed texts in WindTunnelReadings do not.
std::string TunnelRuleText(const TTunnelCheck& check) {
    switch (check.Rule) {
    case TTunnelRule::StandardMethod:
        return "§6.4: the building lies within the Code's scope and was tested with its "
               "surroundings as they are: the adopted loads are at least " +
               Percent(FullFraction) + " of the Standard Method's.";
    case TTunnelRule::Relaxed:
        return "§6.4: the building was also tested with the most sheltering buildings removed (a "
               "Removal Testing Configuration): the adopted loads are at least " +
               Percent(RelaxedAlongWindFraction) +
               " of the Standard Method's along-wind loads and " + Percent(RemovalFraction) +
               " of the removal configuration's.";
    case TTunnelRule::BeyondScope:
        return "§6.4, Figure 6-1: the building lies beyond the Code's scope (" + ReasonList(check) +
               "): the adopted loads are at least " + Percent(RemovalFraction) +
               " of the Removal Testing Configuration's and " + Percent(RelaxedAlongWindFraction) +
               " of the Standard Method's along-wind loads.";
    case TTunnelRule::BeyondScopeWithoutRemoval:
        break;
    }
    return "§6.4, Figure 6-1: the building lies beyond the Code's scope (" + ReasonList(check) +
           "), for which the Code asks for a Removal Testing Configuration; none was given, so "
           "the adopted loads are held to " +
           Percent(FullFraction) +
           " of the Standard Method's in its place. Add the removal configuration's loads to "
           "complete the check.";
}

std::string GoverningFigureText(const TTunnelComponentCheck& c, char decimalSeparator) {
    if (c.Governing == TFloorSource::Removal)
        return FormatFixed(c.RemovalFraction, 2, decimalSeparator) + " × removal configuration (" +
               c.RemovalCase + ")";
    return FormatFixed(c.StandardFraction, 2, decimalSeparator) + " × Standard Method";
}

const std::vector<std::string>& WindTunnelReadings() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The figures are written out and must be changed along with the constants and logic
    // they describe.
    static const std::vector<std::string> readings{
        "The Standard Method's side is, per axis, the largest design base moment about the "
        "ground (Σ Z·Fz) of its cases after the across-wind modification (§2.2.3), for the 80 % "
        "and the 70 % rules alike: the modification raises the along-wind loads, so this is the "
        "larger reading.",
        "The relaxation to 70 % is read as covering the along-wind loads only: the base torque "
        "stays at least 80 % of the Standard Method's base torque under every rule.",
        "Envelopes are the largest magnitudes over the cases, whatever their sign; a component "
        "below its floor is raised by the same factor in every case and never lowered.",
        "A building beyond the Code's scope tested without a Removal Testing Configuration is "
        "held to 80 % of the Standard Method; the Code asks for the configuration, and the check "
        "says so until it is given.",
    };
    return readings;
}
