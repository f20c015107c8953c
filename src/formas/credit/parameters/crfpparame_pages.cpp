// The five pages of the credit parameters screen, as field lists: each page is one
// FieldPanel bound to the columns of crparametr (the surplus block of page 4 has a panel
// of its own, bound to crdisexced). Every control carries the screen's own name; two
// pages may reuse a name (page 2 and page 5 both have an OpgEstadoAct), so the screen
// reaches its controls by column. Headings and the labels of ours are "lbt" + a word.
#include "crfpparame.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Describes the screen's controls as data and then builds them. Small helpers each fill one Field
// record for one kind of control, and a few wrappers add a trait to a finished record; the static
// list functions string these together page by page, and buildPages turns each list into a panel
// inside a scrolling tab. The five page panels join m_form, which works on the columns of
// crparametr, while the surplus panel stays outside it with columns of its own. Panels must exist
// before lookup lists or values can be put into them.
QString l1(const char* s) { return QString::fromLatin1(s); }
// Captions and tips hold accented letters, which the source keeps as UTF-8. Sent through l1
// instead, the two bytes of "ó" would show as two wrong characters. Control and column names are
// plain ASCII, so l1 is enough for them.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The braces fill Field by position: name, caption, kind, length, mask, column. Name, caption,
// mask and column are all strings, so swapping two of them still compiles and binds the box to the
// wrong column. The tip is set only when given, because building a QString from a null pointer
// here would hide the difference between no tip and an empty one.
Field chk(const char* name, const char* column, const char* caption, const char* tip = nullptr) {
    Field f{l1(name), u8(caption), FieldKind::Check, 0, {}, l1(column)};
    if (tip) f.tip = u8(tip);
    return f;
}
// Serves counters, days, rates and money alike: the kind is Amount in each case, and only the mask
// tells them apart. The length stays 0 because the mask gives the width.
Field num(const char* name, const char* column, const char* caption, const char* mask, const char* tip = nullptr) {
    Field f{l1(name), u8(caption), FieldKind::Amount, 0, l1(mask), l1(column)};
    if (tip) f.tip = u8(tip);
    return f;
}
Field dt(const char* name, const char* column, const char* caption, const char* tip = nullptr) {
    Field f{l1(name), u8(caption), FieldKind::Date, 0, {}, l1(column)};
    if (tip) f.tip = u8(tip);
    return f;
}
// The only text helper, and it takes neither mask nor tip. Long texts pass FieldKind::Memo as the
// last argument, as cmenrefaut does with 250 characters; a text that needs a mask gets it
// afterwards, as page3Fields does for crcantfirm.
Field txt(const char* name, const char* column, const char* caption, int length, FieldKind kind = FieldKind::Text) {
    return {l1(name), u8(caption), kind, length, {}, l1(column)};
}
// The record holds no rows: a combo stays without a list until crfpparame_lists.cpp feeds it by
// control name. Since the length comes before the tip, an entry with a tip has to write out the
// default 30 first.
Field cbo(const char* name, const char* column, const char* caption, int length = 30, const char* tip = nullptr) {
    Field f{l1(name), u8(caption), FieldKind::Combo, length, {}, l1(column)};
    if (tip) f.tip = u8(tip);
    return f;
}
// An account row: the box, its locked description box and its search button.
Field acc(const char* name, const char* column, const char* caption, const char* description, const char* search,
          const char* tip = nullptr) {
    // One record makes three controls, so three names are needed. The number in a button's name is
    // not its position: CmdBuscar7 belongs to the sixth account row of page 2. Look the button up
    // through its field, not by counting.
    Field f{l1(name), u8(caption), FieldKind::Account, 20, {}, l1(column)};
    f.extra = QStringLiteral("desc");
    f.descriptionName = l1(description);
    f.buttonName = l1(search);
    if (tip) f.tip = u8(tip);
    return f;
}
// Options and values pair up by position, so both lists must have the same length and order:
// "&Cuota" goes with "C" and "&Plazo" with "P". In each list of this file, otherwise is one of the
// values; keep it so when a value is renamed. By Qt's convention the & makes the next letter the
// keyboard shortcut.
Field opt(const char* name, const char* column, const char* caption, const QStringList& options,
          const QStringList& values, const char* otherwise, const char* tip = nullptr) {
    Field f{l1(name), u8(caption), FieldKind::Option, 0, {}, l1(column)};
    f.options = options;
    f.values = values;
    f.otherwise = l1(otherwise);
    if (tip) f.tip = u8(tip);
    return f;
}
// The letters shown are the letters stored, so the options list is repeated as the values list. N
// is the fallback, which means a switch built here leans to off when nothing else decides.
Field yesNo(const char* name, const char* column, const char* caption, const char* tip = nullptr) {
    return opt(name, column, caption, {QStringLiteral("S"), QStringLiteral("N")}, {QStringLiteral("S"), QStringLiteral("N")},
               "N", tip);
}
// Has no column, so it takes no part in reading or saving; it only titles the fields that follow
// it in the list.
Field heading(const char* name, const char* caption, const char* tip = nullptr) {
    Field f{l1(name), u8(caption), FieldKind::Caption};
    if (tip) f.tip = u8(tip);
    return f;
}
Field button(const char* name, const char* caption) { return {l1(name), u8(caption), FieldKind::Button}; }
// Takes the record by value and returns the changed copy, so wrappers can be nested, as in
// withLabel(captionApart(chk(...))). A name for the label matters most on page 5, where four
// switches share the caption "Activo :" and only lbtactivocierre, lbtactivoconcep, lbtactivodiario
// and lbtactivoiva tell their labels apart.
Field withLabel(Field f, const char* label) {
    f.labelName = l1(label);
    return f;
}
// Means the row of the field just before it in the list, so the two entries must stay neighbours.
// Txtndiasnodev uses it to stand after the check box whose caption ends in "mayor a", and has no
// caption of its own.
Field besides(Field f) {
    f.sameRow = true;
    return f;
}
// A check box whose caption is a label of its own, with its own tooltip.
Field captionApart(Field f, const char* labelTip) {
    // The record then carries two tips: tip, set by the inner helper for the box, and labelTip for
    // the label. The one use so far, cmorasaldo, gives them different texts.
    f.captionApart = true;
    f.labelTip = u8(labelTip);
    return f;
}
// A percentage followed by its sign.
Field percent(Field f) {
    // The sign is decoration beside the box and not part of the mask or the value. The month
    // percentages of the surplus block do it the other way, with the sign inside the mask.
    f.suffix = QStringLiteral("%");
    return f;
}

