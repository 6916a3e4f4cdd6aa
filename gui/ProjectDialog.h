#pragma once
// File ▸ Project Details…: the title block of the design report (project,
// building, job number, engineer, checker, date, revision), kept in the
// building file.

#include "buildingfile/BuildingFile.h"

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;

class ProjectDialog : public QDialog {
  public:
    explicit ProjectDialog(QWidget* parent = nullptr);

    void SetProject(const std::optional<TProjectInfo>& project);
    // The texts as typed, trimmed; none when every field is empty, so that a
    // building without a title block is saved without one.
    std::optional<TProjectInfo> Project() const;

  private:
    std::array<QLineEdit*, std::size(ProjectFields)> m_edits{};
};
