/*
 * Edits the texts of a title block in line edits and its revisions in a table. Both are built from
 * the arrays ProjectFields and RevisionFields, whose index is also the position of the edit or the
 * column, so loading, reading back and checking all loop over the same arrays. Typing in a field
 * or changing a cell runs the length check, which decides whether OK is enabled. Accepting first
 * commits a cell still being edited and checks again, so Project should be read after the dialog
 * has been accepted.
 */
#include "gui/ProjectDialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace {

// One line of text: a pasted line break becomes a space.
std::string OneLine(const QString& text) {
    // Blanks at the ends are dropped and each inner run of white space becomes one space: " North
    // \n Tower " becomes "North Tower".
    return text.simplified().toStdString();
}

// Characters as the building file counts them, of the text as it is kept.
std::size_t KeptLength(const QString& text) {
    // Counting code points makes a character outside the basic plane count as one, although
    // QString stores it as two units. Simplifying first leaves out blanks that are not kept
    // anyway.
    return static_cast<std::size_t>(text.simplified().toUcs4().size());
}

constexpr int DescriptionColumn = 2;
// The stretched column is given by number, so the build stops here if the order of RevisionFields
// changes.
static_assert(RevisionFields[DescriptionColumn].Member == &TRevision::Description);

} // namespace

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
        edit->setMinimumWidth(320);
        form->addRow(QString::fromLatin1(ProjectFields[i].Label) + QLatin1Char(':'), edit);
        m_edits[i] = edit;
        // ShowTooLong uses the table, the notice and the OK button, which are created further
        // down. No field may therefore be given a text before the constructor has built them.
        connect(edit, &QLineEdit::textChanged, this, &ProjectDialog::ShowTooLong);
    }

    rows->addWidget(new QLabel(QStringLiteral("Revision history:"), this));
    m_revisionTable = new QTableWidget(0, static_cast<int>(std::size(RevisionFields)), this);
    m_revisionTable->setObjectName(QStringLiteral("revisionTable"));
    QStringList labels;
    for (const TRevisionField& field : RevisionFields)
        labels << QString::fromLatin1(field.Label);
    m_revisionTable->setHorizontalHeaderLabels(labels);
    m_revisionTable->setWordWrap(false);
    // A date's width for the short texts, the label's for the revision's
    // mark; the description takes the rest.
    const QFontMetrics metrics = m_revisionTable->fontMetrics();
    QHeaderView* header = m_revisionTable->horizontalHeader();
    header->setDefaultSectionSize(metrics.horizontalAdvance(QStringLiteral("2026-12-17")) +
                                  4 * metrics.averageCharWidth());
    // The header labels must be set by now, because the hint is measured from the label's text.
    header->resizeSection(0, header->sectionSizeHint(0));
    header->setSectionResizeMode(DescriptionColumn, QHeaderView::Stretch);
    m_revisionTable->setMinimumSize(80 * metrics.averageCharWidth(), 6 * metrics.height());
    rows->addWidget(m_revisionTable, 1);

    auto* revisionButtons = new QHBoxLayout;
    m_addRevisionButton = new QPushButton(QStringLiteral("Add Revision"), this);
    m_addRevisionButton->setObjectName(QStringLiteral("addRevisionButton"));
    m_removeRevisionButton = new QPushButton(QStringLiteral("Remove Revision"), this);
    m_removeRevisionButton->setObjectName(QStringLiteral("removeRevisionButton"));
    // Enter belongs to OK, not to whichever of these was pressed last.
    m_addRevisionButton->setAutoDefault(false);
    m_removeRevisionButton->setAutoDefault(false);
    revisionButtons->addWidget(m_addRevisionButton);
    revisionButtons->addWidget(m_removeRevisionButton);
    revisionButtons->addStretch();
    rows->addLayout(revisionButtons);
    connect(m_addRevisionButton, &QPushButton::clicked, this, &ProjectDialog::addRevisionClicked);
    connect(m_removeRevisionButton, &QPushButton::clicked, this,
            &ProjectDialog::removeRevisionClicked);
    connect(m_revisionTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProjectDialog::UpdateRevisionButtons);

    connect(m_revisionTable, &QTableWidget::itemChanged, this, &ProjectDialog::ShowTooLong);

    // A text too long is shown whole and named here, rather than cut
    // where the user cannot see it.
    m_tooLongNotice = new QLabel(this);
    m_tooLongNotice->setObjectName(QStringLiteral("tooLongNotice"));
    m_tooLongNotice->setWordWrap(true);
    QPalette red = m_tooLongNotice->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_tooLongNotice->setPalette(red);
    m_tooLongNotice->hide();
    rows->addWidget(m_tooLongNotice);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    // Goes to this class's accept, so that pressing OK cannot skip the commit and the length
    // check.
    connect(buttons, &QDialogButtonBox::accepted, this, &ProjectDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    rows->addWidget(buttons);
    UpdateRevisionButtons();
}

