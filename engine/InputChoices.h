#pragma once
// What each list of the input chooses, as a type. The calculation, the
// building file and every output compare these values; only
// engine/InputDescriptions turns them into list positions (what the window's
// lists and TInputTexts hold) and texts (what the building file and the
// outputs spell), in the list's order.
//
// The numbers are the codes the results JSON of the command-line tool
// writes: list position + 1, the corner type its position.

enum class TBuildingShape { Rectangular = 1, Circular = 2, Irregular = 3 };
enum class TZoneType { Other = 1, Corner = 2, Edge = 3 };
enum class TStructureType { RC = 1, Steel = 2, SteelConcrete = 3 };
enum class TReturnPeriod { OneYear = 1, TenYears = 2 };
// A corner list whose typed text selects no item is calculated without a
// corner effect (it is not refused, unlike the other lists) and is Unlisted:
// the report then names no corner at all.
enum class TCornerType { Unlisted = -1, None = 0, CutOuts = 1, Rounded = 2 };
