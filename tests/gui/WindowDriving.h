#pragma once
// Driving the input window from a test: its controls by object name, and the
// window shown and active, so that keystrokes reach the focused control.

#include "gui/InputWindow.h"
#include "tests/gui/RecordingPrompts.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <memory>

// The control `name` of `window`; a missing one stops the test run.
template <class T> T* Child(QWidget& window, const QString& name) {
    T* child = window.findChild<T*>(name);
    if (!child)
        qFatal("no control %s", qPrintable(name));
    return child;
}

inline std::unique_ptr<InputWindow> ShownForm(TRecordingPrompts& rec) {
    auto form = std::make_unique<InputWindow>(rec);
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    return form;
}
