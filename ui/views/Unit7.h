#pragma once
#include "SheetWindow.h"

// "Wind -X2": the along-wind loads of case -X2.
class TForm7 : public TResultSheet {
  public:
    TForm7(const TResultSources& sources, QWidget* over);
};
