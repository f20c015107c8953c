/*
 * Looks each stored code up in one fixed table; the option number, the painted colour and the way
 * back from option to code all derive from the position found there.
 */
#include "ColourCodes.h"

#include <QWidget>

namespace colourcodes {

const std::vector<Colour>& colours() {
    // Option number is index plus one, so the order of these rows matters: "3" sits at index 2 and
    // gives option 3.
    static const std::vector<Colour> all = {
        {QStringLiteral("1"), QStringLiteral("Rojo"), QColor(255, 0, 0)},
        {QStringLiteral("2"), QStringLiteral("Verde"), QColor(0, 128, 0)},
        {QStringLiteral("3"), QStringLiteral("Azul"), QColor(0, 0, 255)},
        {QStringLiteral("4"), QStringLiteral("Gris"), QColor(128, 128, 128)},
        {QStringLiteral("5"), QStringLiteral("Fucsia"), QColor(223, 0, 223)},
        {QStringLiteral("6"), QStringLiteral("Naranja"), QColor(255, 128, 0)},
    };
    return all;
}

int optionOf(const QString& code) {
    const QString c = code.trimmed();
    const auto& all = colours();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == c) return int(i) + 1;
    return 0;
}

QColor colourOf(const QString& code) {
    const int n = optionOf(code);
    return n == 0 ? QColor(0, 0, 0) : colours()[size_t(n - 1)].rgb;
}

QString codeOfOption(int n) {
    return n >= 1 && n <= int(colours().size()) ? colours()[size_t(n - 1)].code : QStringLiteral("0");
}

void paintSwatch(QWidget* swatch, const QString& code) {
    if (!swatch) return;
    // Without this, many widgets would leave the palette's Window colour unpainted.
    swatch->setAutoFillBackground(true);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colourOf(code));
    swatch->setPalette(p);
    swatch->update();
}

}  // namespace colourcodes
