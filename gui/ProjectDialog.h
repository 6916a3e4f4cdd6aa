#pragma once
// File ▸ Project Details…: the title block of the design report (project,
// building, job number, engineer, checker, approver, date, revision) and its
// revision history, kept in the building file.

#include "buildingfile/BuildingFile.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class ProjectDialog : public QDialog {
  public:
    explicit ProjectDialog(QWidget* parent = nullptr);

    void SetProject(const std::optional<TProjectInfo>& project);
    // The texts as typed, trimmed, without the history's empty rows; none
    // when every field and revision is empty, so that a building without a
    // title block is saved without one.
    std::optional<TProjectInfo> Project() const;

    void accept() override;

  private:
    void addRevisionClicked();
    void removeRevisionClicked();
    void UpdateRevisionButtons();
    void AppendRevisionRow(const TRevision& revision);
    void CommitEditedCell();
    // Names every text longer than a title block holds, and keeps OK
    // disabled while there is one; true when there is.
    bool ShowTooLong();

    std::array<QLineEdit*, std::size(ProjectFields)> m_edits{};
    QTableWidget* m_revisionTable = nullptr;
    QPushButton* m_addRevisionButton = nullptr;
    QPushButton* m_removeRevisionButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QLabel* m_tooLongNotice = nullptr;
};
