#pragma once
// The option group of the member inquiry (cmgOpciones) and cmdDispoBenef as one table:
// each button's number, name, caption, tooltip, the client it is shown for, what the
// opening by another screen and a self-service login do to it, and the screen it opens.
// The screen builds the buttons from it and dispatches on the number.
#include "services/Installation.h"

#include <QString>
#include <vector>

namespace inquiry {

struct OptionButton {
    enum class ByCaller { Disabled, Enabled, Kept };   // opened by another screen
    int number;               // 1..23; 0 for cmdDispoBenef
    const char* name;
    const char* caption;
    const char* tooltip;
    const char* client;       // shown only for this client; null: always
    ByCaller byCaller;
    bool ownPosition;         // stays enabled after a self-service login
    const char* screen;       // the screen opened by name; null: a form of the inquiry or the button's own action
};

const std::vector<OptionButton>& optionButtons();
// Whether the installation shows the button.
bool shownFor(const OptionButton& b, const Installation& in);

inline const char* const kOptionsTip = "Se deshabilitan estas opciones mostrando solamente los movimientos bancarios";

}  // namespace inquiry
