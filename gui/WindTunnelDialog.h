#pragma once
// File ▸ Wind Tunnel Loads…: storey loads from a wind tunnel test, opened
// from a file or pasted from a spreadsheet (Case, Level, Fx, Fy, Mz with a
// header and a units line), held against the Code's minimum (§6.4) for the
// last calculation; the rule, the factors and the adopted loads are shown as
// tavorel-cli tunnel prints them.

#include "engine/Calculation.h"
#include "gui/UserPrompts.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QPlainTextEdit;

class WindTunnelDialog : public QDialog {
  public:
    WindTunnelDialog(std::shared_ptr<const TCalculation> calculation, bool x1AlongY,
                     IUserPrompts& prompts, QWidget* parent = nullptr);

  private:
    void checkClicked();
    void OpenInto(QPlainTextEdit* edit);

    std::shared_ptr<const TCalculation> m_calculation;
    bool m_x1AlongY = false;
    IUserPrompts& m_prompts;
    QPlainTextEdit* m_testedEdit = nullptr;
    QPlainTextEdit* m_removalEdit = nullptr;
    QCheckBox* m_beyondScopeBox = nullptr;
    QPlainTextEdit* m_resultText = nullptr;
};