void ProjectDialog::SetProject(const std::optional<TProjectInfo>& project) {
    // No project is shown as an empty one, which clears whatever the fields held before.
    const TProjectInfo shown = project.value_or(TProjectInfo{});
    // Setting a text that differs from the shown one emits textChanged, so a loaded text that is
    // too long is reported at once.
    for (std::size_t i = 0; i < std::size(ProjectFields); ++i)
        m_edits[i]->setText(QString::fromStdString(shown.*ProjectFields[i].Member));
    // Dropping the old rows first makes a second call replace the history rather than add to it.
    m_revisionTable->setRowCount(0);
    for (const TRevision& revision : shown.Revisions)
        AppendRevisionRow(revision);
    UpdateRevisionButtons();
}

std::optional<TProjectInfo> ProjectDialog::Project() const {
    TProjectInfo project;
    bool any = false;
    for (std::size_t i = 0; i < std::size(ProjectFields); ++i) {
        project.*ProjectFields[i].Member = OneLine(m_edits[i]->text());
        any = any || !(project.*ProjectFields[i].Member).empty();
    }
    for (int row = 0; row < m_revisionTable->rowCount(); ++row) {
        TRevision revision;
        bool filled = false;
        for (std::size_t k = 0; k < std::size(RevisionFields); ++k) {
            // A table cell without an item gives null and counts as empty.
            const QTableWidgetItem* item = m_revisionTable->item(row, static_cast<int>(k));
            revision.*RevisionFields[k].Member = item ? OneLine(item->text()) : std::string();
            filled = filled || !(revision.*RevisionFields[k].Member).empty();
        }
        // The order of the remaining rows is kept: rows "A", blank, "B" give the two revisions A
        // and B. A row holding only blanks counts as empty too, since OneLine trims it.
        if (filled)
            project.Revisions.push_back(revision);
    }
    // A revision alone is enough to keep the project, even with every field empty.
    if (!any && project.Revisions.empty())
        return std::nullopt;
    return project;
}

// The commit has to come first: the check reads the table's items, and text still in an open
// editor would escape it. While any text is too long the dialog stays open.
void ProjectDialog::accept() {
    CommitEditedCell();
    if (!ShowTooLong())
        QDialog::accept();
}

