#pragma once
// "Check And Calculate": one whole calculation, and its steps.

#include "engine/CalculationPorts.h"
#include "engine/TDesignResults.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Reads the source, validates, computes every step into a working copy and,
// only when all of it succeeded, commits the copy to `results` and rewrites
// the Check log. On failure throws TUserError and leaves `results` and the
// log untouched. The source is only read: the levels Z and Ze and the roof
// level H are numbers in `results`, made into texts by whatever shows them
// (TCalculation::LevelText), not by every calculation of a sweep.
void CheckAndCalculate(TDesignResults& results, const IInputSource& source, ICheckLog& log,
                       char decimalSeparator);

// The refusal of a list whose text selects none of its items.
std::string ChoiceRefusalMessage(TChoice choice);

// A field as messages name it: "Depth (D)", "Storey", ...
const char* FieldName(TField field);

// Reading the source's texts as the calculation does. A text that is not a
// number throws TUserError naming the field or the grid cell ("Depth (D):
// 'x' is not a valid floating point value") and carrying its place.
double ReadFieldNumber(const IInputSource& source, TField field, char decimalSeparator);
int ReadFieldInteger(const IInputSource& source, TField field);
double ReadCellNumber(const IInputSource& source, int col, int row, int storeyCount,
                      char decimalSeparator);

// Each level's height above ground Z (m), rows 1..storeyCount+2: Ground at
// 0, each level the one below plus its floor height (rows 1..storeyCount+1).
// The calculation's Profile.Z, and the levels a typed storey grid gives.
void SumStoreyLevels(const TRowArray& floorHeight, int storeyCount, TRowArray& z);

// The steps, in calculation order. Each works on the record in place.
void LookUpDamping(TDesignResults& r);            // XiX, XiY, XiAccX, XiAccY from the roof level H
void ComputeReferencePressure(TDesignResults& r); // Profile.Qoz of rows 1..N+2
double LookUpSTheta(TBuildingShape buildingShape, double direction);
void ComputeAxisLoads(TDesignResults& r, TAxisId axis);          // the + case and the axis
void ComputeCaseLoads(TDesignResults& r, TWindCaseId minusCase); // -X1 or -X2 from its axis
void CalculateAcrossWind(TDesignResults& r);
void CalculateTorsion(TDesignResults& r); // each axis's eccentricity, then T
void CalculatePeakAcceleration(TDesignResults& r);
// Rewrites the Check log from the results; `decimalSeparator` formats numbers.
void WriteCheckLog(const TDesignResults& r, ICheckLog& log, char decimalSeparator);
// The Check log's red wind-tunnel verdicts as short reasons ("H = 295.100 m >
// 200 m"): the building lies beyond the Code's scope when there is any. The
// same limits decide both, so the log and the wind tunnel check agree.
std::vector<std::string> BeyondCodeScopeReasons(const TDesignResults& r, char decimalSeparator);

// Small pieces with rules of their own, exposed for the tests.
struct TDamping {
    double ForLoads = 0;
    double ForAccelerations = 0;
};
TDamping LookUpDampingRatio(TStructureType structureType, double slenderness);
// A value read from a reference table: the two rows about the point, the
// point and the value interpolated between them (the same row twice where the
// point lies beyond the table's ends).
struct TTableReading {
    double X0 = 0, Y0 = 0; // the row below the point
    double X1 = 0, Y1 = 0; // the row above it
    double X = 0, Y = 0;   // the point and its value
};
// The readings LookUpDampingRatio makes, for the report.
TTableReading DampingReading(TStructureType structureType, double slenderness,
                             bool forAccelerations);
// The directional factor of a case (Appendix A1.1, Table A1-1): the largest
// value over the 90° sector From..To (clockwise, both ends included) about
// the case's bearing, read at At. A circular plan takes 1.
struct TSThetaReading {
    double From = 0, To = 0; // degrees, the sector's ends as bearings in [0, 360)
    double At = 0;           // degrees, where the largest value lies
    double Value = 0;
    bool Circular = false;
};
TSThetaReading SThetaSectorReading(TBuildingShape buildingShape, double direction);
// The directional factor table of non-circular buildings: (direction in
// degrees, Sθ), 0 to 315 every 45 degrees.
std::vector<std::pair<double, double>> SThetaTableRows();
double CaseDirection(double theta, TWindCaseId c);
// Eq 4-1 (§4.2.2): the force coefficient of a rectangular plan of across-wind
// width b and along-wind depth d on a building of effective height He, with
// He/d taken at most 12; without the corner factor.
double ForceCoefficient(double he, double b, double d);
// §4.2: a circular plan's force coefficient where the Code gives one
// (H/d <= 6, d the smaller of B and D); none where it is more slender.
constexpr double CircularForceCoefficient = 0.75;
constexpr double CircularMaxSlenderness = 6;
bool CircularForceCoefficientApplies(const TDesignInput& in);
// The smallest and the largest Cf of an axis over the levels (§4.2.2).
struct TForceCoefficientRange {
    double Low = 0, High = 0;
};
TForceCoefficientRange ForceCoefficientRange(const TDesignResults& r, TAxisId axis);
// §2.2.3, §2.4.1: (BD)b, the mean plan area b·d over the top third of the
// height, b·d varying linearly between levels (m^2).
double UpperThirdPlanArea(const TStoreyProfile& profile, int storeyCount);
// Eq 3-4: Iv,h takes the factor 4 - 6 He/H when 0.25 <= He/H <= 0.5.
bool TurbulenceFactorApplies(const TDesignResults& r);
double EccentricityCoefficient(double aspectRatio);
// §2.2.3: H >= 100, H / min(B, D) >= 5, Ny <= 0.5 or Nx <= 0.5: the along-wind loads
// of every case are checked against the across-wind base moments. The Check
// log's two direction blocks test one frequency each; either one asks for it.
bool AlongWindModificationApplies(const TDesignResults& r);
// The frequency of the mode a case's across-wind response excites: Ny for
// wind along X1, Nx for wind along X2.
double AcrossWindFrequency(const TDesignInput& in, TWindCaseId c);
// Sr of a return period, §2.4.1: 0.25 for 1 year, 0.55 for 10.
double ReturnPeriodFactorOf(TReturnPeriod returnPeriod);