// Each 9 is one digit place, so kRate has room for 999.99 and no third decimal, kCount for
// 999,999, kDays for 999 and kAmount for 999,999,999.99. Changing one of these changes each field
// that uses it; fields with other needs write their mask in place, such as "9,999.9999" for
// ndevalmone.
const char* const kRate = "999.99";
const char* const kCount = "999,999";
const char* const kDays = "999";
const char* const kAmount = "999,999,999.99";

}  // namespace

// Bindings go by the column, the second argument, which often differs from the control's name:
// chkomiteva holds comigarsol, CboPrinciProd holds ccoddedpri and chkFuentRecur holds cutidesemb.
// The combos here are filled by loadLists, which finds them by control name, so renaming one means
// changing its feed too, while renaming a column does not touch the feeds.
std::vector<Field> crfpparame::page1Fields() {
    // The order carries meaning, because some captions run on from one field into the next.
    // Cmbccondlabor has no caption and belongs to the check box before it; "mayor a" is finished
    // by Txtndiasmoro with "días"; txtncuotae ends the sentence begun by chkcuotaen; nmtorangmi
    // and nmtorangma read "De" and "a"; and txtdfecini is the date for chkcfonlin. Insert new
    // fields around these pairs, not between them.
    return {
        heading("lbtsolicitudes", "Sobre registro y aprobación de Solicitudes"),
        num("TxtnConsecOpe", "nconsecope", "Consecutivo general número de operación", kCount),
        num("TxtnConsecSol", "nconsecsol", "Consecutivo general número de solicitud", kCount),
        chk("ChkcIncreSoli", "cincresoli", "Incrementar automáticamente"),
        num("TxtnConsesole", "nconsesole", "Consecutivo para solicitudes SMS", kCount),
        chk("ChkcCrediMoro", "ccredimoro", "Permitir generar solicitudes si el Asociado/Cliente tiene Créditos Morosos"),
        chk("chkcAprPrevia", "caprprevia", "Se requiere de aprobación previa al desembolso"),
        chk("chkcconsevain", "cconsevain", "Conserva cálculo de interés en aprobación de créditos.",
            "Los intereses por cobrar se calculan hasta el dia de la solicitud y no hasta hoy."),
        chk("chkomiteva", "comigarsol", "Omitir validación de las garantías al modificar solicitud"),
        chk("ChkEmiteDocu", "cemidocobl", "Emisión de la Garantía Obligatoria."),
        num("TxtnNumFianza", "nnumfianza", "Máximo de fianzas aceptadas para un fiador", kRate),
        chk("chkcmodsalari", "cmodsalari", "Modifica el monto del salario en la solicitud"),
        chk("chkcmodsalnet", "cmodsalnet", " Permitirá modificar salario neto en la solicitud"),
        chk("chkcmodtelefo", "cmodtelefo", "Modifica teléfono celular en la solicitud"),
        chk("chkcblocresol", "cblocresol", "Bloquear generación de Creditos / Solicitudes para la Proyección de Movs.",
            "Bloquear generación de Creditos / Solicitudes mientras Aplican la Proyección de Movimientos"),
        chk("chkValidaImpr", "cvalidimpr", "Valida impresión de documentos.",
            "Indica si se valida si el documento del pagaré o la letra de cambio ya fue impreso para la operación o "
            "solicitud."),
        txt("txtccorreoadi", "ccorreoadi", "Correo electrónico para comprobante adicional", 40),
        heading("lbtmora", "Sobre interés y Mora"),
        num("TxtnDias_Mora", "ndias_mora", "Días transcurridos para catalogar una cuota como morosa", kDays),
        num("TxtnTasaRefer", "ntasarefer", "Tasa básica pasiva", kRate),
        num("txtntasapiso", "ntasapiso", "Tasa piso:", kRate, "Tasa piso a ser utilizada en revisión de tasas"),
        dt("txtdfechapltp", "dfechapltp", "Fecha de vigencia:",
           "Fecha a partir de la cúal aplica la tasa piso según la fecha de formalización del crédito"),
        chk("chkcusatpxlin", "cusatpxlin", "Utiliza Tasa Piso por Línea de Crédito",
            "Al marcar este parámetro se indica que se utilizará la tasa piso configurada en la línea de crédito. No se"
            " toma en cuenta la tasa de piso, ni la fecha de vigencia indicada en este mantenimiento."),
        chk("chkTasaPiso", "cpisoxoper", "Tasa piso por operación."),
        chk("chkmora", "cmoraforma", "Mora calculado por fecha de formalización."),
        chk("chkundiasmas", "cunidiamas", "Sumar un día en los cálculos de interés"),
        chk("chkcapliconlb", "capliconlb", "Aplica Mora a Condición laboral"),
        cbo("Cmbccondlabor", "ccondlabor", ""),
        num("ndiaintnoc", "ndiaintnoc", "Días autorizados para el cobro de intereses ganados no percibidos.", "9999999",
            "Dias que se autoriza llevar un registro de la cuenta por cobrar de intereses ganados no percibidos"),
        chk("chkmorosi", "cmuestmoro", "Mostrar alerta de asociados con morosidad mayor a ",
            "Los usuarios a los cuales se les mostrará esta alerta están parametrizados en el mantenimiento de Crédito"
            " Asignación de usuarios para la muestra de los asociados morosos"),
        withLabel(num("Txtndiasmoro", "ndiasmoros", "días", kDays), "lbldias"),
        chk("chkcuotaen", "cencocuota", "Cantidad de cuotas pendientes para notificar atraso",
            "Cantidad de cuotas pendientes para notificar atraso en el pago de sus obligaciones"),
        num("txtncuotae", "ncuotaenco", "en el pago de sus obligaciones:", "9999"),
        heading("lbtmora2", "Sobre interés y Mora (2)"),
        withLabel(captionApart(chk("cmorasaldo", "cmorasaldo", "Mora calculada sobre saldo actual del préstamo.",
                                   "Mora se calcula sobre el saldo actual del crédito"),
                               "Se ignora el saldo de la planilla pendiente y se realiza el cálculo sobre el saldo del prestamo"),
                  "lbtcmorasaldo"),
        chk("cmoracuota", "cmoracuota", "Mora calculada sobre la cuota del préstamo.",
            "Mora se calcula sobre la cuota del crédito"),
        heading("lbtrefundicion", "Sobre refundición de deudas"),
        num("TxtnDiasRefun", "ndiasrefun", "Días a transcurrir desde última refundición para acreditar otra refundición",
            kDays),
        chk("ChkcPlaTraRef", "cplatraref", "Considera proyección de movimientos en tránsito para refundiciones"),
        cbo("CbocCodConcep", "ccodconcep", "Concepto por refundición"),
        cbo("cbocConAnuRef", "cconanuref", "Concepto por anulación de refundición"),
        chk("chkcnocobrint", "cnocobrint", "No cobrar intereses del período en la refundición",
            "No calcula intereses del periódo en la refundición, solo utiliza los intereses pendientes"),
        chk("chkcintsobsol", "cintsobsol", "Intereses por adelantado solo sobre el monto a desembolsar - refundiciones"),
        chk("chkccargrefun", "ccargrefun", "Duplicar cobro de cargos periódicos en las refundiciones.",
            "Permite NO cobrar los cargos de refundicion en la solicitud de credito."),
        chk("chkcaplicance", "caplicance", "Referencia porcentaje cancelación en refinanciamientos"),
        chk("chkccalrefund", "ccalrefund", "Recalculo de planillas en tránsito en refundición al aprobar créditos"),
        chk("chkValidrefun", "cvalirefun", "Valida préstamos refundidos.",
            "En el Bloqueo de Crédito para desembolso por NB indica si se validará que el préstamo no se encuentre"
            " refundido."),
        heading("lbtotros", "Otros"),
        chk("chkVisualiza", "cvisuacarg", "Desglosar monto aplicado en la ND con desembolso",
            "Desglosa lo desembolsado y los cargos en la consulta para usuarios"),
        chk("chkcutilopera", "cutilopera", "Utilizar Actividad Económica por Operación"),
        chk("chkcverlinrev", "cverlinrev", "Utilizar solo líneas revolutivas para visualizar el disponible "),
        chk("chkFuentRecur", "cutidesemb", "Monto descontado sobre lo desembolsado.",
            "En Fuentes de Recurso, indica si el monto que se descuenta del presupuesto es sobre el monto desembolsado"
            " del crédito."),
        chk("chkcdissobpla", "cdissobpla", "Distribuir Sobrantes al Aplicar en Firme las Planillas "),
        chk("chkcusarancrl", "cusarancrl", "Utiliza Rango de Montos para la Cancelación de Créditos",
            "Utiliza Rango de Montos para la Cancelación de Créditos en Lote"),
        num("txtnmtorangmi", "nmtorangmi", "De", kAmount),
        num("txtnmtorangma", "nmtorangma", "a", kAmount),
        chk("chkGestixlin", "cgestixlin", "Utiliza Gestiones de Cobro de Crédito por Línea"),
        cbo("cmbCodigoges", "ccodigoges", "Gestión para Cobro Judicial"),
        cbo("cmbcodgesarre", "codgesarre", "Gestión para arreglos de pagos"),
        cbo("cmbccodtipacc", "ccodtipacc", "Tipo de trámite predeterminado"),
        cbo("CbocCodCustod", "ccodcustod", "Entidad custodia por defecto"),
        cbo("cbocForOrdCom", "cforordcom", "Formato de órdenes de compra:"),
        button("cmdFormatoPrevio", ""),
        cbo("CboPrinciProd", "ccoddedpri", "Producto Principal del Ahorro:"),
        cbo("CmbProdDesem", "cproddesem", "Producto desembolso a terceros"),
        cbo("CbocCodMovimi", "ccodmovimi", "Movimiento desembolso productos"),
        cbo("cbocCodMovAnu", "ccodmovanu", "Movimiento anulación de créditos"),
        cbo("CboctipMovrel", "ctipmovrel", "Movimiento cuentas relacionadas"),
        cbo("CbocConceNorm", "cconcenorm", "Concepto Giro en tránsito (Normal):"),
        cbo("CbocConceRapi", "cconcerapi", "Concepto Giro en tránsito (rápido):"),
        cbo("cmbcconcanupl", "cconcanupl", "Concepto para anular planillas"),
        cbo("CbocTipAsIGNP", "ctipasignp", "Tipo de asiento / intereses ganados no percibidos"),
        cbo("cbocTipAsiDif", "ctipasidif", "Tipo de asiento cargos diferidos"),
        withLabel(chk("chkcfonlin", "cusafonlin", "Utiliza fondo solidario por línea de crédito",
                      "Al marcar este parámetro se indica que se utilizará la fecha de inicio para el fondo solidario por"
                      " línea de crédito."),
                  "lblcfonlin"),
        dt("txtdfecini", "dfecinifon", ""),
    };
}

