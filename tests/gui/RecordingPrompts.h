#pragma once
// Answers a window's questions without showing anything, and records what was
// asked, so that no test waits for a click or starts an application.

#include "gui/UserPrompts.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class TRecordingPrompts : public IUserPrompts {
  public:
    QStringList errors;       // ShowError
    QStringList warnings;     // ShowWarning
    QStringList information;  // ShowInformation
    QStringList shownWindows; // titles of the windows shown modally
    QString openPath, savePath;
    QString openFolder;     // where the open dialog started
    QString saveSuggestion; // what the save dialog suggested
    TSaveChangesAnswer saveChangesAnswer = TSaveChangesAnswer::Discard;
    int saveChangesAsked = 0;
    QStringList questions;     // yes-or-no questions asked
    bool confirmAnswer = true; // their answer
    bool desktopOpens = true;  // whether an application takes a workbook
    QStringList openedFiles;   // handed to the desktop
    QStringList copyOffers;    // files nothing could open
    QString copyTo;            // the answer to the copy offer
    QString exportPath;        // the answer to the export dialog
    QStringList exportTitles;  // the export dialogs' titles, as asked
    // Fills in and answers a modal dialog; without it every dialog is cancelled.
    std::function<bool(QDialog&)> dialogAnswer;

    void ShowError(QWidget*, const QString& message) override { errors << message; }
    void ShowWarning(QWidget*, const QString& message) override { warnings << message; }
    void ShowInformation(QWidget*, const QString& title, const QString& text) override {
        information << title + ": " + text;
    }
    // Shown for real (the offscreen platform waits for nothing), so that tests
    // can watch open windows refresh.
    void ShowWindow(QDialog& window) override {
        shownWindows << window.windowTitle();
        window.show();
    }
    QString AskOpenPath(QWidget*, const QString& folder) override {
        openFolder = folder;
        return openPath;
    }
    QString AskSavePath(QWidget*, const QString& suggestion) override {
        saveSuggestion = suggestion;
        return savePath;
    }
    QString AskExportPath(QWidget*, const TExportFileKind& kind, const QString&) override {
        exportTitles << kind.Title;
        return exportPath;
    }
    bool RunDialog(QDialog& dialog) override { return dialogAnswer && dialogAnswer(dialog); }
    bool Confirm(QWidget*, const QString& question) override {
        questions << question;
        return confirmAnswer;
    }
    TSaveChangesAnswer AskSaveChanges(QWidget*, const QString&) override {
        ++saveChangesAsked;
        return saveChangesAnswer;
    }
    bool OpenWithDesktop(const QString& filePath) override {
        openedFiles << filePath;
        return desktopOpens;
    }
    QString OfferWorkbookCopy(QWidget*, const QString& filePath) override {
        copyOffers << filePath;
        return copyTo;
    }
};
