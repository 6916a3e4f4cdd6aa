// The building file's optional "storeyLoads" object: absent, it changes
// nothing; present, it round-trips and is checked as strictly as every key.

#include "buildingfile/BuildingFile.h"
#include "engine/UserError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

using Json = nlohmann::json;
using ::testing::HasSubstr;

namespace {

std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const TUserError& e) {
        EXPECT_EQ(e.Kind(), TUserErrorKind::InputRefused);
        return e.what();
    }
    return "(accepted)";
}

TStoreyLoadSettings EverySettingChanged() {
    TStoreyLoadSettings s;
    s.X1AlongY = true;
    s.StoryNames = "Story%d";
    s.RoofName = "RF \"top\" %%";
    s.Diaphragm = "Dia – core %d";
    s.Centre = {23.45, -0.1 + 0.2};
    s.LevelCentres[1] = {1.5, 2.5};
    s.LevelCentres[66] = {-3, 4e-3};
    s.LevelCentres[RoofLevelKey] = {100000, -100000};
    s.LevelNodes[1] = 1;
    s.LevelNodes[RoofLevelKey] = 99999999;
    s.Factors = {{{1.1, 0.6, 0.5}, {0, 1, 0.55}, {0.5, 0.5, 10}}};
    return s;
}

} // namespace

TEST(StoreyLoadSettingsFile, AFileWithoutTheObjectReadsAndWritesAsBefore) {
    const std::string plain = BuildingToJson(DefaultBuilding());
    EXPECT_EQ(plain.find("storeyLoads"), std::string::npos);
    const TBuilding read = ParseBuildingJson(plain);
    EXPECT_FALSE(read.StoreyLoads.has_value());
    EXPECT_EQ(BuildingToJson(read), plain);
}

TEST(StoreyLoadSettingsFile, EverySettingRoundTrips) {
    TBuilding b = DefaultBuilding();
    b.StoreyLoads = EverySettingChanged();
    const std::string text = BuildingToJson(b);
    EXPECT_EQ(ParseBuildingJson(text), b);
    EXPECT_EQ(BuildingToJson(ParseBuildingJson(text)), text);
    // Readable by hand: the object after the levels, level points by label.
    const Json doc = Json::parse(text);
    EXPECT_EQ(doc["storeyLoads"]["levelCentres"]["Roof"]["x"], 100000);
    EXPECT_EQ(doc["storeyLoads"]["levelCentres"]["66"]["y"], 4e-3);
    EXPECT_GT(text.find("\"storeyLoads\""), text.find("\"levels\""));

    // The defaults, written out, read back as the defaults.
    b.StoreyLoads = TStoreyLoadSettings{};
    EXPECT_EQ(ParseBuildingJson(BuildingToJson(b)), b);
}

TEST(StoreyLoadSettingsFile, KeysLeftOutKeepTheirDefaults) {
    Json doc = Json::parse(BuildingToJson(DefaultBuilding()));
    doc["storeyLoads"] = {{"diaphragm", "CORE"}, {"levelCentres", {{"12", {{"x", 1}, {"y", 2}}}}}};
    const TBuilding b = ParseBuildingJson(doc.dump());
    ASSERT_TRUE(b.StoreyLoads.has_value());
    TStoreyLoadSettings expected;
    expected.Diaphragm = "CORE";
    expected.LevelCentres[12] = {1, 2};
    EXPECT_EQ(*b.StoreyLoads, expected);

    doc["storeyLoads"] = Json::object();
    EXPECT_EQ(ParseBuildingJson(doc.dump()).StoreyLoads, TStoreyLoadSettings{});
}

struct TSettingsRefusal {
    const char* Name;
    Json Object; // the "storeyLoads" object of the default 66-storey building
    const char* Message;
};

class StoreyLoadSettingsRefusal : public ::testing::TestWithParam<TSettingsRefusal> {};