// Goes through all fields and cells on every call, so the notice and the OK button do not depend
// on which change led here.
bool ProjectDialog::ShowTooLong() {
    QStringList tooLong;
    auto check = [&tooLong](const QString& name, const QString& text) {
        // The limit is inclusive: a text of exactly MaxProjectTextLength characters passes.
        if (const std::size_t length = KeptLength(text); length > MaxProjectTextLength)
            tooLong << QStringLiteral("%1 has %2").arg(name).arg(length);
    };
    for (std::size_t i = 0; i < std::size(ProjectFields); ++i)
        check(QString::fromLatin1(ProjectFields[i].Label), m_edits[i]->text());
    for (int row = 0; row < m_revisionTable->rowCount(); ++row)
        for (std::size_t k = 0; k < std::size(RevisionFields); ++k)
            if (const QTableWidgetItem* item = m_revisionTable->item(row, static_cast<int>(k)))
                check(QStringLiteral("Revision history, row %1, %2")
                          .arg(row + 1)
                          .arg(QString::fromLatin1(RevisionFields[k].Label)),
                      item->text());
    // The sentence is composed even with an empty list; the notice is then hidden by the next
    // call.
    m_tooLongNotice->setText(
        QStringLiteral("A title block text holds at most %1 characters: %2. Shorten it to "
                       "keep the title block.")
            .arg(MaxProjectTextLength)
            .arg(tooLong.join(QStringLiteral("; "))));
    m_tooLongNotice->setVisible(!tooLong.isEmpty());
    m_okButton->setEnabled(tooLong.isEmpty());
    return !tooLong.isEmpty();
}

// A cell still being edited when OK is pressed keeps what was typed. Its
// editor hands the text over when it loses the focus, which closing the
// dialog usually but not surely brings about (the focus may never have been
// in the dialog); the text is taken here rather than left to that.
void ProjectDialog::CommitEditedCell() {
    // indexWidget gives the open editor of a cell being edited and null for a cell that has no
    // widget.
    QAbstractItemDelegate* delegate = m_revisionTable->itemDelegate();
    for (int row = 0; row < m_revisionTable->rowCount(); ++row)
        for (int column = 0; column < m_revisionTable->columnCount(); ++column)
            if (QWidget* editor =
                    m_revisionTable->indexWidget(m_revisionTable->model()->index(row, column))) {
                // The order matters: closing discards the editor together with the text it holds.
                emit delegate->commitData(editor);
                emit delegate->closeEditor(editor);
            }
}

// The limit is tested here as well as in the button's enabled state, so a call at the limit adds
// nothing.
void ProjectDialog::addRevisionClicked() {
    if (static_cast<std::size_t>(m_revisionTable->rowCount()) >= MaxRevisionCount)
        return;
    AppendRevisionRow(TRevision{});
    const int row = m_revisionTable->rowCount() - 1;
    m_revisionTable->setCurrentCell(row, 0);
    m_revisionTable->setFocus();
    // AppendRevisionRow has put an item in each cell, so there is one to edit here. The user can
    // type the first text at once.
    m_revisionTable->editItem(m_revisionTable->item(row, 0));
    UpdateRevisionButtons();
}

void ProjectDialog::removeRevisionClicked() {
    // Several selected cells can lie in one row; the set holds each row once, in ascending order.
    std::set<int> rows;
    for (const QModelIndex& index : m_revisionTable->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    // Removing from the bottom up leaves the smaller indices valid. With rows 1 and 3 selected,
    // removing 1 first would move row 3 to index 2, and the next removal would hit the wrong row.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        m_revisionTable->removeRow(*row);
    UpdateRevisionButtons();
}

// Each cell gets an item even for an empty text. The table takes ownership of the items.
void ProjectDialog::AppendRevisionRow(const TRevision& revision) {
    const int row = m_revisionTable->rowCount();
    m_revisionTable->insertRow(row);
    for (std::size_t k = 0; k < std::size(RevisionFields); ++k)
        m_revisionTable->setItem(
            row, static_cast<int>(k),
            new QTableWidgetItem(QString::fromStdString(revision.*RevisionFields[k].Member)));
}

// The limit counts the rows in the table, including blank ones that Project leaves out.
void ProjectDialog::UpdateRevisionButtons() {
    m_addRevisionButton->setEnabled(static_cast<std::size_t>(m_revisionTable->rowCount()) <
                                    MaxRevisionCount);
    m_removeRevisionButton->setEnabled(m_revisionTable->selectionModel()->hasSelection());
}
