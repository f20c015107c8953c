#pragma once
// What the inquiry's small forms here share: a read-only banded grid and the exit button
// that hides its form (running `after` first when given).
#include <functional>

class CursorGrid;
class QPushButton;
class QWidget;

namespace formparts {

CursorGrid* readOnlyGrid(QWidget* parent, const char* name);
QPushButton* exitButton(QWidget* form, std::function<void()> after = {});

}  // namespace formparts
