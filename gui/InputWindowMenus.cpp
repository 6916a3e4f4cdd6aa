// The input window's menus and status bar: the File menu's commands, Edit's
// undo and redo of the building, the Window menu of the result windows,
// Help's user guide and About, and the status bar's file name and notice.

#include "gui/InputWindow.h"
#include "ui_InputWindow.h"

#include "gui/ScreenFit.h"
#include "gui/WindowMenu.h"
#include "gui/WindowPlacement.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

// Fills the menu bar and status bar of a form that setupUi has already made, and ties each command
// to a method of the window. The constructor runs the File, Edit, Window and Help builders in that
// order, then the status bar's, all before the first ShowModel. Edit is inserted at a fixed
// position while Window and Help are appended, so the order of these calls decides the order on
// the bar. Undo and redo act on the model and refresh no widget themselves; the display follows
// from the model's Changed callback.
void InputWindow::BuildFileMenu() {
    connect(ui->newAction, &QAction::triggered, this, &InputWindow::newClicked);
    connect(ui->openAction, &QAction::triggered, this, &InputWindow::openClicked);
    // Both save commands share saveClicked and differ only in its flag. The lambdas also drop the
    // checked state that triggered carries, which a direct connection would pass as that flag.
    connect(ui->saveAction, &QAction::triggered, this, [this] { saveClicked(false); });
    connect(ui->saveAsAction, &QAction::triggered, this, [this] { saveClicked(true); });
    connect(ui->quitAction, &QAction::triggered, this, &QWidget::close);
    // The design report and its title block, between saving and quitting.
    auto* projectAction = new QAction(QStringLiteral("Project &Details…"), this);
    projectAction->setObjectName(QStringLiteral("projectDetailsAction"));
    connect(projectAction, &QAction::triggered, this, &InputWindow::projectDetailsClicked);
    m_exportDesignReportAction = new QAction(QStringLiteral("Export Design &Report…"), this);
    m_exportDesignReportAction->setObjectName(QStringLiteral("exportDesignReportAction"));
    m_exportDesignReportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(m_exportDesignReportAction, &QAction::triggered, this,
            &InputWindow::exportDesignReportClicked);
    auto* tunnelAction = new QAction(QStringLiteral("Wind &Tunnel Loads…"), this);
    tunnelAction->setObjectName(QStringLiteral("windTunnelLoadsAction"));
    connect(tunnelAction, &QAction::triggered, this, &InputWindow::windTunnelLoadsClicked);
    // Both inserts go directly before Quit, so the separator, inserted second, lands below the
    // three actions: Project Details, Export Design Report, Wind Tunnel Loads, separator, Quit.
    // Inserting does not transfer ownership; the actions belong to this window.
    ui->fileMenu->insertActions(ui->quitAction,
                                {projectAction, m_exportDesignReportAction, tunnelAction});
    ui->fileMenu->insertSeparator(ui->quitAction);
    RebuildRecentMenu();
}

void InputWindow::BuildEditMenu() {
    // Undo and redo act on the building, whichever widget has the focus: a
    // field's own typing history is not the building's.
    m_undoAction = new QAction(QStringLiteral("&Undo"), this);
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    // The plural call takes every key the platform binds to undo, not just the first.
    m_undoAction->setShortcuts(QKeySequence::Undo);
    connect(m_undoAction, &QAction::triggered, this, &InputWindow::undoClicked);
    m_redoAction = new QAction(QStringLiteral("&Redo"), this);
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    m_redoAction->setShortcuts(RedoShortcuts());
    connect(m_redoAction, &QAction::triggered, this, &InputWindow::redoClicked);
    QMenu* editMenu = new QMenu(QStringLiteral("&Edit"), menuBar());
    editMenu->setObjectName(QStringLiteral("editMenu"));
    editMenu->addAction(m_undoAction);
    editMenu->addAction(m_redoAction);
    // Edit goes before whatever stands second on the bar. With File alone there, value(1) is null
    // and insertMenu appends, so Edit is second either way. The menu bar owns the menu as its
    // parent, since insertMenu takes no ownership.
    menuBar()->insertMenu(menuBar()->actions().value(1), editMenu);
}

