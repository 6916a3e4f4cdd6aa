#pragma once
// Everything a window asks of the user or of the desktop, behind one
// interface: the program passes the standard dialogs, tests pass a recorder so
// that nothing waits for a click and no application starts.

#include <QString>

class QDialog;
class QWidget;

enum class TSaveChangesAnswer { Save, Discard, Cancel };

// A kind of file the program exports: the save dialog's title, its filter
// and the ending added to a name typed without one.
struct TExportFileKind {
    QString Title;  // "Export Design Report"
    QString Filter; // "PDF files (*.pdf)"
    QString Suffix; // "pdf"
};

class IUserPrompts {
  public:
    virtual ~IUserPrompts() = default;
    // A command that failed, with the exact message, in an error box.
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // Something to read, in an information box.
    virtual void ShowInformation(QWidget* parent, const QString& title, const QString& text) = 0;
    // A problem that leaves the work usable (a file not written), in a warning box.
    virtual void ShowWarning(QWidget* parent, const QString& message) = 0;
    // A result window, shown beside the input window (not modal) and raised.
    virtual void ShowWindow(QDialog& window) = 0;
    // A building file to open, starting in `folder`; empty when the user cancels.
    virtual QString AskOpenPath(QWidget* parent, const QString& folder) = 0;
    // Where to save a building, starting from `suggestion`; empty when cancelled.
    virtual QString AskSavePath(QWidget* parent, const QString& suggestion) = 0;
    // Where to write an exported file of `kind`, starting from `suggestion`
    // (the dialog asks before replacing a file); empty when cancelled.
    virtual QString AskExportPath(QWidget* parent, const TExportFileKind& kind,
                                  const QString& suggestion) = 0;
    // A dialog run modally; true when the user accepts it.
    virtual bool RunDialog(QDialog& dialog) = 0;
    // A yes-or-no question; true for yes.
    virtual bool Confirm(QWidget* parent, const QString& question) = 0;
    // Unsaved changes to `documentName` are about to be lost.
    virtual TSaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& documentName) = 0;
    // Hands a file to the desktop's application for its type; false when
    // nothing takes it.
    virtual bool OpenWithDesktop(const QString& filePath) = 0;
    // Nothing could open the workbook at `filePath`: tells the user where it
    // is and offers to save a copy. The copy's path, or empty for none.
    virtual QString OfferWorkbookCopy(QWidget* parent, const QString& filePath) = 0;
};

// Message boxes, file dialogs and the desktop services.
class TStandardPrompts : public IUserPrompts {
  public:
    void ShowError(QWidget* parent, const QString& message) override;
    void ShowInformation(QWidget* parent, const QString& title, const QString& text) override;
    void ShowWarning(QWidget* parent, const QString& message) override;
    void ShowWindow(QDialog& window) override;
    QString AskOpenPath(QWidget* parent, const QString& folder) override;
    QString AskSavePath(QWidget* parent, const QString& suggestion) override;
    QString AskExportPath(QWidget* parent, const TExportFileKind& kind,
                          const QString& suggestion) override;
    bool RunDialog(QDialog& dialog) override;
    bool Confirm(QWidget* parent, const QString& question) override;
    TSaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& documentName) override;
    bool OpenWithDesktop(const QString& filePath) override;
    QString OfferWorkbookCopy(QWidget* parent, const QString& filePath) override;
};
