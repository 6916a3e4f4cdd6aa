#pragma once
#include "SheetWindow.h"

// "Wind +X2": the along-wind loads of case +X2.
class TForm5 : public TResultSheet {
  public:
    TForm5(const TResultSources& sources, QWidget* over);
};
