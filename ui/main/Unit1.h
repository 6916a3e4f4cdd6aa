#pragma once
// The input window TForm1: the building data, the storey grid, the Check log
// and the buttons that calculate and open the result windows. It owns the one
// calculation state for the whole run.

#include "InputTexts.h"
#include "ResultWindows.h"
#include "StoreyGrid.h"
#include "TDesignResults.h"
#include "WidgetPorts.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <memory>

class QLabel;
namespace Ui {
class TForm1;
}

// What the window asks of the user. Each empty member gets the standard
// dialog; tests put recorders here so that nothing waits for a click.
struct TFormDialogs {
    // A failure of a handler: the exact message, in an error box.
    std::function<void(QWidget* parent, const QString& message)> ShowError;
    // A result window, shown modally; it is destroyed when this returns.
    std::function<void(QDialog& window)> ShowModal;
    // A building file to open, or an empty text when the user cancels.
    std::function<QString(QWidget* parent)> AskOpenPath;
    // Where to save, starting from `suggestion`; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggestion)> AskSavePath;
    // Unsaved changes on closing: Save, Discard or Cancel.
    std::function<QMessageBox::StandardButton(QWidget* parent, const QString& documentName)>
        AskSaveChanges;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    static inline const QString InputsChangedText =
        QStringLiteral("Inputs changed since the last calculation: press Check And Calculate");

    explicit TForm1(TFormDialogs dialogs = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // Event handlers, named after their control and event.
    void FormCreate();
    void Edit11Change();
    void ComboBox6Change();
    void Button1Click();  // Check And Calculate
    void Button2Click();  // Save All Sheets
    void Button3Click();  // Calculation Infomation
    void Button5Click();  // Wind +X1
    void Button6Click();  // Torsion
    void Button7Click();  // Wind +X2
    void Button8Click();  // Wind -X1
    void Button9Click();  // Wind -X2
    void Button10Click(); // Peak Acceleration

    // Loads a building file into every control and calculates; false (after
    // telling the user) when the file is refused.
    bool OpenBuildingFile(const QString& path);
    // Writes the current inputs; false (after telling the user) on failure.
    bool SaveBuildingFile(const QString& path);

    const TDesignResults& Results() const { return m_results; }
    // What a result window reads; valid while this window lives.
    TResultSources ResultSources() const;
    char DecimalSeparator() const { return m_decimalSeparator; }
    QString BuildingFilePath() const { return m_filePath; }
    bool InputsChangedSinceCalculation() const { return m_changedSinceCalculation; }
    bool InputsChangedSinceSaved() const { return isWindowModified(); }

    // The window's inputs as plain texts, and back (the grid rebuilt for the
    // texts' storey count, hidden floors forgotten).
    TInputTexts ReadInputTexts() const;
    void WriteInputTexts(const TInputTexts& texts);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Runs `handler`, telling the user of any failure; true when it completed.
    bool Guarded(const std::function<void()>& handler);
    void ShowError(const QString& message);
    void OpenResultWindow(TResultWindowId id);
    bool Calculate();
    void Edit11Finished();
    void OpenClicked();
    bool SaveClicked(bool askPath);
    void InputsEdited();
    void UpdateTitle();
    void BuildStatusBar();
    void AttachHints();
    void ShowFigures();

    std::unique_ptr<Ui::TForm1> ui;
    TFormDialogs m_dialogs;
    TDesignResults m_results{};
    char m_decimalSeparator = '.';
    TStoreyGrid* m_grid = nullptr;
    std::unique_ptr<TWidgetWindow> m_windowPort;
    std::unique_ptr<TRichEditLog> m_logPort;

    QString m_filePath;
    TInputTexts m_calculatedTexts; // as the last completed calculation left them
    TInputTexts m_savedTexts;      // as last opened or saved (the defaults at start)
    bool m_changedSinceCalculation = false;
    QString m_storeyCountError; // the refusal of the count being typed, if any
    bool m_bulkUpdate = false;  // many controls change at once: check them afterwards
    QLabel* m_statusNotice = nullptr;
};
