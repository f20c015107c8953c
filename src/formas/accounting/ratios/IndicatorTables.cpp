/*
 * Holds the account boxes and indicator lines as constant data, with the lookups that read them. A
 * line names its term boxes by number, and a box's number is also its position in the box table
 * plus one, so the two tables must change together. The rule of a line is one of five shared
 * formulas, which evaluate applies to the figures of those boxes in the order given.
 */
#include "IndicatorTables.h"

namespace finanalysis {

namespace {

// Refusals shared by several boxes; a box whose message is worded differently, such as 11, 31 or
// 33, has its own text in its row.
constexpr const char* kIngreso = "La cuenta no pertenece a un Ingreso";
constexpr const char* kGasto = "La cuenta no pertenece a un Gasto";
constexpr const char* kUtilidad = "La cuenta no pertenece a una Utilidad";
constexpr const char* kActivo = "La cuenta no pertenece a un Activo";
constexpr const char* kPasivo = "La cuenta no pertenece a un Pasivo";
constexpr const char* kCapital = "La cuenta no pertenece a un Capital";

// Headings for the boxes on the screen. The report's group titles are separate texts in kLines, so
// changing one does not change the other.
constexpr const char* kDetalle = "Detalle de Ingresos y Gastos";
constexpr const char* kMargen = "Márgen Financiero";
constexpr const char* kRenta = "Rentabilidad";
constexpr const char* kResult = "Resultados";
constexpr const char* kEfic = "Eficiencia";
constexpr const char* kEstruc = "Estructura de Activos";
constexpr const char* kEndeu = "Endeudamiento";
constexpr const char* kActiv = "Actividad";

// Rows must stay in number order without gaps, because indicatorBox indexes by number. Boxes 1 to
// 13 are on page 0, 14 to 27 on page 1 and 28 to 42 on page 2. Boxes with the same label, such as
// 2 and 5, are still separate boxes with a code of their own. The accepted kind can differ under
// one label too: "Utilidad Neta" takes U in boxes 10 and 12 but C in box 18.
const IndicatorBox kBoxes[] = {
    {1, 0, kDetalle, "Ingresos Totales", 'I', kIngreso},
    {2, 0, kDetalle, "Ingresos Financieros", 'I', kIngreso},
    {3, 0, kDetalle, "Gastos Totales", 'G', kGasto},
    {4, 0, kDetalle, "Gastos Financieros", 'G', kGasto},
    {5, 0, kMargen, "Ingresos Financieros", 'I', kIngreso},
    {6, 0, kMargen, "Gastos Financieros", 'G', kGasto},
    {7, 0, kMargen, "Ingresos Financieros", 'I', kIngreso},
    {8, 0, kMargen, "Gastos Financieros", 'G', kGasto},
    {9, 0, kMargen, "Ingre. Financieros", 'I', kIngreso},
    {10, 0, kRenta, "Utilidad Neta", 'U', kUtilidad},
    {11, 0, kRenta, "Patrimonio", 'C', "La cuenta no pertenece al Patrimonio"},
    {12, 0, kRenta, "Utilidad Neta", 'U', kUtilidad},
    {13, 0, kRenta, "Activos Totales", 'A', kActivo},
    {14, 1, kResult, "Gastos Financieros", 'G', kGasto},
    {15, 1, kResult, "Ingresos Totales", 'I', kIngreso},
    {16, 1, kResult, "Utilidad Financiera", 'C', kCapital},
    {17, 1, kResult, "Ingresos Totales", 'I', kIngreso},
    {18, 1, kResult, "Utilidad Neta", 'C', kCapital},
    {19, 1, kResult, "Ingresos Financieros", 'I', kIngreso},
    {20, 1, kEfic, "Gastos Administrativos", 'G', kGasto},
    {21, 1, kEfic, "Ingresos Totales", 'I', kIngreso},
    {22, 1, kEfic, "Gastos Financieros", 'G', kGasto},
    {23, 1, kEfic, "Ingresos Totales", 'I', kIngreso},
    {24, 1, kEfic, "Gastos Administrativos", 'G', kGasto},
    {25, 1, kEfic, "Activos Totales", 'A', kActivo},
    {26, 1, kEstruc, "Activo Productivo", 'A', kActivo},
    {27, 1, kEstruc, "Activo Total", 'A', kActivo},
    {28, 2, kEndeu, "Pasivo Total", 'P', kPasivo},
    {29, 2, kEndeu, "Activo Total", 'A', kActivo},
    {30, 2, kEndeu, "Pasivo Total", 'P', kPasivo},
    {31, 2, kEndeu, "Patrimonio Total (Veces)", 'C', "La cuenta no pertenece a un Patrimonio"},
    {32, 2, kEndeu, "Pasivo Total ", 'P', kPasivo},
    {33, 2, kEndeu, "Capital Social (Veces)", 'C', "La cuenta no pertenece al Capital"},
    {34, 2, kActiv, "Ingresos Totales", 'I', kIngreso},
    {35, 2, kActiv, "Activos Totales", 'A', kActivo},
    {36, 2, kActiv, "Ingresos Financieros", 'I', kIngreso},
    {37, 2, kActiv, "Activo Productivo", 'A', kActivo},
    {38, 2, kActiv, "Ingresos Financieros", 'I', kIngreso},
    {39, 2, kActiv, "Gastos Financieros", 'G', kGasto},
    {40, 2, kActiv, "Activo Productivo", 'A', kActivo},
    {41, 2, kActiv, "Ingresos Fin. por Creditos ", 'I', kIngreso},
    {42, 2, kActiv, "Cartera de Creditos", 'A', kActivo},
};

using K = Formula::Kind;
constexpr Formula kSingle{K::Single, false};
constexpr Formula kDiff{K::Difference, false};
// For figures 50 and 200 this gives 25.00, while kTimes gives 0.25.
constexpr Formula kPct{K::Quotient, true};
constexpr Formula kTimes{K::Quotient, false};
// Takes three terms: 900, 400 and 1000 give (900 - 400) / 1000 * 100 = 50.00.
constexpr Formula kMargin{K::MarginQuotient, true};

const IndicatorLine kLines[] = {
    {1, 0, {1, 0, 0}, kSingle, "DETALLE DE INGRESOS Y GASTOS", 1, {"Ingresos Totales", nullptr}, {1, 0}, false},
    {2, 0, {2, 0, 0}, kSingle, nullptr, 0, {"Ingresos Financieros", nullptr}, {2, 0}, false},
    {3, 0, {3, 0, 0}, kSingle, nullptr, 0, {"Gastos Totales", nullptr}, {3, 0}, false},
    {4, 0, {4, 0, 0}, kSingle, nullptr, 0, {"Gastos Financieros", nullptr}, {4, 0}, false},
    {5, 0, {5, 6, 0}, kDiff, "MARGEN FINANCIEROS", 2, {"Ingresos Financieros", "Gastos Financieros"}, {5, 6}, false},
    {6, 0, {7, 8, 9}, kMargin, nullptr, 0, {"Ingresos Financieros", nullptr}, {9, 0}, true},
    {7, 0, {10, 11, 0}, kPct, "RENTABILIDAD", 3, {"Utilidad Neta", "Patrimonio"}, {10, 11}, false},
    {8, 0, {12, 13, 0}, kPct, nullptr, 0, {"Utilidad Neta", "Activos Totales"}, {12, 13}, false},
    {9, 1, {14, 15, 0}, kPct, "RESULTADOS", 4, {"Gastos Financieros", "Ingresos Totales"}, {14, 15}, false},
    {10, 1, {16, 17, 0}, kPct, nullptr, 0, {"Utilidad Financiera", "Ingresos Totales"}, {16, 17}, false},
    {11, 1, {18, 19, 0}, kPct, nullptr, 0, {"Utilidad Neta", "Ingresos Financieros"}, {18, 19}, false},
    {12, 1, {20, 21, 0}, kPct, "EFICIENCIA", 5, {"Gastos Administrativos", "Ingresos Totales"}, {20, 21}, false},
    {13, 1, {22, 23, 0}, kPct, nullptr, 0, {"Gastos Financieros", "Ingresos Totales"}, {22, 23}, false},
    {14, 1, {24, 25, 0}, kPct, nullptr, 0, {"Gastos Administrativos", "Activos Totales"}, {24, 25}, false},
    {15, 1, {26, 27, 0}, kPct, "ESTRUCTURA DE ACTIVO", 6, {"Activo Productivo", "Activo Total"}, {26, 27}, false},
    {16, 2, {28, 29, 0}, kPct, "ENDEUDAMIENTO", 7, {"Pasivo Total", "Activo Total"}, {28, 29}, false},
    {17, 2, {30, 31, 0}, kTimes, nullptr, 0, {"Pasivo Total", "Patrimonio Total (Veces)"}, {30, 31}, false},
    {18, 2, {32, 33, 0}, kTimes, nullptr, 0, {"Pasivo Total", "Capital Social (Veces)"}, {32, 33}, false},
    {19, 2, {34, 35, 0}, kPct, "ACTIVIDAD", 8, {"Ingresos Totales", "Activos Totales"}, {34, 35}, false},
    {20, 2, {36, 37, 0}, kPct, nullptr, 0, {"Ingresos Financieros", "Activo Productivo"}, {36, 37}, false},
    {21, 2, {38, 39, 40}, kMargin, nullptr, 0, {"Activo Productivo", nullptr}, {40, 0}, true},
    {22, 2, {41, 42, 0}, kPct, nullptr, 0, {"Ingresos Fin. por Créditos", "Cartera de Créditos"}, {41, 42}, false},
};

}  // namespace

// Indexed by the page number used in both tables.
const std::array<const char*, 3> kIndicatorPageCaptions = {"Indicadores Financieras # 1", "Indicadores Financieras # 2",
                                                           "Indicadores Financieras # 3"};

QString IndicatorBox::searchName() const {
    return number == 39 ? QStringLiteral("Command1") : QStringLiteral("cmdbuscar%1").arg(number);
}

QString IndicatorLine::refusedTerms() const {
    return number == 7 ? QStringLiteral("La Cuenta no existen, Favor Verificar")
                       : QStringLiteral("La Cuentas no existen, Favor Verificar");
}

// The span points at static data, so it stays valid for the whole run and the caller owns nothing.
std::span<const IndicatorBox> indicatorBoxes() { return kBoxes; }
std::span<const IndicatorLine> indicatorLines() { return kLines; }
// The number must be from 1 to 42, as it is turned into an index without a check.
const IndicatorBox& indicatorBox(int number) { return kBoxes[number - 1]; }

const IndicatorLine& lineOfBox(int number) {
    for (const IndicatorLine& l : kLines)
        for (int b : l.boxes)
            if (b == number) return l;
    return kLines[0];
}

}  // namespace finanalysis
