#include "gui/ProjectDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ProjectDialog::ProjectDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Project Details"));
    auto* rows = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("The title block of the design report. It is saved "
                                           "with the building file."),
                            this);
    note->setWordWrap(true);
    rows->addWidget(note);
    auto* form = new QFormLayout;
    rows->addLayout(form);
    for (std::size_t i = 0; i < std::size(ProjectFields); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(ProjectFields[i].Key) + QStringLiteral("Edit"));
        edit->setMaxLength(static_cast<int>(MaxProjectTextLength));
        edit->setMinimumWidth(320);
        form->addRow(QString::fromLatin1(ProjectFields[i].Label) + QLatin1Char(':'), edit);
        m_edits[i] = edit;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    rows->addWidget(buttons);
}

void ProjectDialog::SetProject(const std::optional<TProjectInfo>& project) {
    const TProjectInfo shown = project.value_or(TProjectInfo{});
    for (std::size_t i = 0; i < std::size(ProjectFields); ++i)
        m_edits[i]->setText(QString::fromStdString(shown.*ProjectFields[i].Member));
}

std::optional<TProjectInfo> ProjectDialog::Project() const {
    TProjectInfo project;
    bool any = false;
    for (std::size_t i = 0; i < std::size(ProjectFields); ++i) {
        // One line of text: a pasted line break becomes a space.
        QString text = m_edits[i]->text().simplified();
        project.*ProjectFields[i].Member = text.toStdString();
        any = any || !text.isEmpty();
    }
    if (!any)
        return std::nullopt;
    return project;
}
