#pragma once
// How a building flows from its file to the calculation's numbers: the four
// shapes the same inputs take, which stage each one is, and who converts.
//
//   building file (JSON text)
//     |  ParseBuildingJson, LoadBuildingFile (buildingfile/); BuildingToJson back
//     v
//   TBuilding        buildingfile/BuildingFile.h: the file's values, typed: the
//                    numbers, each list's choice as its value (InputChoices.h),
//                    one TBuildingLevel per level, the optional objects
//     |  BuildingToInputTexts, in TBuildingModel::Load; InputTextsToBuilding back
//     v
//   TBuildingState   model/BuildingModel.h: what the user edits and undo puts
//                    back: the texts as typed, each list's position, the
//                    storey rows and the floors hidden above them, the title
//                    block, the settings, the wind tunnel loads
//     |  TBuildingModel::CalculationInputs
//     v
//   TInputTexts      engine/InputTexts.h: the input as the window shows it:
//                    every field's text, every list's position (-1 when its
//                    typed text matches no item), the storey grid's cells
//     |  CalculateTexts (Calculation.h) hands them to CheckAndCalculate
//     |  through the read-only port IInputSource (TTextSource), which parses
//     |  each number with the decimal separator, takes each position's value
//     |  (ChoiceAt, InputDescriptions.h) and refuses what it cannot take
//     v
//   TDesignInput     engine/TDesignResults.h: the numbers and choices
//                    calculated with, in metres, hertz, tons and degrees
//     |  the steps of CheckAndCalculate.h
//     v
//   TDesignResults   the results, their TDesignInput among them. TCalculation
//                    (Calculation.h) keeps them with the TInputTexts they came
//                    from and the Check log; every output is made from it.
//
// tavorel-cli has no model: file -> TBuilding -> BuildingToInputTexts ->
// CalculateTexts (cli/Calculated.h); a sweep varies a TBuilding and its
// TInputTexts alike (SetNumericBuildingKey, SetNumericBuildingText).
//
// A list's choice is a value of one type at every stage that compares it
// (TBuildingShape, TZoneType, TStructureType, TReturnPeriod, TCornerType).
// Its list position (TInputTexts, TBuildingState, the window's lists) and its
// text (the building file, every output) are mapped to and from that value
// in engine/InputDescriptions.h alone.
