#pragma once
// The building file: one building as the input window holds it, in JSON.
// Qt-free, so that the window, the command-line tool and the fuzz targets
// share one reader and one writer.
//
// BuildingFileReader.cpp reads a file, BuildingFileWriter.cpp writes one and
// BuildingTexts.cpp turns a building into the input window's texts and back;
// the key table of BuildingFileKeys.h drives all three, and the "project",
// "storeyLoads" and "windTunnel" objects are read and written in files of
// their own.

#include "engine/InputChoices.h"
#include "engine/InputTexts.h"
#include "engine/ProjectInfo.h"
#include "engine/StoreyLoads.h"
#include "engine/WindTunnel.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TBuildingLevel {
    double FloorHeight = 0; // m, from this level to the next one up (the Roof's is not used)
    double B = 0;           // m, plan breadth at this level
    double D = 0;           // m, plan depth at this level
    bool operator==(const TBuildingLevel&) const = default;
};

// A building as its file holds it: the first of the input's shapes
// (engine/InputFlow.h).
struct TBuilding {
    double Breadth = 0;           // m, B
    double Depth = 0;             // m, D
    double Height = 0;            // m, the roof level as last computed; not read by the calculation
    double HeightOfReduction = 0; // m
    double Hb = 0;                // m
    // The lists' choices; the file spells them as their lists do
    // ("RC Building", "Circular", "Edge", "Rounded") and holds the return
    // period in years (1 or 10).
    TStructureType StructureType{};
    TBuildingShape BuildingShape{};
    TZoneType ZoneType{};
    double TopographicMultiplier = 0; // St
    double Mh = 0;                    // ton
    double WindDirection = 0;         // degrees, theta
    TReturnPeriod ReturnPeriod{};
    double Nx = 0; // Hz
    double Ny = 0; // Hz
    TCornerType CornerType{};
    double CornerW = 0;                  // m
    double CornerTheta = 0;              // degrees
    double CornerR = 0;                  // m
    std::vector<TBuildingLevel> Levels;  // Ground first, floors 1..N, Roof last
    std::optional<TProjectInfo> Project; // the file's "project" object, when it has one
    // The file's "storeyLoads" object, when it has one: the settings of the
    // storey loads for an analysis model.
    std::optional<TStoreyLoadSettings> StoreyLoads;
    // The file's "windTunnel" object, when it has one: the wind tunnel loads
    // the building keeps, with the levels they were given for.
    std::optional<TTunnelInput> WindTunnel;
    bool operator==(const TBuilding&) const = default;
};

constexpr const char* BuildingFileFormat = "tavorel-building";
constexpr int BuildingFileVersion = 1;
constexpr std::size_t MaxBuildingFileBytes = 10 * 1024 * 1024;

// The input window's defaults: 66 storeys, 46.9 m square, 295.1 m high.
TBuilding DefaultBuilding();

// Reads a building file's text. Refuses (TUserError naming the key, e.g.
// "levels[3].d: expected a number") anything but a complete, well-typed
// building: unknown or missing keys, unknown choice texts, a storey count
// outside 1..198, another format or version, duplicate keys.
TBuilding ParseBuildingJson(std::string_view json);

// Refuses (TUserError naming the key, e.g. "windTunnel: 120000 loads ...")
// wind tunnel loads that a building file could not keep and read back, so
// that loads are refused when they are given rather than when saved.
void CheckWindTunnelLoads(const TTunnelInput& loads);

// The file's text: keys in a fixed order, one line per level. Throws
// TUserError for a building that could not be read back (non-finite number,
// a choice its list does not hold, storey count out of range).
std::string BuildingToJson(const TBuilding& b);

// Reads and parses a file; refuses one over MaxBuildingFileBytes before
// parsing it. I/O failures name the path.
TBuilding LoadBuildingFile(const std::string& path);
// The same for text already read (standard input); refuses it when too long.
TBuilding ParseBuildingText(std::string_view text);

// Writes the whole file to a temporary file beside the target and renames it
// over the target, so a failed save leaves the old file as it was.
void SaveBuildingFile(const TBuilding& b, const std::string& path);

// The roof level of the levels as the window shows it, to the millimetre:
// what a file's "height" holds. The calculation computes the roof level
// itself and reads no height from a file.
double RoofLevel(const std::vector<TBuildingLevel>& levels);

// What opening `b` tells the user when its "height" is not the roof level
// of its levels to the millimetre: H is the roof level, so the levels' value
// is the one calculated with. Empty when the two agree.
std::string HeightNotice(const TBuilding& b, char decimalSeparator);

// The input window's texts for a building: numbers in the shortest form that
// reads back to the same value, storey grid rebuilt for the levels.
TInputTexts BuildingToInputTexts(const TBuilding& b, char decimalSeparator);

// The building the window's texts describe. A text that is not a number
// throws the calculation's own conversion message; a list that selects no
// item, or a storey count outside 1..198, throws a message naming it.
TBuilding InputTextsToBuilding(const TInputTexts& t, char decimalSeparator);

// The building file's numeric keys in file order ("breadth", "depth",
// "height", ..., "returnPeriod", "nx", ...): what a parametric study can vary.
std::vector<std::string> NumericBuildingKeys();

// Sets one numeric key as reading it from a file would. Refuses (TUserError,
// InputRefused, naming the key) an unknown key, a key that is not a number
// (a choice such as "structureType"), a value that is not finite, and a
// return period other than 1 or 10.
void SetNumericBuildingKey(TBuilding& b, std::string_view key, double value);

// Writes one numeric key's value into the input window's texts exactly as
// BuildingToInputTexts writes it (the field's text in the shortest form; the
// return period as its list position), so that the texts of a building made
// once can be changed key by key. Refuses what SetNumericBuildingKey refuses.
// "height" changes no text: its field shows the roof level of the levels.
void SetNumericBuildingText(TInputTexts& texts, std::string_view key, double value,
                            char decimalSeparator);