TEST_P(StoreyLoadSettingsRefusal, NamesTheKey) {
    Json doc = Json::parse(BuildingToJson(DefaultBuilding()));
    doc["storeyLoads"] = GetParam().Object;
    EXPECT_THAT(MessageOf([&] { ParseBuildingJson(doc.dump()); }), HasSubstr(GetParam().Message));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StoreyLoadSettingsRefusal,
    ::testing::Values(
        TSettingsRefusal{"NotAnObject", "D1", "storeyLoads: expected an object, found a string"},
        TSettingsRefusal{
            "UnknownKey", {{"diafragm", "D1"}}, "storeyLoads.\"diafragm\": unknown key"},
        TSettingsRefusal{"NumberForFlag",
                         {{"x1AlongY", 1}},
                         "storeyLoads.x1AlongY: expected true or false, found a number"},
        TSettingsRefusal{"NumberForName",
                         {{"diaphragm", 1}},
                         "storeyLoads.diaphragm: expected a string, found a number"},
        TSettingsRefusal{"PatternWithoutNumber",
                         {{"storyNames", "Story"}},
                         "storeyLoads.storyNames: must hold the floor number"},
        TSettingsRefusal{"PrintfConversion",
                         {{"storyNames", "%s%d"}},
                         "storeyLoads.storyNames: '%' is followed by"},
        TSettingsRefusal{"EmptyDiaphragm", {{"diaphragm", ""}}, "storeyLoads.diaphragm: empty"},
        TSettingsRefusal{
            "NodeAsText",
            {{"levelNodes", {{"Roof", "7"}}}},
            "storeyLoads.levelNodes.\"Roof\": expected a whole node number, found a string"},
        TSettingsRefusal{"NodeOfNoLevel",
                         {{"levelNodes", {{"67", 7}}}},
                         "storeyLoads.levelNodes.\"67\": no such level"},
        TSettingsRefusal{"NodeZero",
                         {{"levelNodes", {{"1", 0}}}},
                         "storeyLoads.levelNodes.\"1\": a node number lies between 1 and"},
        TSettingsRefusal{"NodeTwice",
                         {{"levelNodes", {{"1", 7}, {"2", 7}}}},
                         "storeyLoads.levelNodes.2: node 7 already takes the loads of level 1"},
        TSettingsRefusal{"RoofNamedAsAFloor",
                         {{"roofName", "12"}},
                         "storeyLoads.roofName: the Roof would have the name of floor 12"},
        TSettingsRefusal{"CentreNotAPoint",
                         {{"centre", {1, 2}}},
                         "storeyLoads.centre: expected an object of x and y, found an array"},
        TSettingsRefusal{
            "CentreWithoutY", {{"centre", {{"x", 1}}}}, "storeyLoads.centre.y: the key is missing"},
        TSettingsRefusal{"CentreWithZ",
                         {{"centre", {{"x", 1}, {"y", 2}, {"z", 3}}}},
                         "storeyLoads.centre.\"z\": unknown key"},
        TSettingsRefusal{"CentreTextForNumber",
                         {{"centre", {{"x", "1"}, {"y", 2}}}},
                         "storeyLoads.centre.x: expected a number, found a string"},
        TSettingsRefusal{"CentreFarAway",
                         {{"centre", {{"x", 0}, {"y", -1e6}}}},
                         "storeyLoads.centre.y: must lie between -100000 and 100000 m"},
        TSettingsRefusal{"PointOfAFloorTheBuildingLacks",
                         {{"levelCentres", {{"67", {{"x", 0}, {"y", 0}}}}}},
                         "storeyLoads.levelCentres.\"67\": no such level; expected \"1\" to \"66\" "
                         "or \"Roof\""},
        TSettingsRefusal{"PointOfGround",
                         {{"levelCentres", {{"Ground", {{"x", 0}, {"y", 0}}}}}},
                         "storeyLoads.levelCentres.\"Ground\": no such level"},
        TSettingsRefusal{"PointOfAPaddedFloor",
                         {{"levelCentres", {{"07", {{"x", 0}, {"y", 0}}}}}},
                         "storeyLoads.levelCentres.\"07\": no such level"},
        TSettingsRefusal{"PointNotAnObject",
                         {{"levelCentres", {{"Roof", 5}}}},
                         "storeyLoads.levelCentres.Roof: expected an object of x and y"},
        TSettingsRefusal{"LevelPointsAsAList",
                         {{"levelCentres", Json::array()}},
                         "storeyLoads.levelCentres: expected an object of points by level"},
        TSettingsRefusal{"FactorsNotThreeByThree",
                         {{"factors", {{1, 0.55, 0.55}}}},
                         "storeyLoads.factors: expected 3 rows of 3 numbers"},
        TSettingsRefusal{"FactorsRowTooShort",
                         {{"factors", {{1, 0.55, 0.55}, {0.55, 1}, {0.55, 0.55, 1}}}},
                         "storeyLoads.factors: expected 3 rows of 3 numbers"},
        TSettingsRefusal{"FactorText",
                         {{"factors", {{1, 0.55, 0.55}, {0.55, 1, "0.55"}, {0.55, 0.55, 1}}}},
                         "storeyLoads.factors[1][2]: expected a number, found a string"},
        TSettingsRefusal{"NegativeFactor",
                         {{"factors", {{1, 0.55, 0.55}, {0.55, 1, 0.55}, {-0.55, 0.55, 1}}}},
                         "storeyLoads.factors[2][0]: must lie between 0 and 10"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Saving refuses what reading would refuse, before a file is touched.
TEST(StoreyLoadSettingsFile, WritingRefusesWhatReadingWould) {
    TBuilding b = DefaultBuilding();
    b.StoreyLoads = TStoreyLoadSettings{};
    b.StoreyLoads->LevelCentres[67] = {1, 1}; // the building has 66 storeys
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }),
                HasSubstr("storeyLoads.levelCentres.67: the building has no such level"));
    b.StoreyLoads = TStoreyLoadSettings{};
    b.StoreyLoads->Diaphragm = "D\n1";
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }), HasSubstr("storeyLoads.diaphragm: holds"));
}
