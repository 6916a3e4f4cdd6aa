#pragma once
// The default building, calculated, as the input window holds it after
// start-up: the sources a result window is built from in a test.

#include "engine/Calculation.h"
#include "engine/InputTexts.h"
#include "gui/ResultWindows.h"
#include "tests/gui/RecordingPrompts.h"

#include <QStringList>

#include <memory>

struct TDefaultBuilding {
    // Mutable, so that a test can put results no calculation gives.
    std::shared_ptr<TCalculation> Calculation =
        std::make_shared<TCalculation>(::CalculateTexts(DefaultInputTexts(), '.'));
    TDesignResults& Results = Calculation->Results;
    TRecordingPrompts Prompts;
    QStringList& Messages = Prompts.errors;

    TResultSources Sources() {
        TResultSources s;
        s.Calculation = Calculation;
        s.Prompts = &Prompts;
        return s;
    }
};
