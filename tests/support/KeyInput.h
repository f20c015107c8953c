#pragma once
// Real key events for widget tests: text typed key by key, as the user does, and single
// keys, each sent to the widget as a press and a release.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace keyinput {

inline void typeInto(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        const int key = ch.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

}  // namespace keyinput