// The undo goes ahead even when CommitOpenEditors returns false, whereas opening a result window
// stops there.
void InputWindow::undoClicked() {
    CommitOpenEditors(); // what is being typed is the step undone first
    m_model.Undo();
}

void InputWindow::redoClicked() {
    CommitOpenEditors();
    m_model.Redo();
}

void InputWindow::BuildWindowMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Window"));
    menu->setObjectName(QStringLiteral("windowMenu"));
    // The menu gets a function rather than a list because result windows are created on first
    // opening, long after this runs.
    m_windowMenu = new TWindowMenu(*menu, *this, [this] { return OpenResultWindows(); });
}

void InputWindow::BuildHelpMenu() {
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction* guide = help->addAction(QStringLiteral("&User Guide"));
    guide->setObjectName(QStringLiteral("userGuideAction"));
    guide->setShortcut(QKeySequence::HelpContents);
    connect(guide, &QAction::triggered, this, [this] {
        QFile file(QStringLiteral(":/help/user-guide.md"));
        // The guide is a resource built into the program. It is opened before the dialog is made,
        // so a failure leaves no empty window behind.
        if (!file.open(QIODevice::ReadOnly))
            return ShowError(QStringLiteral("The user guide is missing from this installation."));
        // Made on the heap because it must outlive this handler. Without delete-on-close, closed
        // guides would pile up as children of this window until it is destroyed.
        auto* window = new QDialog(this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Tavorel User Guide"));
        auto* text = new QTextBrowser(window);
        text->setObjectName(QStringLiteral("userGuideText"));
        text->setMarkdown(QString::fromUtf8(file.readAll()));
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(text);
        // As large as it reads well, unless the screen (at a large display
        // scale) is smaller: the text scrolls, the window stays on screen.
        if (const QScreen* desktop = screen())
            FitWindowOnScreen(*window, QSize(640, 560), desktop->availableGeometry());
        // Centred only after the size is settled, as the position depends on it.
        CentreOver(window, this);
        m_prompts.ShowWindow(*window);
    });
    QAction* about = help->addAction(QStringLiteral("&About Tavorel"));
    about->setObjectName(QStringLiteral("aboutAction"));
    connect(about, &QAction::triggered, this, [this] {
        m_prompts.ShowInformation(this, QStringLiteral("About Tavorel"), AboutText());
    });
}

// An empty application version gives the heading "Tavorel (development build)"; otherwise the
// version takes the place of %1.
QString AboutText() {
    return QStringLiteral("Tavorel %1\n\nWind loads on tall buildings by the Code of Practice on "
                          "Wind Effects in Hong Kong, 2019 edition: along-wind and across-wind "
                          "loads, torsion, peak acceleration and the limits of the method.\n\n"
                          "Licence: proprietary; copyright the Tavorel developers, all rights "
                          "reserved.")
        .arg(QCoreApplication::applicationVersion().isEmpty()
                 ? QStringLiteral("(development build)")
                 : QCoreApplication::applicationVersion());
}

// The status bar: the building file, and the state of the calculation.
void InputWindow::BuildStatusBar() {
    m_fileStatus = new QLabel(ui->statusBar);
    m_fileStatus->setObjectName(QStringLiteral("fileStatus"));
    m_fileStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Keeps the frame from shrinking around a short or empty file name.
    m_fileStatus->setMinimumWidth(160);
    ui->statusBar->addWidget(m_fileStatus);
    m_statusNotice = new QLabel(ui->statusBar);
    m_statusNotice->setObjectName(QStringLiteral("statusNotice"));
    // The stretch of 1 gives the notice all the width the file name leaves. Both labels are
    // ordinary status bar widgets, so a showMessage text hides them until it times out or is
    // cleared.
    ui->statusBar->addWidget(m_statusNotice, 1);
    QPalette red = ui->checkNotice->palette();
    // A label draws its text in the WindowText role. The palette is a copy, so the colour takes
    // effect only when it is set back.
    red.setColor(QPalette::WindowText, TTextEditCheckLog::Red);
    ui->checkNotice->setPalette(red);
}
