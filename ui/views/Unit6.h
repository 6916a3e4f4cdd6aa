#pragma once
#include "SheetWindow.h"

// "Wind -X1": the along-wind loads of case -X1.
class TForm6 : public TResultSheet {
  public:
    TForm6(const TResultSources& sources, QWidget* over);
};
