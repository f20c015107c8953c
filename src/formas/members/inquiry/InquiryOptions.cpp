/*
 * Holds the inquiry's buttons as one constant table and decides from a row's client code whether
 * an installation shows it. Callers get the same table by reference on every call, so a button is
 * added or changed by editing its row. Visibility is kept apart from the two enabling rules, which
 * the rows only record.
 */
#include "InquiryOptions.h"

namespace inquiry {

const std::vector<OptionButton>& optionButtons() {
    using C = OptionButton::ByCaller;
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. The values are positional and several neighbours are plain strings, so a swapped
    // caption and tooltip would still compile. Row 4 is the one row marked Enabled; rows 16, 20,
    // 21 and 23 are Kept, and the rest are Disabled. The last row has number 0, so it lies outside
    // the 1 to 23 of the numbered options.
    static const std::vector<OptionButton> table = {
        {1, "Command1", "Generación tabla de pagos", "Muestra la tabla del plan de pagos", nullptr, C::Disabled, true, nullptr},
        {2, "Command2", "Disponible de créditos", "Muestra disponibilidades de crédito del asociado", nullptr, C::Disabled, true, "asfpdispon"},
        {3, "Command3", "Fianzas asociados", "Muestra créditos activos fiados por el asociado", nullptr, C::Disabled, true, nullptr},
        {4, "Command4", "Estado de Cuenta", "Estado de Cuenta", nullptr, C::Enabled, true, nullptr},
        {5, "Command5", "Solicitudes de crédito", "Solicitudes", nullptr, C::Disabled, true, nullptr},
        {6, "Command6", "CDPS", "CDPS", nullptr, C::Disabled, true, "asfpconcdp"},
        {7, "Command7", "Características", "Caracteristicas", nullptr, C::Disabled, true, "crfpconcau"},
        {8, "Command8", "Editor de Mensajes", "Editor de Mensajes", nullptr, C::Disabled, false, "asfpnotas1"},
        {9, "Command9", "Bitácora de Consultas",
         "Bitácora - Muestra los últimos usuarios que consultaron el estado de cuenta", nullptr, C::Disabled, false, nullptr},
        {10, "Command10", "G. Crédito", "Gestiones ", nullptr, C::Disabled, false, "crfpbitges"},
        {11, "Command11", "Liquidaciones y reingresos", "Muestra las renuncias y reingresos a la entidad", nullptr, C::Disabled, true, nullptr},
        {12, "cmdSalarios", "Informe de Salarios", "Muestra un informe histórico de salarios", "0035", C::Disabled, true, "asfrhissal"},
        {13, "Command13", "Proyecta la cancelación", "Proyecta la Cancelación a una Fecha Determinada", nullptr, C::Disabled, true, nullptr},
        {14, "Command14", "Estado de cuenta créditos", "Estado de Cuenta en Crédito", nullptr, C::Disabled, true, "crfrestacr"},
        {15, "Command15", "Estado de cuenta productos", "Estado de Cuenta en Productos", nullptr, C::Disabled, true, "defrestapr"},
        {16, "Command16", "Tarjetas del asociado", "Tarjetas del Asociado", "0094", C::Kept, true, "asfptarjet"},
        {17, "Command17", "Recargas", "Recargas Celulares Prepago", "0094", C::Disabled, true, "refphiscar"},
        {18, "Command18", "Bitácora SMS", "Bitácora SMS ", nullptr, C::Disabled, true, "asfpbitsms"},
        {19, "Command19", "Operaciones maestras", "Operaciones crediticias maestra", nullptr, C::Disabled, false, "asfpopcred"},
        {20, "Command20", "Consulta de fiadores", "Consulta de Fiadores", "0233", C::Kept, true, nullptr},
        {21, "Command21", "Análisis de crédito", "Análisis de Crédito de Asociados", "0302", C::Kept, true, nullptr},
        {22, "Command22", "Depósitos realizados", "Depósitos Realizados", "0031", C::Disabled, true, "asfptardep"},
        {23, "cmdActuPlanT", "Mora", "Actualiza la mora del crédito", nullptr, C::Kept, false, nullptr},
        {0, "cmdDispoBenef", "Disponible por beneficios", "Disponible por beneficios", nullptr, C::Disabled, true, nullptr},
    };
    return table;
}

// The null test comes first, so a row without a client is shown everywhere and its null pointer
// never reaches isClient. Row 12, for example, is shown only where the client is 0035.
bool shownFor(const OptionButton& b, const Installation& in) { return !b.client || in.isClient({b.client}); }

}  // namespace inquiry
