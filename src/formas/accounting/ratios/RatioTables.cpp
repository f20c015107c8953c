#include "RatioTables.h"

namespace finanalysis {

namespace {

constexpr Side D = Side::Debit;
constexpr Side C = Side::Credit;

constexpr const char* kPasivo = "La cuenta no pertenece a un Pasivo";
constexpr const char* kCapital = "La cuenta no pertenece a un Capital";
constexpr const char* kActivo = "La cuenta no pertenece a un Activo";
constexpr const char* kUtilidad = "La cuenta no pertenece a una Utilidad";
constexpr const char* kIngreso = "La cuenta no pertenece a un Ingreso";

// By term number.
const RatioTerm kTerms[] = {
    {1, 23, 4, "txtcorriente", "Activo Corriente:", "AGK", D, "cmdbusque1", "La cuenta no pertenece a un activo"},
    {2, 24, 4, "txtcorriente2", "Pasivo Corriente:", "CIP", C, "cmdbusque2", "La cuenta no pertenece a un pasivo"},
    {3, 25, 4, "txtacida", "Activo Corriente:", "AGK", D, "cmdbusque3", "La cuenta no es un activo"},
    {4, 26, 4, "txtacida2", "Inventarios:", "A", D, "cmdbusque4", "La cuenta no es una cuenta de inventario"},
    {5, 27, 4, "txtacida3", "Pasivo Corriente:", "CIP", C, "cmdbusque5", "La cuenta no es un pasivo"},
    {6, 17, 3, "txtpatri", "Utilidad Neta:", "CU", C, "cmdbusque1", kUtilidad},
    {7, 18, 3, "txtpatri2", "Patrimonio:", "C", C, "cmdbusque2", "La cuenta no pertenece a un Patrimonio"},
    {8, 19, 3, "txtactivo", "Utilidad Neta:", "CU", C, "cmdbusque3", kUtilidad},
    {9, 20, 3, "txtactivo2", "Activo Total Bruto:", "AGK", D, "cmdbusque4", kActivo},
    {10, 21, 3, "txtinversion", "Utilidad Neta:", "CU", C, "cmdbusque5", kUtilidad},
    {11, 22, 3, "txtinversion2", "Activo Total :", "AGK", D, "cmdbusque6", kActivo},
    {12, 11, 2, "txtbruto", "Utilidad Bruta:", "CU", C, "cmdbusque1", kUtilidad},
    {13, 12, 2, "txtbruto2", "Ventas Netas:", "I", C, "cmdbusque2", kIngreso},
    {14, 13, 2, "txtoperac", "Utilidad Operacional:", "CU", C, "cmdbusque3", kUtilidad},
    {15, 14, 2, "txtoperac2", "Ventas Netas:", "I", C, "cmdbusque4", kIngreso},
    {16, 15, 2, "txtmargen", "Utilidad Neta:", "CU", C, "cmdbusque5", kUtilidad},
    {17, 16, 2, "txtmargen2", "Ventas Netas:", "I", C, "cmdbusque6", kIngreso},
    {18, 7, 1, "txtendeud", "Total Pasivos:", "CIP", C, "cmdbusque1", kPasivo},
    {19, 8, 1, "txtendeud2", "Total Activo:", "AGK", D, "cmdbusque2", kActivo},
    {20, 9, 1, "txtcorto", "Pasivo Corriente:", "CIP", C, "cmdbusque3", kPasivo},
    {21, 10, 1, "txtcorto2", "Pasivo Total:", "CIP", C, "cmdbusque4", kPasivo},
    {22, 1, 0, "txtapalan", "Total Pasivo Corriente:", "CIP", C, "cmdbusque1", kPasivo},
    {23, 2, 0, "txtapalan2", "Patrimonio:", "C", C, "cmdbusque2", kCapital},
    {24, 3, 0, "txtfinan", "Cualidades Financieras:", "CIP", C, "cmdbusque3", kPasivo, "Pasivos Totales con "},
    {25, 4, 0, "txtfinan2", "Patrimonio:", "C", C, "cmdbusque4", kCapital},
    {26, 5, 0, "txtapatotal", "Pasivo Total:", "CIP", C, "cmdbusque5", kPasivo},
    {27, 6, 0, "txtapatotal2", "Patrimonio:", "C", C, "cmdbusque6", kCapital},
};

constexpr Formula kTimes{Formula::Kind::Quotient, false};
constexpr Formula kAcid{Formula::Kind::MarginQuotient, false};
constexpr Formula kPercent{Formula::Kind::Quotient, true};

const Ratio kRatios[] = {
    {1, 4, "chkrazon", "Razón Corriente", "Razón Corriente", nullptr, {1, 2, 0}, kTimes, "txttotal",
     "Razón Corriente: ", "Capacidad de la empresa para pagar sus deudas. "},
    {2, 4, "chkacida", "Prueba Acida", "Prueba Acida", nullptr, {3, 4, 5}, kAcid, "txttotal2", "Prueba ácida: ",
     "Capacidad de la empresa para pagar sus deudas, excluyendo del activo el rubro de inventarios."},
    {3, 3, "chkpatrimonio", "Rend. Patrimonio", "Rendimiento del Patrimonio", nullptr, {6, 7, 0}, kPercent, "txttotal",
     "Cálculo Rendimiento del Patrimonio: ",
     "Estima el rendimiento obtenido de la inversión de los propietarios en la empresa."},
    {4, 3, "chkactivo", "Rend. Activo", "Rendimiento de Activo Total", nullptr, {8, 9, 0}, kPercent, "txttotal2",
     "Cálculo Rendimiento de los Activos: ",
     "Determina la eficacia de la gerencia para obtener utilidades con sus activos disponibles, excluyendo de los "
     "activos las cuentas complementarias como amortizaciones, provisiones, depreciación, etc."},
    {5, 3, "chkinversion", "Rend. Inversion", "Rendimiento de la Inversión", nullptr, {10, 11, 0}, kPercent, "txttotal3",
     "Rendimiento de la Inversión: ",
     "Determina la eficacia de la gerencia para obtener utilidades con sus activos disponibles."},
    {6, 2, "chkbruto", "Margen Bruto", "Margen Bruto de Utilidad", nullptr, {12, 13, 0}, kPercent, "txttotal",
     "Margen bruto de la Utilidad: ",
     "Indica la utilidad que se obtiene de cada unidad de venta, después de deducir únicamente los gastos variables."},
    {7, 2, "chkoperacion", "Margen Operacional", "Margen Operacional de Utilidad", nullptr, {14, 15, 0}, kPercent,
     "txttotal2", "Margen Operacional de Utilidad: ",
     "Representa las utilidades netas que gana la empresa en el valor de cada venta, después de deducir los cargos "
     "financieros o gubernamentales."},
    {8, 2, "chknota", "Margen Neto", "Margen Neto", nullptr, {16, 17, 0}, kPercent, "txttotal3", "Cálculo Margen Neto: ",
     "Indica el porcentaje de utilidad sobre cada unidad de venta, después de deducir todos los gastos. "},
    {9, 1, "chkendeuda", "Nivel Endeudamiento", "Nivel de Endeudamiento", nullptr, {18, 19, 0}, kPercent, "txttotal",
     "Nivel de Endeudamiento: ",
     "Indica el nivel de endeudamiento total de la empresa con respecto a sus activos, es el porcentaje en que los "
     "activos han sido financiados mediante pasivos o acreedores."},
    {10, 1, "chkconcentra", "Concent. Endeudamiento", "Concentración del Endeudamiento", "en el Corto Plazo", {20, 21, 0},
     kPercent, "txttotal2", "Nivel de Concentración del Endeudamiento en el Corto Plazo: ",
     "Indica la deuda de la empresa a corto plazo. "},
    {11, 0, "chkcorto", "Corto plazo", "Apalancamiento Corto Plazo:", nullptr, {22, 23, 0}, kPercent, "txttotal",
     "Apalancamiento en el Corto Plazo: ",
     "Indica la participación que tienen los pasivos corrientes dentro del patrimonio."},
    {12, 0, "chkfinan", "Financiero", "Apalancamiento Financiero Total", nullptr, {24, 25, 0}, kPercent, "txttotal2",
     "Apalancamiento Financiero Total: ",
     "Indica la concentración que tienen los pasivos totales con entidades financieras sobre el patrimonio."},
    {13, 0, "chktotal", "Total", "Apalancamiento Total", nullptr, {26, 27, 0}, kPercent, "txttotal3",
     "Apalancamiento Total: ",
     "Que participación tiene el pasivo externo con respecto al patrimonio de la empresa."},
};

QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

const std::array<const char*, kRatioPages> kRatioPageCaptions = {"Apalancamientos", "Endeudamiento", "Margen",
                                                                 "Rendimiento", "Liquidez"};

QString RatioTerm::columnName() const { return QStringLiteral("crazones%1").arg(column, 2, 10, QLatin1Char('0')); }

bool RatioTerm::accepts(QChar kind) const { return kind != u' ' && QString::fromLatin1(kinds).contains(kind); }

QString RatioTerm::missingMessage() const {
    return QStringLiteral("La cuenta ") + u8(label).chopped(1) + QStringLiteral(" no existe, favor verificar");
}

QString RatioTerm::invalidMessage() const {
    return QStringLiteral("La cuenta ") + u8(label).chopped(1) + QStringLiteral(" no es valida, favor verificar");
}

QString Ratio::heldName() const {
    return number == 1 ? QStringLiteral("vpbctotal") : QStringLiteral("vpbctotal%1").arg(number);
}

QString Ratio::unit() const { return formula.percent ? QStringLiteral(" %") : QStringLiteral(" Veces"); }

QString Ratio::operador() const {
    return formula.kind == Formula::Kind::MarginQuotient ? QStringLiteral("Menos          Dividido entre")
                                                         : QStringLiteral("Dividido entre       ");
}

std::span<const RatioTerm> ratioTerms() { return kTerms; }
std::span<const Ratio> ratios() { return kRatios; }
const RatioTerm& term(int number) { return kTerms[number - 1]; }
QString heldBalanceName(int term) { return QStringLiteral("vpbcresultado%1").arg(term); }

QStringList ratioColumns(const Ratio& r) {
    QStringList out;
    for (int i = 0; i < r.termCount(); ++i) out << term(r.terms[size_t(i)]).columnName();
    return out;
}

}  // namespace finanalysis
