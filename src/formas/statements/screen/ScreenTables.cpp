/*
 * Supplies the statement screen's choices: fixed tables of controls, and lists whose texts depend
 * on the client or on the installation's wording. The tables are built on first use and handed out
 * by const reference, so building the panel and reading it back work from the same rows. The
 * format list, the alphabet and the order captions are built afresh at each call. The SQL texts
 * are only carried here as strings; none is run. Rows are positional aggregates, so a value left
 * out in the middle shifts the ones after it into the wrong field.
 */
#include "ScreenTables.h"

#include "formas/members/parameters/StatementFormats.h"
#include "services/GlobalState.h"

namespace statements {

// A null text is a marker, not a missing caption: the word is read from the globals at each call,
// so it follows the current setting although the table itself is static. Check6 is the row that
// uses it.
QString SimpleFilter::caption(const Installation&) const {
    return text ? QString::fromUtf8(text) : globals().vpbc_ctrabajo;
}

// The row number is the check box's number and has gaps (8 to 10, 17, 20 and 21 are in
// dateFilters), so look a row up by its check value, not by its position. Check2 has a chooser but
// no SQL, so code that fills the lists must test sql for null. Each query selects the description
// first and the code second.
const std::vector<SimpleFilter>& simpleFilters() {
    static const std::vector<SimpleFilter> t = {
        {1, "Check1", "Id. ", true},
        {2, "Check2", "Nombre ", true, true, "Cmdo2", "List2"},
        {3, "Check3", "Teléfono del Trabajo"},
        {4, "Check4", "Número de Cédula"},
        {5, "Check5", "Institución", false, true, "Cmdo5", "List5",
         "SELECT DISTINCT cnombinsti, cinstasoc FROM asinttrab ORDER BY cinstasoc"},
        {6, "Check6", nullptr, false, true, "Cmdo6", "List6",
         "SELECT DISTINCT cnombdivis, cidivision FROM asdivision ORDER BY cidivision"},
        {7, "Check7", "Centro Servicio", false, true, "Cmdo7", "List7",
         "SELECT DISTINCT cnombdepto, cinstdepto FROM asdepartam ORDER BY cnombdepto"},
        {11, "Check11", "Condición Laboral", false, true, "Cmdo11", "List11",
         "SELECT DISTINCT cnombcondl, ccondlabor FROM ascondlabo ORDER BY ccondlabor"},
        {12, "Check12", "Tipo de Deducción", false, true, "Cmdo12", "List12",
         "SELECT DISTINCT cnombtipop, ctipoplani FROM astipoplan ORDER BY ctipoplani"},
        {13, "Check13", "Estatus", false, true, "Cmdo13", "List13",
         "SELECT DISTINCT cnombconda, ccondasoci FROM ascondasoc ORDER BY ccondasoci"},
        {14, "Check14", "Profesión", false, true, "Cmdo14", "List14",
         "SELECT DISTINCT cnombprofe, cprofesaso FROM asprofesia ORDER BY cprofesaso"},
        {15, "Check15", "Forma de Pago", false, true, "Cmdo15", "List15",
         "SELECT DISTINCT cnombforma, cformapago FROM asformpago ORDER BY cformapago"},
        {16, "Check16", "Condición Afiliado", false, true, "Cmdo16", "List16",
         "SELECT DISTINCT cnombconde, ccondelega FROM ascondeleg ORDER BY ccondelega"},
        {22, "Check22", "Grupo de Interés", false, true, "cmdo22", "List22",
         "SELECT DISTINCT cnombgrupo, ccodgrupos FROM asgrupinte ORDER BY ccodgrupos"},
        {kSubdepartment, "chksubd", "Sub Departamento", false, true, "cmdsubd", "listsubd",
         "SELECT cnombsubde, ccodsubdep FROM assubdepar ORDER BY cnombsubde"},
    };
    return t;
}

// The fourth value numbers the text boxes and is not always the check number: filter 17 uses
// txtFecA11 and txtFecB11, filter 20 the pair 14, and filter 21 the pair 15. Building the box
// names from the check number would work only for 8, 9 and 10.
const std::vector<DateFilter>& dateFilters() {
    static const std::vector<DateFilter> t = {
        {8, "Ingreso a la Inst.", "Cmdo8", 8, false},           {9, "Ingreso a la Entidad", "Cmdo9", 9, false},
        {10, "Fecha Salida a la Entidad", "Cmdo10", 10, false}, {17, "Fecha Nacimiento", "Cmdo17", 11, true},
        {20, "Fecha Renuncia", "cmdo20", 14, true},             {21, "Fecha Liquidación", "cmdo21", 15, false},
    };
    return t;
}

// Rows that stop after the caption, or give nullopt, have no format option tied to them. The last
// two values are the initial tick and whether the box starts enabled; left out, the box starts
// unticked and enabled. Check34, for instance, starts unticked and disabled, while Check28 starts
// ticked.
const std::vector<ContentOption>& contentOptions() {
    using F = FormatOption;
    static const std::vector<ContentOption> t = {
        {"Check28", "Saldo Productos <> 0", std::nullopt, true},
        {"Check29", "Saldo Créditos > 0", std::nullopt, true},
        {"Check31", "Mostrar Fianzas (Fiduciarias)", F::Fianzas},
        {"Check32", "Mostrar Beneficiarios", F::Beneficiarios},
        {"chkfiadores", "Fiadores por operación", F::FiadoresPorOperacion},
        {"Check34", "Mostrar Otras Garantías.", F::OtrasGarantias, false, false},
        {"Check23", "Solicitud Crédito", F::SolicitudCredito},
        {"Check24", "Mostrar Cupones", F::MostrarCupones},
        {"chkDisponibles", "Resumen de disponibilidad", F::ResumenDisponibilidad},
        {"chkDispoconge", "Disponible congelado", F::DisponibleCongelado, false, false},
        {"chkDispobasico", "Solo datos básicos", F::SoloDatosBasicos, false, false},
        {"chkMov", "Movimientos desde", F::MovimientosDesde},
        {"chkcomentari", "Mostrar Comentarios de Transacciones"},
        {"Check33", "Imprimir Intereses", F::ImprimirIntereses},
        {"ChkAplCargos", "Aplicar cargos a Productos", F::AplicarCargos, false, false},
        {"chkBenef", "Mostrar Beneficios", F::MostrarBeneficios},
        {"ChKCueBanc", "Emite cuentas bancarias", F::CuentasBancarias},
        {"chkprodnocuot", "Emitir Productos Que No Acumulan Cuota"},
        {"chkcambiotasa", "Emitir mensajes cambio de tasa"},
        {"ChkPensiones", "Mostrar UVK Pensiones"},
        {"Chkdifmonedas", "Productos en diferentes Monedas", std::nullopt, false, false},
        {"Chkproyetransi", "Considera proyecciones en transito", F::ProyeccionesTransito},
        {"ChkFirma", "Imprimir Firma", F::ImprimirFirma},
        {"chklmonedacal", "Informe moneda local", std::nullopt, true},
        {"Check35", "Mostrar del Histórico"},
    };
    return t;
}

// The exclusions come in mutual pairs, Check25 with Check26 and Check27 with Check30. Each row
// names only its own opposite, so a change to one row of a pair needs the matching change in the
// other.
const std::vector<ListOption>& listOptions() {
    static const std::vector<ListOption> t = {
        {"Check25", "Productos", "cmbproducto", "Check26",
         "SELECT cdesdeducc AS detalle, ccoddeducc FROM decdeducci WHERE cmuesdeduc = 'S' ORDER BY ccoddeducc"},
        {"Check26", "Grupo Productos", "cmbgrupo", "Check25",
         "SELECT cdescripci AS detalle, ccodigrupo FROM degrupdedu ORDER BY ccodigrupo"},
        {"Check27", "Línea Crédito", "cmblineas", "Check30",
         "SELECT cdetalleli AS detalle, ccodigolin FROM crcodlinea ORDER BY ccodigolin"},
        {"Check30", "Grupo Línea", "cmbgrupo2", "Check27",
         "SELECT cdetaclasi AS detalle, ccodiclasi FROM crclasilin ORDER BY ccodiclasi"},
    };
    return t;
}

const std::vector<std::pair<const char*, const char*>>& cdpStatuses() {
    static const std::vector<std::pair<const char*, const char*>> t = {
        {"No Impreso", "N"}, {"Impreso", "I"},   {"Aplicado", "P"},   {"Cancelado", "C"},
        {"Anulado", "A"},    {"Reversado", "R"}, {"Descontado", "D"}, {"Todos", "T"}};
    return t;
}

const std::vector<std::pair<const char*, int>>& requestStatuses() {
    static const std::vector<std::pair<const char*, int>> t = {{"En Estudio", 1}, {"Rechazado", 3}, {"Pospuesto", 4}, {"Anulado", 5}};
    return t;
}

// Builds the list in three steps: copy formats 1 to 44, rename number 23, then append number 45
// for the clients that have one. The number identifies the format and the text is only its label,
// so the same number can carry different names at different clients.
std::vector<StatementFormatItem> screenFormats(const Installation& in) {
    std::vector<StatementFormatItem> out;
    for (const StatementFormat& f : statementFormats(in))
        if (f.number >= 1 && f.number <= 44) out.push_back({f.text, f.number});
    QString item23 = QStringLiteral("Resumido 6");
    if (in.isClient({"0186"})) item23 = QStringLiteral("ORTAMUVELA");
    else if (in.isClient({"0225"})) item23 = QStringLiteral("QUIVELTA");
    else if (in.isClient({"0281"})) item23 = QStringLiteral("Formato Especial");
    // The text of item 23 is replaced for every client, so whatever statementFormats gave it is
    // not shown; clients other than the three above see "Resumido 6".
    for (StatementFormatItem& f : out)
        if (f.number == 23) f.text = item23;
    static const std::pair<const char*, const char*> item45[] = {
        {"0186", "Ortamuvela Especial"},  {"0287", "Declaración de bienes"}, {"0164", "Formato Especial"},
        {"0240", "Reporte de Movimientos"}, {"0274", "Media Página Brunelt"}, {"0294", "Detallado 3 Especial"},
        {"0257", "Pindrax Especial"}};
    // The first matching client adds the single item 45 and ends the search; without a match the
    // list gets no 45. Client 0186 gets both special texts, "ORTAMUVELA" at 23 and "Ortamuvela
    // Especial" at 45.
    for (const auto& [client, text] : item45)
        if (in.isClient({client})) {
            out.push_back({QString::fromUtf8(text), 45});
            break;
        }
    return out;
}

// Ñ lies outside the contiguous codes A to Z, so the loop is split around it: 14 letters, then Ñ,
// then 12, which gives 27.
QStringList alphabet() {
    QStringList out;
    for (char c = 'A'; c <= 'N'; ++c) out << QString(QLatin1Char(c));
    out << QString::fromUtf8("Ñ");
    for (char c = 'O'; c <= 'Z'; ++c) out << QString(QLatin1Char(c));
    return out;
}

// The member word is added with its own leading space, so an empty word leaves " ID." with no
// trailing blank. Any list value other than 1 gives the shorter second list.
QStringList orderCaptions(int list, const QString& memberWord) {
    const QString w = memberWord.isEmpty() ? QString() : QLatin1Char(' ') + memberWord;
    const QStringList first = {
        QStringLiteral(" ID.") + w,
        QStringLiteral(" NUMERO DE CEDULA"),
        QStringLiteral(" NOMBRE DEL") + w,
        QStringLiteral(" INSTITUCION"),
        QStringLiteral(" DIVISION"),
        QStringLiteral(" DEPARTAMENTO"),
        QStringLiteral(" SUB DEPARTAMENTO"),
        QStringLiteral(" INGRESO A LA INSTITUCION"),
        QStringLiteral(" INGRESO A LA ENTIDAD"),
        QStringLiteral(" SALIDA DE LA ENTIDAD"),
        QStringLiteral(" CONDICION LABORAL"),
        QStringLiteral(" TIPO DE DEDUCCION"),
        QStringLiteral(" STATUS DEL") + w,
        QStringLiteral(" PROFESION DEL") + w,
        QString::fromUtf8(" INSTITUCIÓN + CENTRO DE TRABAJO + CENTRO DE SERVICIO "),
        QStringLiteral(" INSTITUCION + CENTRO DE TRABAJO + CENTRO DE SERVICIO + PUESTO + PROFESION "),
    };
    if (list == 1) return first;
    // The second list takes positions 0 to 5 and 7 to 13 of the first, 6 + 7 = 13 items, dropping
    // the sub department and the two combined orders. From position 6 on, the same caption
    // therefore sits one place earlier: the status is at 12 in list 1 and at 11 in list 2. Code
    // that maps a chosen position to an order must know which list it came from, and inserting a
    // caption above means adjusting these two slices.
    QStringList second = first.mid(0, 6);
    second += first.mid(7, 7);
    return second;
}

}  // namespace statements