// The three calculation modes are separate check boxes on modo_cf, modo_cn and modo_cd, so this
// list does not keep them from being ticked together. txtnconsegara has no caption and reads as
// part of the check box before it. A \n inside a caption, as in nmontalert, breaks the label over
// two lines.
std::vector<Field> crfpparame::page2Fields() {
    // The same stored letter means different things in different columns: in cajustarev "P" stands
    // for Plazo, while in cindcierre "P" is the last day of the month and "F" the system date.
    // Check the column before comparing letters. OpgEstadoAct here is cestadoact and CbocTipAsient
    // is ctipasient; page 5 uses both control names again for other columns.
    return {
        heading("lbtmodo", "Modo cálculo de intereses corrientes"),
        chk("ChkModCalCF", "modo_cf", "Flat (CF)"),
        chk("ChkModCalCN", "modo_cn", "Cuota Nivelada (CN)"),
        chk("ChkModCalCD", "modo_cd", "Cuota Descendente (CD)"),
        chk("ChkcIntereFlu", "cintereflu", "Modalidad de interés fluctuante"),
        chk("ChkcTasaRevis", "ctasarevis", "Tasa de interés revisable", "Ver Tips de Ayuda"),
        num("TxtnPerioRevi", "nperiorevi", "Periodicidad revisable en días", "9999"),
        opt("OptcAjustaRev", "cajustarev", "Al aplicar revisión o fluctuación de tasas, ajustar",
            {QStringLiteral("&Cuota"), QStringLiteral("&Plazo")}, {QStringLiteral("C"), QStringLiteral("P")}, "P"),
        chk("ChkcDisCreGlo", "cdiscreglo", "Controla disponibilidad de crédito global"),
        chk("ChkcDisTiempo", "cdistiempo", "Incremento de disponible según tiempo"),
        chk("ChkcCreRevolu", "ccrerevolu", "Maneja concepto de crédito revolutivo", "Ver Tips de Ayuda"),
        chk("ChkcDesemProg", "cdesemprog", "Permite desembolsos programados"),
        chk("ChkcCuotaCrec", "ccuotacrec", "Maneja concepto de cuota creciente"),
        chk("chkguardfact", "cguardfact", "Guardar # de Operación como # de Factura(Cuentas x Pagar)"),
        num("txtndevalmone", "ndevalmone", "Promedio devaluación diaria", "9,999.9999"),
        chk("chkcusaconsga", "cusaconsga", "Maneja consecutivo global de garantías"),
        num("txtnconsegara", "nconsegara", "", "999,999,999"),
        num("nmontalert", "nmontalert", "Monto mínimo para el envío\nde alerta de correo.", kAmount),
        txt("cmenrefaut", "cmenrefaut", "Mensaje de refundicion automática:", 250, FieldKind::Memo),
        opt("OpgFechaCierre", "cindcierre", "Cierre de cartera al:",
            {QStringLiteral("Último día del mes"), QStringLiteral("a la fecha del Sistema")},
            {QStringLiteral("P"), QStringLiteral("F")}, "F"),
        heading("lbtestados", "Estado para Solicitar o aprobar un crédito:"),
        yesNo("OpgEstadoAct", "cestadoact", "Activo [ ]:"),
        yesNo("OpgEstadoRen", "cestadoren", "Renuncia [R]:"),
        yesNo("OpgEstadoLiq", "cestadoliq", "Liquidado [L]:"),
        cbo("CbocTipAsient", "ctipasient", "Tipo de asiento contable"),
        cbo("cbocTipAsiAnu", "ctipasianu", "Tipo de asiento para anulaciones"),
        heading("lbtcuentas", "Cuentas Contables"),
        acc("TxtcCuentInte", "ccuentinte", "Intereses Corrientes", "TxtcDetCuenInte", "CmdBuscar1"),
        acc("TxtcCuentMora", "ccuentmora", "Intereses Moratorios", "TxtcDetCuenMora", "CmdBuscar2"),
        acc("TxtcCuentaCxC", "ccuentacxc", "Cuentas por Cobrar", "TxtcDetCuenCxC", "CmdBuscar3"),
        acc("TxtcCuentaDxC", "ccuentadxc", "Documentos por Cobrar", "TxtcDetCuenDxC", "CmdBuscar4"),
        acc("TxtcCuentaCxP", "ccuentacxp", "Cuentas por Pagar", "TxtcDetCuenCxP", "CmdBuscar5"),
        acc("TxtcInterxCob", "cinterxcob", "Intereses ganados no\npercibidos", "TxtcDetInteCob", "CmdBuscar7"),
        acc("ccuentaicp", "ccuentaicp", "Intereses por pagar", "txtccuentaicp", "cmdbuscar8",
            "Cuenta para el registro de una cuenta por pagar cuando se realizan pagos por adelantado de intereses."),
        acc("ccuentaaig", "ccuentaaig", "Ingreso de intereses (COA)", "txtccuentaaig", "cmdbuscar9",
            "Intereses ganados no percibidos de creditos morosos"),
        acc("ccuentadcc", "ccuentadcc", "Intereses por cobrar (COD)", "txtccuentadcc", "cmdbuscar10",
            "Cuenta para registrar los intereses por cobrar en una cuenta de orden deudora."),
        heading("lbttransac", "Tipos de transacción al aprobar créditos"),
        chk("ChkcTransaNDB", "ctransandb", "Transferencia"),
        chk("ChkcTransaChe", "ctransache", "Solicitud"),
        chk("ChkcTransaGir", "ctransagir", "Giro en tránsito"),
        chk("ChkcTransaCxP", "ctransacxp", "Cuenta por Pagar"),
        chk("ChkcTransaPro", "ctransapro", "Producto"),
    };
}

