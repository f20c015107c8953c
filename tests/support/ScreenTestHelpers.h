#pragma once
// Small helpers of the screen tests of every area: a screen shown with the keyboard, a
// control found by its objectName, the group's search driven to a row.
#include "ModalScript.h"

#include "clases/ScreenHost.h"
#include "clases/maintenance/MaintenanceGroup.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Shows the screen and gives it the keyboard; false when the platform cannot.
inline bool activate(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Every open screen closed for good (deleted now, not at the next turn of the event loop):
// a test's tear-down, or a screen shut so that the menu opens a new one.
inline void closeAllScreens() {
    ScreenHost::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A control of a screen by its objectName (a failure when it has none).
template <class T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Presses the group's search, accepts row `row` of the search window and checks the
// window's title, headings and widths.
inline void searchAndPick(MaintenanceGroup* group, int row, const QString& title, const QStringList& headers,
                          const QList<int>& widths) {
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, row);
    ASSERT_TRUE(group->runButton(MaintenanceGroup::Search));
    EXPECT_EQ(seen.title, title);
    EXPECT_EQ(seen.headers, headers);
    EXPECT_EQ(seen.widths, widths);
}
