#pragma once
#include "SheetWindow.h"

// "Wind +X1": the along-wind loads of case +X1.
class TForm4 : public TResultSheet {
  public:
    TForm4(const TResultSources& sources, QWidget* over);
};
