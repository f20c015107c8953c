// The menu options of a credit line's availability by product and of the items attached
// to a line, in "Líneas de Crédito".
#include "formas/credit/CreditScreens.h"

#include "crfpcarxli.h"
#include "crfpconxli.h"
#include "crfpdisxli.h"
#include "crfpgarxli.h"
#include "crfprecxli.h"
#include "crfprefxli.h"
#include "crfpreqxli.h"

#include "clases/ScreenRegistry.h"

#include <functional>

namespace {

// Returns a function that creates the screen when it is called, so registering builds no widget.
// The argument list is ignored and the screen gets no parent, which leaves its ownership to
// whoever calls. Screen must be constructible without arguments.
template <class Screen>
std::function<QWidget*(const QStringList&)> make() {
    return [](const QStringList&) -> QWidget* { return new Screen; };
}

}  // namespace

void registerLineItemScreens(ScreenRegistry& registry) {
    using namespace credit;
    const QString menu = QString::fromLatin1(kMenuLineas);
    // Captions go through fromUtf8 because they hold accented letters, which fromLatin1 would
    // garble.
    auto add = [&](const char* name, const char* option, const char* caption, auto maker) {
        registry.add({QString::fromLatin1(name), QString::fromLatin1(option), menu, QString::fromUtf8(caption), maker});
    };
    // The name and the class in make<> are written separately and the compiler does not compare
    // them, so they must be changed together.
    add("crfpdisxli", kOptionDisponibilidadProducto, "Disponibilidad por Producto", make<crfpdisxli>());
    add("crfpcarxli", kOptionCargosLinea, "Cargos por Línea", make<crfpcarxli>());
    add("crfpconxli", kOptionConceptosLinea, "Conceptos por Línea", make<crfpconxli>());
    add("crfpgarxli", kOptionGarantiasLinea, "Garantías por Línea", make<crfpgarxli>());
    add("crfprecxli", kOptionFuentesLinea, "Fuentes de Recursos por Línea", make<crfprecxli>());
    add("crfprefxli", kOptionReferenciasLinea, "Referencias por Línea", make<crfprefxli>());
    add("crfpreqxli", kOptionRequisitosLinea, "Requisitos por Línea", make<crfpreqxli>());
}
