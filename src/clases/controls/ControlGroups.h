#pragma once
// Screens lock, unlock or empty every box of one class at once.
#include <QWidget>

namespace controls {

// Enables or disables every widget of class T under `root`.
template <class T>
void setAllEnabled(QWidget* root, bool enabled) {
    for (T* w : root->findChildren<T*>()) w->setEnabled(enabled);
}

// Empties every widget of class T under `root` (by code: no user-change signal).
template <class T>
void clearAll(QWidget* root) {
    for (T* w : root->findChildren<T*>()) w->clear();
}

}  // namespace controls
