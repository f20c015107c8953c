/*
 * Sends key clicks through QTest to whatever QApplication reports as focused, looking the widget
 * up again for each key and processing events afterwards so a focus change takes effect first.
 */
#include "Keys.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

bool activateWindow(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    QApplication::processEvents();
    return window->isActiveWindow();
}

void typeOnFocus(const QString& text) {
    for (const QChar ch : text) {
        QWidget* focus = QApplication::focusWidget();
        // Without a focused widget the remaining characters are dropped silently.
        if (!focus) return;
        QTest::keyClick(focus, ch.toLatin1());
        // What a running event loop would do between two keystrokes.
        QApplication::processEvents();
    }
}

void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
}
