#pragma once
// The colour codes that mark collection procedures and the rows of what they are applied
// to: one digit stored, a name on the screens that choose it, the colour painted.
// "1" Rojo, "2" Verde, "3" Azul, "4" Gris, "5" Fucsia, "6" Naranja; "0" or any other
// code is none, painted black.
#include <QColor>
#include <QString>
#include <vector>

class QWidget;

namespace colourcodes {

struct Colour {
    QString code;   // "1" .. "6"
    QString name;   // as the choice shows it
    QColor rgb;
};

// The six colours, in the order of their codes.
const std::vector<Colour>& colours();
// The colour a stored code paints (trimmed; black for "0" and any unknown code).
QColor colourOf(const QString& code);
// The option number (1..6) of a stored code; 0 for none.
int optionOf(const QString& code);
// The code of option n (1..6); "0" for any other.
QString codeOfOption(int n);
// Paints a swatch (a frame or label) in the colour of the code.
void paintSwatch(QWidget* swatch, const QString& code);

}  // namespace colourcodes
