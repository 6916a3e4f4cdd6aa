#pragma once
#include "SheetWindow.h"

// "Torsion": eccentricities, torsion per unit height and storey torques.
class TForm8 : public TResultSheet {
  public:
    TForm8(const TResultSources& sources, QWidget* over);
};
