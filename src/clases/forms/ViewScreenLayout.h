#pragma once
// The layout of the screens that only show something (a list, a text, a chart): a heading
// line when given, the body taking the free height, and a row with "Salir" (cmdSalir) at
// the right, which closes the screen. Returns the exit button.
//
//   m_exit = view_screen::layOut(this, m_head, m_grid);
class QPushButton;
class QWidget;

namespace view_screen {

QPushButton* layOut(QWidget* screen, QWidget* heading, QWidget* body);

}  // namespace view_screen