// Two combos of this page are not in the table that loadLists walks: cboccodconce1 gets its rows
// from cargar_concepto_intereses and cboccodconce2 from cargar_conceptos. The latter is bound to
// ccodcoinad, not to a column of its own name, so reaching it by column and reaching it by control
// name need different strings.
std::vector<Field> crfpparame::page3Fields() {
    // Kept in a variable, where the other pages return their list at once, because one entry is
    // still changed below. prod_emite, prod_muestra and prod_ninguno are three independent check
    // boxes as far as this list goes; nothing in the records makes one exclude the others.
    std::vector<Field> f{
        heading("lbtemision", "Parámetros para emisión del comprobante de solicitudes de crédito"),
        chk("chkcemidatins", "cemidatins", "Emitir datos de la institución"),
        chk("chkcemiproduc", "prod_emite", "Emitir productos (Disponibilidades)"),
        chk("chkcVisProduc", "prod_muestra", "Muestra Productos"),
        chk("chkcNinguno", "prod_ninguno", "No emitir"),
        chk("chkcemicargos", "cemicargos", "Emitir cargos"),
        chk("chkcemiopedeu", "cemiopedeu", "Emitir operaciones pendientes del deudor"),
        chk("chkcemiopefia", "cemiopefia", "Emitir operaciones pendientes del fiador"),
        chk("chkcemiprofia", "cemiprofia", "Emitir productos del fiador"),
        chk("chkcemifiadeu", "cemifiadeu", "Emitir fianzas pendientes del deudor"),
        chk("chkcemifiafia", "cemifiafia", "Emitir fianzas pendientes del fiador"),
        chk("chkcFiadResum", "cfiadresum", "Emitir datos del fiador resumidos"),
        chk("chkcemidispon", "cemidispon", "Emitir disponibilidades"),
        chk("chkcemirefina", "cemirefina", "Emitir refinanciamientos"),
        chk("chkcemigarpre", "cemigarpre", "Emitir garantías prendarias"),
        chk("chkcemigarhip", "cemigarhip", "Emitir garantías hipotecarias"),
        chk("chkcemiotrgar", "cemiotrgar", "Emitir otras garantías"),
        chk("Chkcemidester", "cemidester", "Emitir desembolso a terceros"),
        chk("chkcemiproved", "cemiproved", "Emitir detalle de desembolsos a proveedores"),
        chk("chkcEmiFirmas", "cemifirmas", "Emitir firmas sin espacio de observaciones"),
        chk("chkcemicanfia", "cemicanfia", "Emitir cancelaciones a terceros, fianzas o atrasos de fiadores"),
        chk("chkcIndAtraso", "cindatraso", "En la Solicitud de Crédito indicar si esta atrasado en sus operaciones"),
        chk("Chkcdeceroref", "cdeceroref", "Permite desembolso en cero en refundiciones"),
        chk("chkEmitAtraso", "cvisoatras", "Emitir cuotas atrasadas del deudor"),
        chk("chkcutilranma", "cutilranma",
            "En solicitud y aprobación de crédito utilizar el rango de plazo por antigüedad del asociado",
            "En solicitud y aprobación de crédito utilizar el rango de plazo por antigüedad del asociado"),
        cbo("cbocConceAdel", "cconceadel", "Concepto pago primer cuota adelantada"),
        cbo("cbocConceFiad", "cconcefiad", "Concepto para cancelación a fiadores"),
        cbo("cbocConceFian", "cconcefian", "Concepto pago de atrazos en fianzas"),
        cbo("cbocConceTerc", "cconceterc", "Concepto cancelación de créditos internos a terceros"),
        cbo("CbocConAnuFia", "cconanufia", "Concepto para anulación cancelación a fiadores"),
        cbo("CbocConAnuCxA", "cconanucxa", "Concepto anulación pago primer cuota adelantada"),
        cbo("CbocConAnFian", "cconanfian", "Concepto anulación pago de atrazos en fianzas"),
        cbo("CbocConAnuTer", "cconanuter", "Concepto anulación cancelación de créditos internos a terceros"),
        cbo("cbocConIncSal", "cconincsal", "Concepto incremento saldo de crédito por Nota de Débito"),
        cbo("cbocConIncApr", "cconincapr", "Concepto incremento principal de crédito por Nota de Débito"),
        cbo("cbocConCuoCre", "cconcuocre", "Concepto incremento saldo de crédito por Cuota Creciente"),
        cbo("cbocConDesBen", "ccondesben", "Concepto para el descuento por beneficio"),
        cbo("cbocConAnuDes", "cconanudes", "Concepto para la anulación de descuento por beneficio"),
        cbo("cboccodconce1", "ccodconce1", "Concepto de crédito para devolver intereses cobrados por adelantado"),
        cbo("cboccodconce2", "ccodcoinad", "Concepto de crédito para el cobro de interés cancelados por adelantado"),
        cbo("CbocTipAsiCuo", "ctipasicuo", "Tipo de asiento para proceso de recalculo de cuota creciente"),
        txt("txtcreposolic", "creposolic", "Formato de la solicitud de crédito", 50),
        txt("txtcrepoaprob", "crepoaprob", "Formato de la aprobación de crédito", 50),
        txt("txtcreporapid", "creporapid", "Formato de crédito rápido", 50),
        txt("txtreptranscred", "creptracre", "Formato Transacciones de Crédito", 50),
        txt("txtcrepoadici", "crepoadici", "Comprobante Adicional.", 50),
        txt("txtDescrip", "crdescripc", "Comentario:", 500, FieldKind::Memo),
        num("Txtnconsecuac", "nconsecuac", "Consecutivo de análisis de crédito", "99999999"),
        txt("txtcleyenda", "cleyencomp", "Leyenda comprobante de aprobación", 1000, FieldKind::Memo),
        heading("lbtsalario", "Salario Mínimo Aceptado"),
        num("Txtsalsem", "nsalminsem", "Monto Semanal", kAmount),
        num("Txtsalquin", "nsalminqui", "Monto Quincenal", kAmount),
        txt("txtcrcantfirm", "crcantfirm", "Firmas en solicitudes:", 1),
        txt("txtcrcomentra", "crcomentra", "Comentario para créditos rápidos", 240, FieldKind::Memo),
        num("txtfianzatope", "nfianzatop", "Monto real de fianza tope", kAmount,
            "Este valor se visualizará en el reporte Resumen de análisis de créditos"),
    };
    // txt() cannot take a mask, so the number of signatures gets its one digit place here, to go
    // with its length of 1. The entry is found by column: if crcantfirm is renamed above and not
    // here, the loop matches nothing and the mask is lost without a message.
    for (Field& x : f)
        if (x.column == QLatin1String("crcantfirm")) x.mask = QStringLiteral("9");
    return f;
}

