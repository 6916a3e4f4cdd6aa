// The Project Details dialog: the title block's fields and its revision
// history as a table, read back as the building's title block.

#include "gui/ProjectDialog.h"
#include "gui/ApplicationSetup.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

enum class TOkPress { ClickOnOk, OkWithoutTakingTheFocus, EnterTwice };

template <class T> T* Child(QWidget& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

QTableWidget* Table(ProjectDialog& dialog) {
    return Child<QTableWidget>(dialog, "revisionTable");
}

QPushButton* OkButton(ProjectDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// The history cell's editor that has the keyboard.
QLineEdit* CellEditor(ProjectDialog& dialog) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !Table(dialog)->viewport()->isAncestorOf(editor))
        qFatal("no history cell is being edited");
    return editor;
}

bool ShowActive(QWidget& dialog) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    return QTest::qWaitForWindowActive(&dialog);
}

const TRevision ForTender{"A", "2026-11-01", "For tender", "A. Engineer"};

} // namespace

class ProjectDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { SetUpApplication(); }

    // What is typed into a new revision's cells comes back, including the
    // cell still being edited when OK is pressed, however it is pressed.
    void typedRevisionIsKeptWhenOkIsPressed_data() {
        QTest::addColumn<TOkPress>("press");
        QTest::newRow("click on OK") << TOkPress::ClickOnOk;
        QTest::newRow("OK without taking the focus") << TOkPress::OkWithoutTakingTheFocus;
        QTest::newRow("Enter for the cell, Enter for OK") << TOkPress::EnterTwice;
    }
    void typedRevisionIsKeptWhenOkIsPressed() {
        QFETCH(TOkPress, press);
        ProjectDialog dialog;
        TProjectInfo project;
        project.Project = "Harbour Towers";
        project.Revisions = {ForTender};
        dialog.SetProject(project);
        QVERIFY(ShowActive(dialog));

        QTest::mouseClick(Child<QPushButton>(dialog, "addRevisionButton"), Qt::LeftButton);
        QCOMPARE(Table(dialog)->rowCount(), 2);
        QTest::keyClicks(CellEditor(dialog), "B");
        QTest::keyClick(CellEditor(dialog), Qt::Key_Tab); // on to the date, left empty
        QTest::keyClick(CellEditor(dialog), Qt::Key_Tab);
        QTest::keyClicks(CellEditor(dialog), "Wind from 45°, Ö");
        switch (press) {
        case TOkPress::ClickOnOk:
            QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
            break;
        case TOkPress::OkWithoutTakingTheFocus:
            OkButton(dialog)->click();
            break;
        case TOkPress::EnterTwice:
            // The first closes the cell and leaves the dialog open.
            QTest::keyClick(CellEditor(dialog), Qt::Key_Return);
            QCoreApplication::processEvents();
            QVERIFY(dialog.isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.isHidden());
        const std::optional<TProjectInfo> read = dialog.Project();
        QVERIFY(read.has_value());
        QCOMPARE(read->Project, std::string("Harbour Towers"));
        QVERIFY(read->Revisions ==
                (std::vector<TRevision>{ForTender, {"B", "", "Wind from 45°, Ö", ""}}));
    }

    // A cell holds one line, as the fields do: a pasted line break becomes a
    // space.
    void pastedCellTextIsOneTitleLine() {
        ProjectDialog dialog;
        dialog.SetProject(std::nullopt);
        QVERIFY(ShowActive(dialog));
        QTest::mouseClick(Child<QPushButton>(dialog, "addRevisionButton"), Qt::LeftButton);
        QApplication::clipboard()->setText("Sent\nfor  comment\r\n");
        QTest::keySequence(CellEditor(dialog), QKeySequence::Paste);
        OkButton(dialog)->click();
        const std::optional<TProjectInfo> read = dialog.Project();
        QVERIFY(read.has_value());
        QCOMPARE(read->Revisions.size(), std::size_t(1));
        QCOMPARE(read->Revisions[0].Rev, std::string("Sent for comment"));
    }

    // A text longer than a title block holds is kept whole where it was
    // pasted and named under the form, and OK waits until it is shortened:
    // nothing is cut without a word.
    void tooLongTextIsNamedNotCut() {
        ProjectDialog dialog;
        dialog.SetProject(std::nullopt);
        QVERIFY(ShowActive(dialog));
        auto* project = Child<QLineEdit>(dialog, "projectEdit");
        const QString name = QString(MaxProjectTextLength + 30, QChar(u'é'));
        project->setFocus();
        QApplication::clipboard()->setText(name);
        QTest::keySequence(project, QKeySequence::Paste);
        QCOMPARE(project->text(), name);
        auto* notice = Child<QLabel>(dialog, "tooLongNotice");
        QVERIFY(notice->isVisibleTo(&dialog));
        QVERIFY2(notice->text().contains("Project has 230"), qPrintable(notice->text()));
        QVERIFY(!OkButton(dialog)->isEnabled());

        // A history cell the same, named by its row and column.
        QTest::mouseClick(Child<QPushButton>(dialog, "addRevisionButton"), Qt::LeftButton);
        QTest::keyClick(CellEditor(dialog), Qt::Key_Tab);
        QApplication::clipboard()->setText(QString(MaxProjectTextLength + 1, QChar(u'x')));
        QTest::keySequence(CellEditor(dialog), QKeySequence::Paste);
        QTest::keyClick(CellEditor(dialog), Qt::Key_Tab);
        QVERIFY2(notice->text().contains("Revision history, row 1, Date has 201"),
                 qPrintable(notice->text()));
        dialog.accept(); // Enter on a cell reaches OK even so: refused
        QVERIFY(dialog.isVisible());

        project->setText(name.left(static_cast<int>(MaxProjectTextLength)));
        Table(dialog)->item(0, 1)->setText("2026-12-17");
        QVERIFY(!notice->isVisibleTo(&dialog));
        QVERIFY(OkButton(dialog)->isEnabled());
        OkButton(dialog)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(dialog.Project()->Project), name.left(200));
    }

    // Remove takes out the selected rows; Add stops at the most a history
    // holds; empty rows are not revisions, and a history alone is a title block.
    void historyRowsAddedRemovedAndEmpty() {
        ProjectDialog dialog;
        TProjectInfo project;
        project.Revisions = {ForTender, {"B", "", "", ""}, {"C", "", "", ""}, {"D", "", "", ""}};
        dialog.SetProject(project);
        QCOMPARE(dialog.Project(), std::optional<TProjectInfo>(project));
        QTableWidget* table = Table(dialog);
        auto* remove = Child<QPushButton>(dialog, "removeRevisionButton");
        auto* add = Child<QPushButton>(dialog, "addRevisionButton");
        QVERIFY(!remove->isEnabled());
        table->setCurrentCell(0, 2);
        table->setCurrentCell(2, 0, QItemSelectionModel::Select);
        QVERIFY(remove->isEnabled());
        remove->click();
        QCOMPARE(table->rowCount(), 2);
        QVERIFY(dialog.Project()->Revisions ==
                (std::vector<TRevision>{{"B", "", "", ""}, {"D", "", "", ""}}));

        table->selectAll();
        remove->click();
        QCOMPARE(dialog.Project(), std::optional<TProjectInfo>());
        while (add->isEnabled())
            add->click();
        QCOMPARE(table->rowCount(), int(MaxRevisionCount));
        QCOMPARE(dialog.Project(), std::optional<TProjectInfo>()); // every row empty
        table->item(70, 3)->setText(" C. Checker ");
        const std::optional<TProjectInfo> read = dialog.Project();
        QVERIFY(read.has_value());
        QVERIFY(read->Revisions == (std::vector<TRevision>{{"", "", "", "C. Checker"}}));
    }
};

QTEST_MAIN(ProjectDialogTest)
#include "ProjectDialogTest.moc"
