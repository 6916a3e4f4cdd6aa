#pragma once
// The default building, calculated, as the input window holds it after
// start-up: the sources a result window is built from in a test.

#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "gui/ResultWindows.h"
#include "tests/gui/RecordingPrompts.h"

#include <QStringList>

struct TDefaultBuilding {
    TTextWindow Window{DefaultInputTexts()};
    TDesignResults Results;
    TCheckLogLines Log;
    TRecordingPrompts Prompts;
    QStringList& Messages = Prompts.errors;

    TDefaultBuilding() { CheckAndCalculate(Results, Window, Log, '.'); }

    TResultSources Sources() {
        TResultSources s;
        s.Results = &Results;
        s.MainWindow = &Window;
        s.Lists = {"Steel/Concrete", "Rectangular", "Other", "1"};
        s.DecimalSeparator = '.';
        s.Prompts = &Prompts;
        return s;
    }
};