// cbmCcodilinGL on this page and cboLineas in the surplus block both choose a credit line but from
// different lists: the first is fed with all of crcodlinea, the second only with the lines whose
// cmodcalcin is 'ST'. They also save to different tables, so one cannot stand in for the other.
std::vector<Field> crfpparame::page4Fields() {
    // Chkccamliauto has an empty caption because its text stands on the days field after it, so
    // the two must stay together in that order. Of the percentages, only nporsalbru and nporsalnet
    // are wrapped in percent() and show the sign. The line code in the heading is caption text and
    // selects nothing.
    return {
        heading("lbtdisponibles", "Disponibles y Capacidad de Pago"),
        chk("chkcutisolest", "cutisolest", "Se utilizan solicitudes en estudio para las disponibilidades"),
        chk("chkcutisolecr", "cutisolecr", "Se utilizan solicitudes en estudio para las disponibilidades en créditos rápidos"),
        chk("chkcuticuocap", "cuticuocap", "Utiliza cuotas y cargos de los productos en el cálculo de la capacidad de pago"),
        chk("chkcdisvalcon", "cdisvalcon", "Valida disponibilidades con las condiciones de aprobación"),
        chk("chkcglosalbru", "cglosalbru", "Utiliza el salario bruto para la disponibilidades globales"),
        chk("chkcplandispo", "cplandispo", "Considera proyección de movimientos en tránsito para cálculo de disponible"),
        chk("chkcIniRapDis", "cinirapdis", "Iniciar proceso de crédito rápido con revisión de disponibilidad"),
        chk("chkcConsiCuot", "cconsicuot", "Considerar cuotas de préstamos vigentes"),
        chk("chkcinctieglo", "cinctieglo", "Aplica incremento por tiempo en el cálculo del disponible global"),
        chk("cmaxnormal", "cmaxnormal", "Disponible de crédito es limitado por el máximo de la línea."),
        chk("chkcnouplatra", "cnouplatra", "No utilizar planillas en tránsito en el cálculo del disponible"),
        chk("chk_cconcreddi", "cconcreddi",
            "Considerar saldo de operaciones + intereses a la fecha al evaluar el cálculo de disponible de créditos."),
        chk("Chkccamliauto", "ccamliauto", ""),
        num("Txtndiascamli", "ndiascamli",
            "Días para realizar el cambio de líneas a créditos de asociados que se les aplicó un reingreso:", kDays),
        num("nporcedisp", "nporcedisp", "Porcentaje  Aplicar sobre el disponible ", kRate,
            "Porcentaje que se aplicar sobre el total del disponible que posee el asociado"),
        num("txtnsobcreglo", "nsobcreglo", "Permite sobregirar el disponible de crédito global en un monto de:", kAmount,
            "Monto utilizado para calcular el disponible de crédito global"),
        num("txtnsobcrelin", "nsobcrelin", "Permite sobregirar el disponible de crédito por línea en un monto de:",
            kAmount, "Monto utilizado para calcular el disponible de crédito por línea"),
        heading("lbtlineaesp", "Parámetros línea especial (0000000036)"),
        num("nporceneto", "nporceneto", "Porcentaje de Salario Bruto para tener disponible de crédito", kRate),
        percent(num("nporsalbru", "nporsalbru", "Porcentaje a considerar en el salario bruto:", kRate)),
        percent(num("nporsalnet", "nporsalnet", "Porcentaje a considerar en el salario neto:", kRate)),
        heading("lbtexcweb", "Parámetros de crédito de excedentes desde la web:"),
        chk("chkCfecvencGL", "cfecvencgl", "Aplica fecha de vencimiento en Varevud Ir Evovu"),
        cbo("cbmCcodilinGL", "ccodilingl", "", 30, "Línea de crédito a usar para la lógica de excedentes desde la web."),
        dt("txtDfechvenGL", "dfechvengl", "Fecha de vencmiento", "Fecha de vencmiento a utilizar en la lógica de vencimiento."),
        txt("Edit1", "ccomenapro", "Comentario aprobación de crédito", 250, FieldKind::Memo),
    };
}

