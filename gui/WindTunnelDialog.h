#pragma once
// File ▸ Wind Tunnel Loads…: storey loads from a wind tunnel test, opened
// from a file or pasted from a spreadsheet (Case, Level, Fx, Fy, Mz with a
// header and a units line), held against the Code's minimum (§6.4) for the
// last calculation; the rule, the factors and the adopted loads are shown as
// tavorel-cli tunnel prints them. Loads accepted become the building's (its
// storey loads and design report carry their adopted cases); the building's
// own loads open in the boxes, to be checked, given again or cleared.

#include "engine/Calculation.h"
#include "engine/WindTunnel.h"
#include "gui/UserPrompts.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class WindTunnelDialog : public QDialog {
  public:
    // `kept`: the loads the building keeps, null for none. `x1AlongY` as the
    // building's storey loads are built with.
    WindTunnelDialog(std::shared_ptr<const TCalculation> calculation, const TTunnelInput* kept,
                     bool x1AlongY, IUserPrompts& prompts, QWidget* parent = nullptr);

    // Once the dialog is accepted: the loads the building is to keep, none
    // when they were cleared.
    const std::optional<TTunnelInput>& Kept() const { return m_kept; }

  private:
    void checkClicked();
    void acceptClicked();
    void clearClicked();
    void OpenInto(QPlainTextEdit* edit);
    // The loads in the boxes, checked against the last calculation; none,
    // once the user was told why, when they are refused.
    std::optional<std::pair<TTunnelInput, TTunnelCheck>> ReadAndCheck();
    void ShowCheck(const TTunnelCheck& check);

    std::shared_ptr<const TCalculation> m_calculation;
    bool m_x1AlongY = false;
    IUserPrompts& m_prompts;
    std::optional<TTunnelInput> m_kept;
    QPlainTextEdit* m_testedEdit = nullptr;
    QPlainTextEdit* m_removalEdit = nullptr;
    QCheckBox* m_beyondScopeBox = nullptr;
    QLabel* m_keptNote = nullptr;
    QPlainTextEdit* m_resultText = nullptr;
};
