#pragma once
// A control that refuses the focus until an earlier one is filled (the screens' When):
// when the user moves the focus into it (Tab, Backtab, the mouse or a shortcut), its check
// runs; a refusal names the control that takes the focus instead and, when it carries a
// text, the message shown once the focus is there. Focus moved by code, or coming back
// from another window, runs no check.
//
//   installFocusVeto(cmbctipoctaba, [this]() -> std::optional<FocusRefusal> {
//       if (!txtcctabancas->value().isEmpty()) return std::nullopt;
//       return FocusRefusal{txtcctabancas, "El Número de Cuenta no puede quedar vacío", "Mensaje del sistema"};
//   });
//
// The check runs once the events of the move are handled, so a box that refuses to be
// left (its Valid) keeps the focus and the control behind it is not asked.
#include "services/Dialogs.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct FocusRefusal {
    QWidget* target = nullptr;   // where the focus goes
    QString text;                // empty: the focus moves without a message
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::Information;
};

using FocusCheck = std::function<std::optional<FocusRefusal>()>;

void installFocusVeto(QWidget* control, FocusCheck check);