// These fields belong to crdisexced and are kept out of m_form. Its ctipasient is also the name of
// a crparametr column on page 2, so a lookup by column only stays clear while the two sets live in
// separate panels. Reach these controls through m_surplus.
std::vector<Field> crfpparame::surplusFields() {
    // The list grows in three steps, the opening entries here, then the twelve months, then the
    // closing date and two combos, and the entries keep that order. A field meant to stand above
    // the months goes into these braces.
    std::vector<Field> f{
        heading("lbtexcedentes", "Parámetros de disponibilidad para créditos sobre excedentes"),
        cbo("cboLineas", "ccodigolin", "Línea de crédito a utilizar para créditos sobre excedentes", 30,
            "Solo muestra líneas de crédito sin tasa"),
        heading("lbtmeses", "Porcentaje mensual para disponible sobre excedentes"),
    };
    // Each name is used twice, as the caption and as the tail of the control name, so changing the
    // spelling of a month also renames its box. They are plain ASCII, which is why fromLatin1 is
    // enough below.
    static const char* const months[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                         "Agosto", "Setiembre", "Octubre", "Noviembre", "Diciembre"};
    // The index ties two lists together: months[0] is Enero and takes surplusMonths().at(0),
    // months[11] is Diciembre and takes at(11). The schema's list must therefore hold twelve
    // columns in calendar order; a different order would save one month's percentage under
    // another.
    for (int i = 0; i < 12; ++i) {
        // For i = 0 this gives the control txtnEnero with the caption Enero. The mask has four
        // decimals, where the rates of the other pages have two, and includes the percent sign
        // itself, so percent() is not applied.
        Field m{QStringLiteral("txtn") + QString::fromLatin1(months[i]), QString::fromLatin1(months[i]),
                FieldKind::Amount, 0, QStringLiteral("9999.9999 %"), schema::credit::surplusMonths().at(i)};
        f.push_back(m);
    }
    f.push_back(dt("txtFecFinInt", "dfecfinint", "Fecha en que finaliza el cobro de intereses sobre excedentes",
                   "Fecha de corte para los intereses sobre excedentes"));
    // loadLists does not fill this combo. Its rows come from reloadCharges, for the credit line
    // passed to it, so a change of line calls for a reload. The tip's promise of percentage
    // charges only holds when that call passes percentageOnly as true.
    f.push_back(cbo("cboCodCargos", "ccodigocar", "Código del cargo asignado para registrar el ingreso diferido", 30,
                    "Solo muestra los cargos porcentuales que esten ligados a la línea de crédito elegida"));
    // Named cboTipAsient, without the c of CbocTipAsient on pages 2 and 5. It is fed from the
    // cursor CurTipAsient after the main loop of loadLists, not through a feeds entry.
    f.push_back(cbo("cboTipAsient", "ctipasient", "Tipo de asiento para registro de ingresos mensuales"));
    return f;
}

