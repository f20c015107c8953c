/*
 * Decides which parameter columns and form controls apply to an installation, and checks the
 * entered values before a save. Switches::of() asks the Installation about client codes, columns
 * and procedures; readColumns() turns the answer into the columns to read, and isShown() into the
 * controls that appear. controls() is one constant table tying a control to its column, caption
 * and show condition, and the two lookups and counterCaption() search it. firstRefusal() stands
 * apart and works on its input alone.
 */
#include "ProductParameterRules.h"

#include "schema/savings/MemberProductRecords.h"

namespace savings::parameters {

namespace {

const QString kTable = QStringLiteral("deparamgen");

}  // namespace

// A switch depends on what the database has, on the client code, or on both. Where readColumns()
// adds a column under a switch, that switch has tested for the column here, so the read does not
// name a column found to be absent. Keep that pairing when adding a switch.
Switches Switches::of(const Installation& in) {
    Switches s;
    // Column and procedure are both needed: with the column alone the switch stays off, the list
    // is hidden and the column is not read.
    s.ctipasiisr = in.hasColumn(kTable, QStringLiteral("ctipasiisr")) && in.hasProcedure(QString::fromLatin1(kEntryTypesProcedure));
    s.cexcplaisr = in.hasColumn(kTable, QStringLiteral("cexcplaisr"));
    // The client test comes first, so for other clients the && stops there and no column is looked
    // up.
    s.newlogpla = in.isClient({"0444"}) && in.hasColumn(kTable, QStringLiteral("cnewlogpla"));
    // One switch covers two columns because readColumns() adds them together and their two
    // controls share the condition NotVenciAp.
    s.notvenciap = in.isClient({"0090"}) && in.hasColumns(kTable, {QStringLiteral("ndiasvenap"), QStringLiteral("cproddesap")});
    // Same client code as notvenciap but another column, so the two can differ: without cprodesdol
    // the dollar list is hidden while the other destination list can still appear.
    s.liquidolaresprod = in.isClient({"0090"}) && in.hasColumn(kTable, QStringLiteral("cprodesdol"));
    // Four things must hold: the client, the parameter column, the procedure and a ccodeductm
    // column in deranahorr too. If one is missing, both the product list and the cmdrangos button
    // are hidden.
    s.cahortiempo = in.isClient({"0287"}) && in.hasColumn(kTable, QStringLiteral("ccodeductm"))
                    && in.hasProcedure(QString::fromLatin1(kTimeSavingsProcedure))
                    && in.hasColumn(QStringLiteral("deranahorr"), QStringLiteral("ccodeductm"));
    s.comitinter = in.isClient({"0011"}) && in.hasColumn(kTable, QStringLiteral("comitinter"));
    // The column alone decides here, for whichever client, as with cexcplaisr.
    s.custodyBalance = in.hasColumn(kTable, QStringLiteral("cmansalcus"));
    // From here down to rebuildSurplus the client code alone decides. No column is looked up and
    // readColumns() adds nothing for these switches, so within this code they affect only the
    // answer of isShown().
    s.otherPage = in.isClient({"0246"});
    s.employerContribution = in.isClient({"0210"});
    s.workerSavings = in.isClient({"0181"});
    s.incomeTaxProduct = in.isClient({"0267", "0035", "0094", "0265"});
    s.rebuildSurplus = in.isClient({"0126"});
    return s;
}

// An optional column needs matching entries in several places: a test in Switches::of(), a line
// here, a row in controls() and a case in isShown(). If they fall out of step, a control could be
// shown whose column was not read. With only cexcplaisr and notvenciap on, the fixed columns are
// followed by cexcplaisr, ndiasvenap and cproddesap.
QStringList readColumns(const Switches& s) {
    // The fixed columns come from the schema record, so a change to the record reaches this list
    // with no edit here.
    QStringList list = schema::columnNames(schema::memberproducts::parametersRecord());
    if (s.ctipasiisr) list << QStringLiteral("ctipasiisr");
    if (s.cexcplaisr) list << QStringLiteral("cexcplaisr");
    if (s.newlogpla) list << QStringLiteral("cnewlogpla");
    if (s.notvenciap) list << QStringLiteral("ndiasvenap") << QStringLiteral("cproddesap");
    if (s.liquidolaresprod) list << QStringLiteral("cprodesdol");
    if (s.custodyBalance) list << QStringLiteral("cmansalcus");
    if (s.cahortiempo) list << QStringLiteral("ccodeductm");
    if (s.comitinter) list << QStringLiteral("comitinter");
    return list;
}

// A row gives, in order, the control name, column, kind, caption, list source, show condition,
// frame and explanatory text; two rows add a ninth value. Headings, suffixes and the button have
// an empty column because they store nothing. A suffix row repeats the condition of the field it
// follows, so that both come and go together: nporcobrer and its "%" are both under WorkerSavings.
const std::vector<Control>& controls() {
    using K = Kind;
    using S = Shown;
    // Built once, on the first call, and not changed afterwards. Both lookups stop at the first
    // match, so a name or column entered twice would hide the later row. Captions hold UTF-8 text,
    // but names and columns are compared as Latin-1 and should stay plain ASCII.
    static const std::vector<Control> all = {
        // Page "Generales": the counters.
        {"txtnconsecu01", "nconsecu01", K::Counter, "Consecutivo #1:", "", S::Always, "fraConsecutivos", ""},
        {"txtnconsecu02", "nconsecu02", K::Counter, "Consecutivo #2:", "", S::Always, "fraConsecutivos", ""},
        {"txtnconsecu03", "nconsecu03", K::Counter, "Consecutivo #3:", "", S::Always, "fraConsecutivos", ""},
        {"txtnconsecu04", "nconsecu04", K::Counter, "Consecutivo #4:", "", S::Always, "fraConsecutivos", ""},
        {"txtnconsecu05", "nconsecu05", K::Counter, "Consecutivo #5:", "", S::Always, "fraConsecutivos", ""},
        {"txtnconsecu06", "nconsecu06", K::Counter, "Consecutivo #6:", "", S::Always, "fraConsecutivos", ""},
        {"txtnconsecu07", "nconsecu07", K::Counter, "Consecutivo #7:", "", S::Always, "fraConsecutivos", ""},
        {"txtnconsecu08", "nconsecu08", K::Counter, "Consecutivo #8:", "", S::Always, "fraConsecutivos", ""},
        {"txtnconsecu09", "nconsecu09", K::Counter, "Consecutivo #9:", "", S::Always, "fraConsecutivos", ""},
        {"txtnconsecu10", "nconsecu10", K::Counter, "Consecutivo #10:", "", S::Always, "fraConsecutivos", ""},
        // Movement and entry types.
        {"txtdfeccalint", "dfeccalint", K::Date, "Fecha Cálculo:", "", S::Always, "fraMovimientos", ""},
        {"txtccalmovdia", "ccalmovdia", K::Text, "Movimiento al Día:", "", S::Never, "fraMovimientos", ""},
        {"cmbccodmovegr", "ccodmovegr", K::List, "Tipo Mov. Egreso:", "Cur_Retiros", S::Always, "fraMovimientos",
         "Tipo de movimiento de egreso de los intereses al capitalizar en el proceso de cálculo de intereses"},
        {"cmbccodmoving", "ccodmoving", K::List, "Tipo Mov. Ingreso:", "Cur_Deposit", S::Always, "fraMovimientos",
         "Tipo de movimiento para ingresar la capitalización en el proceso de cálculo de intereses"},
        {"cmbccodinting", "ccodinting", K::List, "Tipo Ingreso Int.:", "Cur_Deposit", S::Always, "fraMovimientos",
         "Tipo de movimiento para ingresar el intereses en el proceso de cálculo de intereses"},
        {"lbttransferencias", "", K::Heading, "Tipos de Movs. de Transferencias entre Productos", "", S::Always,
         "fraMovimientos", ""},
        {"cmbccamprodep", "ccamprodep", K::List, "Ingresos:", "Cur_Deposit", S::Always, "fraMovimientos",
         "Cambio de Productos de Ingreso"},
        {"cmbccamproret", "ccamproret", K::List, "Egresos:", "Cur_Retiros", S::Always, "fraMovimientos",
         "Cambio de Productos de Egreso"},
        {"cmbccodmovliq", "ccodmovliq", K::List, "Liq. Global :", "Cur_Retiros", S::Always, "fraMovimientos",
         "Liquidaciones de Productos"},
        {"txtndiasanula", "ndiasanula", K::Counter,
         "Máximo de días transcurridos para permitir la anulación de una liquidación:", "", S::Always, "fraAnulacion", ""},
        {"cmbctipasiint", "ctipasiint", K::List, "T. Asiento Calc. Intereses:", "curtipasie", S::Always, "fraMovimientos", ""},
        {"cmbctipasiisr", "ctipasiisr", K::List, "T. Asiento Ret. ISR:", "curtipasisr", S::TipAsiIsr, "fraMovimientos",
         "Tipo de asiento que se utiliza en el proceso de retención de la tasa impositiva en ahorros extraordinarios."},
        {"chkcexcplaisr", "cexcplaisr", K::Check, "Excluir productos ahorros a plazo de retención del ISR", "",
         S::ExcPlaIsr, "fraMovimientos",
         "No se consideran los ahorros a plazo del proceso de retención. Pero si se consideran en el cálculo del ISR."},
        {"cmbctipasiliq", "ctipasiliq", K::List, "T. Asiento Liq. Productos:", "curtipasie", S::Always, "fraMovimientos", ""},
        // Statuses for which a product may be assigned.
        {"lbtestados", "", K::Heading, "Estado del Cliente/Asociado para las asignación de un producto:", "", S::Always,
         "fraEstados", ""},
        {"optcestadoact", "cestadoact", K::YesNo, "Activo[ ]:", "", S::Always, "fraEstados", ""},
        {"optcestadoliq", "cestadoliq", K::YesNo, "Liquidado[L]:", "", S::Always, "fraEstados", ""},
        {"optcestadoren", "cestadoren", K::YesNo, "Renuncia[R]:", "", S::Always, "fraEstados", ""},
        // Collection management of quota changes.
        {"cmbccodtipacc", "ccodtipacc", K::List, "Trámite para la gestión", "curcrtipaccge", S::Always, "fraGestion", ""},
        {"cmbccodigoges", "ccodigoges", K::List, "Gestión para cambio de Cuota/porcentaje", "curgestione", S::Always,
         "fraGestion", ""},
        // Surplus.
        {"cmbccodcapexc", "ccodcapexc", K::List, "Capitalización del Excedente", "Cur_Productos", S::Always, "fraExcedentes", ""},
        {"cmbccodexcede", "ccodexcede", K::List, "Excedentes", "Cur_Productos", S::Always, "fraExcedentes", ""},
        {"cmbccodmovpro", "ccodmovpro", K::List, "Tipo Mvto de Deposito Excedentes", "Cur_TipMoviPro", S::Always,
         "fraExcedentes", ""},
        {"cmbccodmovper", "ccodmovper", K::List, "Tipo Mvto de Excedentes Perdida", "Cur_TipMoviRes", S::Always,
         "fraExcedentes", ""},
        {"cmbcprodtexce", "cprodtexce", K::List, "Prod. de Disponible para Excedentes", "Cur_Productos", S::Always,
         "fraExcedentes",
         "Este es el producto transitorio para que funcionara como disponibles para las lineas basadas en excedentes de "
         "periodos anteriores."},
        {"txtnperiodoex", "nperiodoex", K::Number, "Período de Excedentes a Considerar", "", S::Always, "fraExcedentes", "",
         "9999"},
        {"txtnporceexce", "nporceexce", K::Number, "% Exced.", "", S::Always, "fraExcedentes", "", "999"},
        {"chkccalexcepe", "ccalexcepe", K::Check, "Cálculo de excedentes por periodo", "", S::PeriodKind2, "fraExcedentes",
         "Si este parámetro esta marcado podrá tener repercusiones en el cálculo de excedentes."},
        {"chkcdnoconliq", "cdnoconliq", K::Check, "No considerar en Excedentes liquidaciones de ", "", S::Always,
         "fraExcedentes",
         "Si este parámetro esta marcado no se consideraran para el cálculo de excedentes las liquidaciones  menores o "
         "iguales a la cantidad indicada"},
        {"spnndnoconliq", "ndnoconliq", K::Days, "", "", S::Always, "fraExcedentes", "Número de días a considerar"},
        {"lbtndnoconliq", "", K::Suffix, "día(s).", "", S::Always, "fraExcedentes", "Número de días a considerar"},
        {"chkccalcrenin", "ccalcrenin", K::Check, "Cálculo de Custodia en Excedentes", "", S::Always, "fraExcedentes",
         "Al marcar este parámetro, los asociados liquidados con aportes en custodia participarán en el cálculo de "
         "excedentes."},
        {"chkcreconstru", "creconstru", K::Check, "Reconstruir saldo de excedentes al cierre de producto.", "",
         S::RebuildSurplus, "fraExcedentes", "Indica si se reconstruye el saldo del producto excedentes despues de su cálculo"},
        // Other settings.
        {"chkccalintpro", "ccalintpro", K::Check,
         "Calcular intereses a productos con saldo igual a 0 de asociados liquidados.", "", S::Always, "fraOtros", ""},
        {"chkccalculaap", "ccalculaap", K::Check,
         "Calcular aporte patronal en base al ahorro obrero en aplicación de planillas", "", S::EmployerContribution,
         "fraOtros",
         "Marque si desea calcular el aporte patronal en base al ahorro obrero en la aplicación de planillas con el formato "
         "MUREND."},
        {"chkcvalmovtra", "cvalmovtra", K::Check, "Valida los Movimientos Transitorios(Documentos)", "", S::Always,
         "fraOtros", ""},
        {"cmbcprodtrans", "cprodtrans", K::List, "Producto para Movimientos Transitorios", "Cur_ProdTransi", S::Always,
         "fraOtros", ""},
        {"cmbcusumovtra", "cusumovtra", K::List, "Usuario encargado de Movimientos Transitorios", "curusuarios",
         S::TransitTicked, "fraOtros", ""},
        {"chkcactprpoli", "cactprpoli", K::Check, "Actualizar la cuota del producto con los datos de la póliza", "",
         S::Always, "fraOtros", ""},
        {"txtnporcobrer", "nporcobrer", K::Percent, "Porcentaje Ahorro Obrero: ", "", S::WorkerSavings, "fraOtros",
         "Porcentaje a utilizar para el calculo del aporte patronal en la planilla"},
        {"lbtnporcobrer", "", K::Suffix, "%", "", S::WorkerSavings, "fraOtros", ""},
        {"chkcvalidausu", "cvalidausu", K::Check, "Valida permisos de usuarios en productos", "", S::Always, "fraOtros", ""},
        {"cmbccodimprta", "ccodimprta", K::List, "Producto Impuesto Renta", "Cur_Productos", S::IncomeTaxProduct,
         "fraOtros", "Parametro para proceso creado a la logica de un solo cliente."},
        {"cmbcmovingrta", "cmovingrta", K::List, "Tipo Mvto de Deposito Impuesto Renta", "Cur_TipMoviPro", S::Always,
         "fraOtros", ""},
        // Individual liquidation of products.
        {"lbtliquidacion", "", K::Heading, "Parámetro para liquidación individual de productos", "", S::Always,
         "fraLiquidacion", ""},
        {"chkclicuetran", "clicuetran", K::Check, "Se efectua la liquidación de productos con cuenta transitoria", "",
         S::Always, "fraLiquidacion",
         "Se efectuará la liquidación de los productos con cuenta contable, solo aplica en los procesos de liquidación de "
         "productos individuales y liquidación a terceros, además se debe parametrizar la cuenta contable por cada producto "
         "en su respectivo mantenimiento"},
        {"chkcnewlogpla", "cnewlogpla", K::Check,
         "Activa lógica de periodicidad para el pago de intereses en Ahorros a Plazo", "", S::NewLogPla, "fraLiquidacion",
         "Al marcar este parámetro, se activa la lógica para definir la periodicidad de pago de intereses al formalizar un "
         "Ahorro a Plazo."},
        {"chkcmansalcus", "cmansalcus", K::Check, "Activa lógica para mantener el saldo del producto de custodia", "",
         S::CustodyBalance, "fraLiquidacion",
         "Al marcar este parámetro, se activa la lógica para mantener el saldo del producto de custodia"},
        {"cmbcproddesap", "cproddesap", K::List, "Producto destino para liquidación de ahorros a plazo:", "Cur_ProductosAP",
         S::NotVenciAp, "fraLiquidacion",
         "El producto parametrizado será el destino cuando se realice el proceso automático de liquidación de ahorros a "
         "plazo."},
        {"txtndiasvenap", "ndiasvenap", K::Counter, "Días para notificar vencimiento de ahorros a plazo:", "",
         S::NotVenciAp, "fraLiquidacion", ""},
        {"cmbcprodesdol", "cprodesdol", K::List, "Producto destino para liquidación de ahorros a plazo en dólares:",
         "Cur_ProductosDol", S::LiquiDolares, "fraLiquidacion",
         "El producto parametrizado será el destino cuando se realice el proceso automático de liquidación de ahorros a "
         "plazo."},
        {"cmbccodeductm", "ccodeductm", K::List, "Producto con % por tiempo", "Cur_AhorrosTiempos", S::AhorTiempo,
         "fraLiquidacion", ""},
        {"cmdrangos", "", K::Button, "...", "", S::AhorTiempo, "fraLiquidacion",
         "Click aquí para asignar los rangos de porcentajes en ahorros por tiempo"},
        {"chkcomitinter", "comitinter", K::Check, "Omitir intereses en Disponible Global", "", S::ComitInter,
         "fraLiquidacion",
         "Al marcar este parámetro, activa lógica para omitir los intereses en el cálculo del disponible global"},
        // Page "Otros parámetros".
        {"lbtsobreexcedentes", "", K::Heading, "Sobre excedentes", "", S::OtherPage, "fraOtrosParametros", ""},
        {"chkcusaporAPR", "cusaporAPR", K::Check, "Porcentaje de capitalización aportes", "", S::OtherPage,
         "fraOtrosParametros",
         "Indica si en el cálculo de excedentes se utilizará este porcentaje para el cálculo de la capitalización de "
         "aportes."},
        {"txtnporcenAPR", "nporcenAPR", K::Percent, "", "", S::OtherPage, "fraOtrosParametros",
         "Porcentaje a utilizar para el cálculo de excedentes"},
        {"lbtnporcenAPR", "", K::Suffix, "%", "", S::OtherPage, "fraOtrosParametros", ""},
        {"chkcusaporALP", "cusaporALP", K::Check, "Porcentaje de capitalización ALP", "", S::OtherPage,
         "fraOtrosParametros",
         "Indica si en el cálculo de excedentes se utilizará este porcentaje para el cálculo de la capitalización de "
         "aportes a largo plazo."},
        {"txtnporcenALP", "nporcenALP", K::Percent, "", "", S::OtherPage, "fraOtrosParametros",
         "Porcentaje a utilizar para el cálculo de excedentes"},
        {"lbtnporcenALP", "", K::Suffix, "%", "", S::OtherPage, "fraOtrosParametros", ""},
    };
    // The reference matters: the lookups below return addresses of rows in this table, and those
    // would dangle if a copy were returned here.
    return all;
}

// Ignores case, so "CHKCUSAPORAPR" finds chkcusaporAPR. An unknown name gives a null pointer,
// which the caller has to test.
const Control* controlOf(const QString& name) {
    for (const Control& c : controls())
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const Control* controlOfColumn(const QString& column) {
    // Rows without a column are passed over. Without that test an empty name would match the first
    // heading instead of giving a null pointer.
    for (const Control& c : controls())
        if (*c.column && column.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Keeps no state, so a change in either flag shows only when the caller asks again. The two flags
// are separate parameters because they are not part of what Switches::of() works out from the
// installation.
bool isShown(Shown condition, const Switches& s, bool periodKind2, bool transitTicked) {
    switch (condition) {
    case Shown::Always: return true;
    // Used by the ccalmovdia row: its control stays hidden, yet the row is still in the table and
    // controlOfColumn() finds it.
    case Shown::Never: return false;
    case Shown::TipAsiIsr: return s.ctipasiisr;
    case Shown::ExcPlaIsr: return s.cexcplaisr;
    case Shown::NewLogPla: return s.newlogpla;
    case Shown::NotVenciAp: return s.notvenciap;
    case Shown::LiquiDolares: return s.liquidolaresprod;
    // Governs the product list and the button for its percentage ranges, so the button does not
    // appear without the list.
    case Shown::AhorTiempo: return s.cahortiempo;
    case Shown::ComitInter: return s.comitinter;
    case Shown::CustodyBalance: return s.custodyBalance;
    // Shared by the heading, both ticks, both percentages and their "%" suffixes in
    // fraOtrosParametros, so the whole group appears or none of it does.
    case Shown::OtherPage: return s.otherPage;
    case Shown::EmployerContribution: return s.employerContribution;
    case Shown::WorkerSavings: return s.workerSavings;
    case Shown::IncomeTaxProduct: return s.incomeTaxProduct;
    case Shown::RebuildSurplus: return s.rebuildSurplus;
    case Shown::PeriodKind2: return periodKind2;
    // Governs the list of users for transitory movements. The product list beside it is shown in
    // any case, though firstRefusal() requires both once the box is ticked.
    case Shown::TransitTicked: return transitTicked;
    }
    // Reached only by a value with no case above. A condition added to Shown but not handled here
    // therefore leaves its controls hidden.
    return false;
}

// The four columns listed belong to rows of kind Check in controls(). The list does not depend on
// what is shown: ccalexcepe is in it even when PeriodKind2 hides its box.
const QStringList& tickedUnlessN() {
    static const QStringList c = {QStringLiteral("cvalidausu"), QStringLiteral("ccalcrenin"), QStringLiteral("ccalexcepe"),
                                  QStringLiteral("cdnoconliq")};
    return c;
}

// compare() returns 0 on a match, so the answer is false for ndiasnocal in any letter case and
// true for everything else. The name is not checked against controls(), so an unknown column also
// gives true.
bool isWritten(const QString& column) { return column.compare(QLatin1String("ndiasnocal"), Qt::CaseInsensitive) != 0; }

// Covers the ten numbered counters only; ndiasanula and ndiasvenap are of kind Counter as well but
// are not part of this list.
QStringList counterColumns() {
    QStringList c;
    // Pads the number to two digits: 7 gives nconsecu07 and 10 gives nconsecu10. Without the zero,
    // the first nine names would not match their rows in controls().
    for (int i = 1; i <= 10; ++i) c << QStringLiteral("nconsecu%1").arg(i, 2, 10, QLatin1Char('0'));
    return c;
}

// Gives the caption in a form that fits inside a sentence: nconsecu03 gives "Consecutivo #3". It
// works for other columns too, not just the counters.
QString counterCaption(const QString& column) {
    const Control* c = controlOfColumn(column);
    // A column with no row falls back to its own name, so the result is empty only if the name or
    // the caption is. The caption is decoded as UTF-8 because some rows hold accented letters.
    QString caption = c ? QString::fromUtf8(c->caption) : column;
    // Removes a single colon and nothing else; a space in front of it stays, as in "Liq. Global
    // :".
    if (caption.endsWith(u':')) caption.chop(1);
    return caption;
}

// Stops at the first failure, so a form with several faults reports them one save at a time, in
// the order below.
Refusal firstRefusal(const SaveInput& in) {
    // Spaces alone count as no choice. This refusal names no control for the focus, unlike the
    // other three, so the caller must cope with an empty name.
    if (in.transitTicked && in.transitProduct.trimmed().isEmpty())
        return {QStringLiteral("Debe escoger el Producto Transitorio"), QString()};
    // Tested after the product, so with both missing the user is told about the product first.
    if (in.transitTicked && in.transitUser.trimmed().isEmpty())
        return {QStringLiteral("Debe escoger el usuario de los movimientos transitorios"), QStringLiteral("cmbcusumovtra")};
    // Written as "not above zero" to catch zero and negative values together: 0 and -1 are
    // refused, 0.5 passes. With the box unticked the percentage is not examined at all.
    if (in.aprTicked && !(in.aprPercent > Decimal()))
        return {QStringLiteral("El porcentaje de capitalización aportes debe de er mayor cero."),
                QStringLiteral("txtnporcenAPR")};
    // The same rule for the second percentage, tested on its own. With both boxes ticked and both
    // percentages at 0, this message comes up only after the first one has been put right.
    if (in.alpTicked && !(in.alpPercent > Decimal()))
        return {QStringLiteral("El porcentaje de capitalización ALP debe de ser mayor a cero."),
                QStringLiteral("txtnporcenALP")};
    // An empty refusal means that the save may go ahead.
    return {};
}

}  // namespace savings::parameters