// Three control names used on earlier pages return here for other columns: OpgEstadoAct is
// cfechaflex, CbocTipAsient is ctipasienc and txtdfechapltp is dpercierrd. Code that wants one of
// these must ask by column, since the name alone can mean the control of page 1 or 2.
std::vector<Field> crfpparame::page5Fields() {
    // The two tax rates are kept apart, and their tips explain the sum: a total of 112 divided by
    // 1.12 gives a base of 100, and 100 times 0.12 gives a tax of 12. Both use kRate, so 1.12 and
    // 0.12 fit, but a rate such as 0.125 would need a third decimal. Optcstapladev shows the bare
    // letters T, P and A that it stores, with A as the fallback.
    return {
        heading("lbtdevengado", "Parámetros generales de interés Devengado"),
        dt("txtdfechapltp", "dpercierrd", "Fecha de último Cierre Diario",
           "Fecha del último cierre diario registrado (no es alterable)"),
        heading("lbtcierrediario", "Cierre Diario (basado en pagos por cajas o proyecciones)",
                "Creado para entidades bajo un concepto de pago en cajas  o planillas utilizando cierres diarios de"
                " intereses"),
        withLabel(yesNo("OpgEstadoAct", "cfechaflex", "Activo :",
                        "Una vez activado el parametro NO podrá ser desactivado (PRECAUCIÓN)"),
                  "lbtactivocierre"),
        heading("lbtconcepdev", "Utiliza concepto de interés devengado",
                "De marcar \"S\" calculará interés de forma diaria (base devengado) e igualmente generará asiento contable"
                " basado en interés devengado, de marcar \"N\" se convertirá el concepto en base efectiva."),
        withLabel(yesNo("OpgEstadodia", "cgenerarpr", "Activo :"), "lbtactivoconcep"),
        heading("lbtinteresdia", "Utiliza interés diario en la cuota del préstamo"),
        withLabel(yesNo("OpgEstadoISD", "cgenerarid", "Activo :"), "lbtactivodiario"),
        cbo("CbocTipAsient", "ctipasienc", "Tipo de asiento contable para Cierre Diario", 30,
            "Únicamente se habilita en caso de utilizar el concepto de (base devengado o interés devengado = S)"),
        cbo("cmbTipAsieRever", "ctipasienr", "Tipo de asiento contable para Reversión Intereses", 30,
            "Tipo de asiento utilizado al revertir intereses diarios registrados en la contabilidad"),
        num("TxtnDiascambi", "ndiascambi", "Cantidad de días máximo para cambio de \"día de pago\"", kDays,
            "Cantidad máxima de días transcurridos desde el último pago para permitir realizar el cambio de día de pago"),
        heading("lbtiva", "Parámetros Generales para manejo del IVA"),
        heading("lbtusaiva", "Utiliza Impuesto al Valor Agregado (I.V.A.)",
                "De marcar \"S\" calculará el impuesto al Valor Agregado al momento de realizar el pago de la Cuota en el"
                " Núcleo de Cajas ( Registro de transacciones )."),
        withLabel(yesNo("Opg_cIndImpIVA", "cindimpiva", "Activo :"), "lbtactivoiva"),
        num("TxtnbaseImp", "nbaseimp", "Tasa para determinar la base imponible I.V.A.", kRate,
            "El total de las ventas o servicios gravados se divide entre uno punto doce (1.12) para determinar la base"
            " imponible, la cual esta sujeta a gravamen."),
        num("TxtnimpIVA", "nimpiva", "Tasa de impuesto I.V.A.", kRate,
            "Dicha base se multiplica por cero punto doce (0.12), obteniendo así el Impuesto de Valor Agregado"),
        acc("TxtcCuentaIVA", "ccuentaiva", "Cuenta de impuesto I.V.A.", "TxtcDetCuenIVA", "CmdBuscarIVA"),
        chk("chkRegInte", "cregistrad", "Registrar intereses devengados."),
        cbo("cmbIntDev", "ctipdeveng", "Tipo de asiento para intereses devengados:", 30,
            "Seleccione el tipo de asiento para el registro de interés devengado."),
        dt("txtdfecinidev", "dfecinidev", "Fecha para inicio de devengo:",
           "Fecha de inicio para el proceso de cálculo del interés devengado"),
        opt("Optcstapladev", "cstapladev", "Considerar cuotas en:",
            {QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("A")},
            {QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("A")}, "A"),
        chk("Chkcnomoradia", "cnomoradia", "Omite operaciones del proceso de devengo por morosidad en días mayor a "),
        besides(num("Txtndiasnodev", "ndiasnodev", "", kDays)),
        cbo("CmbcTipDevRev", "ctipdevrev", "Tipo de asiento para reversión de intereses devengados:", 30,
            "Seleccione el tipo de asiento para revertir el registro de interés devengado."),
        chk("ChkcRecDevPla", "crecdevpla",
            "Generar el proceso de registro de devengo al aplicar la proyeccción de movimientos"),
        chk("chkrebajo", "cpefrebaex", "Permite fiadores con rebajos externos"),
    };
}

// Meant to run once, before anything that looks up a control: loadLists walks the panels made here
// and uses m_surplus without testing it. A second run would make a new tab widget and add a second
// set of panels to m_form.
void crfpparame::buildPages() {
    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    // Returns the inner widget and not the scroll area, because the panels have to go inside the
    // part that scrolls. The caption passes through UTF-8 for its accents; the object name is
    // plain ASCII.
    auto page = [this](const char* caption, const char* name) {
        auto* scroll = new QScrollArea(Pageframe1);
        scroll->setObjectName(QString::fromLatin1(name));
        // Lets the inner widget follow the width and height of the tab. Without it the page would
        // keep its own size and leave the rest of a larger window blank.
        scroll->setWidgetResizable(true);
        auto* inner = new QWidget(scroll);
        // Creating the layout with the widget as parent installs it, so no variable is needed; the
        // panel helper gets it back through inner->layout(). It has to be there before setWidget,
        // as Qt asks for the layout of a scrolled widget to be set first.
        new QVBoxLayout(inner);
        // From here the scroll area owns the inner widget and deletes it with itself.
        scroll->setWidget(inner);
        Pageframe1->addTab(scroll, QString::fromUtf8(caption));
        return inner;
    };
    // Each panel gets a host widget of its own, added below whatever the page already holds. This
    // is what lets page 4 carry two panels, one for each table. The page must come from the page
    // helper, since inner->layout() is used without a test.
    auto panel = [](QWidget* inner, const std::vector<Field>& fields, int columns) {
        auto* host = new QWidget(inner);
        inner->layout()->addWidget(host);
        return new FieldPanel(host, fields, columns);
    };
    // The tabs appear in the order of these calls, so Page1 has index 0 and Page5 index 4. Code
    // that selects a page by index depends on it.
    QWidget* p1 = page("Generales", "Page1");
    QWidget* p2 = page("Valores Predeterminados", "Page2");
    QWidget* p3 = page("Conceptos y parámetros emisión de créditos", "Page3");
    QWidget* p4 = page("Disponible, Capacidad de Pago y otros", "Page4");
    QWidget* p5 = page("Base Devengado", "Page5");
    m_form.add(panel(p1, page1Fields(), 1));
    m_form.add(panel(p2, page2Fields(), 1));
    m_form.add(panel(p3, page3Fields(), 1));
    m_form.add(panel(p4, page4Fields(), 1));
    // Made right after the page 4 panel so that it lands beneath it on the same tab. It is
    // deliberately not passed to m_form.add: the form's columns are those of crparametr, and these
    // fields are read and fed through m_surplus.
    m_surplus = panel(p4, surplusFields(), 1);
    m_form.add(panel(p5, page5Fields(), 1));
    // Must come after the panels: the stretch takes the spare height below them and keeps short
    // pages at the top, whereas a panel added later would fall under the gap. The cast holds
    // because the page helper gives each inner widget a QVBoxLayout.
    for (QWidget* inner : {p1, p2, p3, p4, p5}) static_cast<QVBoxLayout*>(inner->layout())->addStretch(1);
    // Called once all five page panels are in the form, so the definitions are given for the
    // complete set. They are passed by address, so both schema functions must return a reference
    // to an object that lasts. The surplus panel gets its own definitions because it is not part
    // of m_form.
    m_form.setColumns(&schema::credit::paramColumnDefs());
    m_surplus->setColumns(&schema::credit::surplusColumnDefs());
}
