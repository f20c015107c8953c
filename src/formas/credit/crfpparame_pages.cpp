// The five pages of the credit parameters screen, as field lists: each page is one
// FieldPanel bound to the columns of crparametr (the surplus block of page 4 has a panel
// of its own, bound to crdisexced). Control names are the prefix of their kind and the
// column (chk, txt, cbo...), or the names the lookup lists feed.
#include "crfpparame.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Control names, column names and masks pass through here. Latin-1 turns each byte into one
// character, which suits their plain ASCII. Captions must not come this way, because the two UTF-8
// bytes of an é would show as two separate characters.
QString l1(const char* s) { return QString::fromLatin1(s); }
// Captions and tips hold accented Spanish text, so they are decoded as UTF-8. The source has to
// stay saved in that encoding, or a label such as "Crédito" is damaged on screen.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The column is written once and used twice: "cincresoli" gives the control name chkcincresoli and
// the column cincresoli. Renaming a column here therefore renames its control too, and code that
// finds the control by name has to follow.
Field chk(const char* column, const char* caption, const char* tip = nullptr) {
    // The brace list is positional: name, caption, kind, length, mask, column. The 0 and the empty
    // braces hold the places of length and mask so that the column lands in the sixth slot. The
    // other builders rely on the same order.
    Field f{QStringLiteral("chk") + l1(column), u8(caption), FieldKind::Check, 0, {}, l1(column)};
    // The tip lies outside the brace list and is optional. With the default nullptr the assignment
    // is skipped and f.tip keeps its initial value.
    if (tip) f.tip = u8(tip);
    return f;
}
// Amount serves consecutive numbers, day counts, rates and money alike, so the mask is what tells
// them apart. It has no default: each caller must choose the digits and decimals, for example
// kDays for ndias_mora and kAmount for nmontalert.
Field num(const char* column, const char* caption, const char* mask, const char* tip = nullptr) {
    Field f{QStringLiteral("txt") + l1(column), u8(caption), FieldKind::Amount, 0, l1(mask), l1(column)};
    if (tip) f.tip = u8(tip);
    return f;
}
// Dates share the txt prefix with num, txt and acc. Listing one column through two of these four
// builders would give two controls the same name.
Field dt(const char* column, const char* caption, const char* tip = nullptr) {
    Field f{QStringLiteral("txt") + l1(column), u8(caption), FieldKind::Date, 0, {}, l1(column)};
    if (tip) f.tip = u8(tip);
    return f;
}
// Length is required and kind falls back to Text. The lists below pass Memo for the long entries,
// 240 to 1000, and keep Text for lengths of 1 to 60. There is no mask parameter, so a text field
// that needs one must be patched afterwards, as page3Fields does.
Field txt(const char* column, const char* caption, int length, FieldKind kind = FieldKind::Text) {
    return {QStringLiteral("txt") + l1(column), u8(caption), kind, length, {}, l1(column)};
}
// The control name is passed apart from the column because it can't be derived from it:
// cboccodconce2 is bound to ccodcoinad, and the prefixes vary between cbo, Cboc and Cmb. Keep
// names letter for letter, since the lookup lists use them. A tip comes after the length, so
// cbocConAnuRef has to spell out the default 30 to give one.
Field cbo(const char* name, const char* column, const char* caption, int length = 30, const char* tip = nullptr) {
    Field f{l1(name), u8(caption), FieldKind::Combo, length, {}, l1(column)};
    if (tip) f.tip = u8(tip);
    return f;
}
// Account fields have a fixed length of 20 and no mask, so callers give just column, caption and
// perhaps a tip.
Field acc(const char* column, const char* caption, const char* tip = nullptr) {
    Field f{QStringLiteral("txt") + l1(column), u8(caption), FieldKind::Account, 20, {}, l1(column)};
    // The builder sets extra on each account field, so pages 2 and 5 can't differ in it. It is
    // assigned separately because it isn't among the six positional values.
    f.extra = QStringLiteral("desc");
    if (tip) f.tip = u8(tip);
    return f;
}
// Options and values run in parallel and need the same length and order: for OptcAjustaRev,
// "Cuota" goes with C and "Plazo" with P. Inserting a choice in one list alone shifts the meaning
// of those after it.
Field opt(const char* name, const char* column, const char* caption, const QStringList& options,
          const QStringList& values, const char* otherwise) {
    Field f{l1(name), u8(caption), FieldKind::Option, 0, {}, l1(column)};
    f.options = options;
    f.values = values;
    // In each call here this is one of the entries of values, such as P for OptcAjustaRev or A for
    // OpgcStaPlaDev. Pass the code, not the label.
    f.otherwise = l1(otherwise);
    return f;
}
// Shorthand for opt where the label and the code are the same letter, S or N, with N as the
// otherwise value. The name is still explicit because it doesn't follow the column: OpgEstadodia
// is bound to cfechaflex.
Field yesNo(const char* name, const char* column, const char* caption) {
    return opt(name, column, caption, {QStringLiteral("S"), QStringLiteral("N")}, {QStringLiteral("S"), QStringLiteral("N")}, "N");
}
// The list stops after the kind, so length, mask and column keep their defaults and the entry is
// tied to no column. Its name still has to be distinct, hence lbtmora and lbtmora2 on page 1.
Field heading(const char* name, const char* caption) { return {l1(name), u8(caption), FieldKind::Caption}; }
// Like a heading, a button has no column and so carries no parameter value. The one in use,
// cmdFormatoPrevio, is listed straight after the purchase order format combo it accompanies.
Field button(const char* name, const char* caption) { return {l1(name), u8(caption), FieldKind::Button}; }

// Masks that several fields share; rarer widths are written out at the field, such as "9999" for
// nperiorevi. This one has three integer places and two decimals, so 100.00 fits.
const char* const kRate = "999.99";
// The comma is a group separator, so the mask has six digits and 999,999 is the highest number it
// can show.
const char* const kCount = "999,999";
const char* const kDays = "999";
// Nine integer digits and two decimals. A field that must hold a billion or more needs a wider
// mask of its own.
const char* const kAmount = "999,999,999.99";

}  // namespace

// Some neighbours read as one sentence and must stay adjacent and in order: the caption of
// cmuestmoro ends in "mayor a " and ndiasmoros continues with "días". The same holds for
// cencocuota with ncuotaenco, and for nmtorangmi with nmtorangma, captioned "De" and "a".
std::vector<Field> crfpparame::page1Fields() {
    return {
        heading("lbtsolicitudes", "Sobre registro y aprobación de Solicitudes"),
        num("nconsecope", "Consecutivo general número de operación", kCount),
        num("nconsecsol", "Consecutivo general número de solicitud", kCount),
        chk("cincresoli", "Incrementar automáticamente"),
        num("nconsesole", "Consecutivo para solicitudes SMS", kCount),
        chk("ccredimoro", "Permitir generar solicitudes si el Asociado/Cliente tiene Créditos Morosos"),
        chk("caprprevia", "Se requiere de aprobación previa al desembolso"),
        chk("cconsevain", "Conserva cálculo de interés en aprobación de créditos.",
            "Los intereses por cobrar se calculan hasta el dia de la solicitud y no hasta hoy."),
        chk("comigarsol", "Omitir validación de las garantías al modificar solicitud"),
        chk("cemidocobl", "Emisión de la Garantía Obligatoria."),
        num("nnumfianza", "Máximo de fianzas aceptadas para un fiador", kRate),
        chk("cmodsalari", "Modifica el monto del salario en la solicitud"),
        chk("cmodsalnet", "Permitirá modificar salario neto en la solicitud"),
        chk("cmodtelefo", "Modifica teléfono celular en la solicitud"),
        chk("cblocresol", "Bloquear generación de Creditos / Solicitudes para la Proyección de Movs.",
            "Bloquear generación de Creditos / Solicitudes mientras Aplican la Proyección de Movimientos"),
        chk("cvalidimpr", "Valida impresión de documentos.",
            "Indica si se valida si el documento del pagaré o la letra de cambio ya fue impreso para la operación o "
            "solicitud."),
        txt("ccorreoadi", "Correo electrónico para comprobante adicional", 40),
        heading("lbtmora", "Sobre interés y Mora"),
        num("ndias_mora", "Días transcurridos para catalogar una cuota como morosa", kDays),
        num("ntasarefer", "Tasa básica pasiva", kRate),
        num("ntasapiso", "Tasa piso:", kRate, "Tasa piso a ser utilizada en revisión de tasas"),
        dt("dfechapltp", "Fecha de vigencia:",
           "Fecha a partir de la cúal aplica la tasa piso según la fecha de formalización del crédito"),
        chk("cusatpxlin", "Utiliza Tasa Piso por Línea de Crédito"),
        chk("cpisoxoper", "Tasa piso por operación."),
        chk("cmoraforma", "Mora calculado por fecha de formalización."),
        chk("cunidiamas", "Sumar un día en los cálculos de interés"),
        chk("capliconlb", "Aplica Mora a Condición laboral"),
        cbo("Cmbccondlabor", "ccondlabor", ""),
        num("ndiaintnoc", "Días autorizados para el cobro de intereses ganados no percibidos.", "9999999"),
        chk("cmuestmoro", "Mostrar alerta de asociados con morosidad mayor a ",
            "Los usuarios a los cuales se les mostrará esta alerta están parametrizados en el mantenimiento de Crédito"
            " Asignación de usuarios para la muestra de los asociados morosos"),
        num("ndiasmoros", "días", kDays),
        chk("cencocuota", "Cantidad de cuotas pendientes para notificar atraso"),
        num("ncuotaenco", "en el pago de sus obligaciones:", "9999"),
        heading("lbtmora2", "Sobre interés y Mora (2)"),
        chk("cmorasaldo", "Mora calculada sobre saldo actual del préstamo.",
            "Mora se calcula sobre el saldo actual del crédito"),
        chk("cmoracuota", "Mora calculada sobre la cuota del préstamo.", "Mora se calcula sobre la cuota del crédito"),
        heading("lbtrefundicion", "Sobre refundición de deudas"),
        num("ndiasrefun", "Días a transcurrir desde última refundición para acreditar otra refundición", kDays),
        chk("cplatraref", "Considera proyección de movimientos en tránsito para refundiciones"),
        cbo("CbocCodConcep", "ccodconcep", "Concepto por refundición"),
        cbo("cbocConAnuRef", "cconanuref", "Concepto por anulación de refundición", 30,
            "Concepto utilizado para anulación de créditos con referencias a refundiciones"),
        chk("cnocobrint", "No cobrar intereses del período en la refundición"),
        chk("cintsobsol", "Intereses por adelantado solo sobre el monto a desembolsar - refundiciones"),
        chk("ccargrefun", "Duplicar cobro de cargos periódicos en las refundiciones.",
            "Permite NO cobrar los cargos de refundicion en la solicitud de credito."),
        chk("caplicance", "Referencia porcentaje cancelación en refinanciamientos"),
        chk("ccalrefund", "Recalculo de planillas en tránsito en refundición al aprobar créditos"),
        chk("cvalirefun", "Valida préstamos refundidos."),
        heading("lbtotros", "Otros"),
        chk("cvisuacarg", "Desglosar monto aplicado en la ND con desembolso"),
        chk("cutilopera", "Utilizar Actividad Económica por Operación"),
        chk("cverlinrev", "Utilizar solo líneas revolutivas para visualizar el disponible"),
        chk("cutidesemb", "Monto descontado sobre lo desembolsado."),
        chk("cdissobpla", "Distribuir Sobrantes al Aplicar en Firme las Planillas"),
        chk("cusarancrl", "Utiliza Rango de Montos para la Cancelación de Créditos"),
        num("nmtorangmi", "De", kAmount),
        num("nmtorangma", "a", kAmount),
        chk("cgestixlin", "Utiliza Gestiones de Cobro de Crédito por Línea"),
        cbo("cmbCodigoges", "ccodigoges", "Gestión para Cobro Judicial"),
        cbo("cmbcodgesarre", "codgesarre", "Gestión para arreglos de pagos"),
        cbo("cmbccodtipacc", "ccodtipacc", "Tipo de trámite predeterminado"),
        cbo("CbocCodCustod", "ccodcustod", "Entidad custodia por defecto"),
        cbo("cbocForOrdCom", "cforordcom", "Formato de órdenes de compra:"),
        button("cmdFormatoPrevio", "Vista previa"),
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
        chk("cusafonlin", "Utiliza fondo solidario por línea de crédito"),
        dt("dfecinifon", ""),
    };
}

// The three interest modes are separate Check fields, each with its own column name, so nothing in
// this list makes them exclude one another. The closing date, by contrast, is one Option field
// that holds a single code, P or F.
std::vector<Field> crfpparame::page2Fields() {
    return {
        heading("lbtmodo", "Modo cálculo de intereses corrientes"),
        chk("modo_cf", "Flat (CF)"),
        chk("modo_cn", "Cuota Nivelada (CN)"),
        chk("modo_cd", "Cuota Descendente (CD)"),
        chk("cintereflu", "Modalidad de interés fluctuante"),
        chk("ctasarevis", "Tasa de interés revisable"),
        num("nperiorevi", "Periodicidad revisable en días", "9999"),
        opt("OptcAjustaRev", "cajustarev", "Al aplicar revisión o fluctuación de tasas, ajustar",
            {QStringLiteral("Cuota"), QStringLiteral("Plazo")}, {QStringLiteral("C"), QStringLiteral("P")}, "P"),
        chk("cdiscreglo", "Controla disponibilidad de crédito global"),
        chk("cdistiempo", "Incremento de disponible según tiempo"),
        chk("ccrerevolu", "Maneja concepto de crédito revolutivo"),
        chk("cdesemprog", "Permite desembolsos programados"),
        chk("ccuotacrec", "Maneja concepto de cuota creciente"),
        chk("cguardfact", "Guardar # de Operación como # de Factura(Cuentas x Pagar)"),
        num("ndevalmone", "Promedio devaluación diaria", "9,999.9999"),
        chk("cusaconsga", "Maneja consecutivo global de garantías"),
        num("nconsegara", "", "999,999,999"),
        num("nmontalert", "Monto mínimo para el envío de alerta de correo.", kAmount),
        txt("cmenrefaut", "Mensaje de refundicion automática:", 60),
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
        acc("ccuentinte", "Intereses Corrientes"),
        acc("ccuentmora", "Intereses Moratorios"),
        acc("ccuentacxc", "Cuentas por Cobrar"),
        acc("ccuentadxc", "Documentos por Cobrar"),
        acc("ccuentacxp", "Cuentas por Pagar"),
        acc("cinterxcob", "Intereses ganados no percibidos"),
        acc("ccuentaicp", "Intereses por pagar",
            "Cuenta para el registro de una cuenta por pagar cuando se realizan pagos por adelantado de intereses."),
        acc("ccuentaaig", "Ingreso de intereses (COA)", "Intereses ganados no percibidos de creditos morosos"),
        acc("ccuentadcc", "Intereses por cobrar (COD)",
            "Cuenta para registrar los intereses por cobrar en una cuenta de orden deudora."),
        heading("lbttransac", "Tipos de transacción al aprobar créditos"),
        chk("ctransandb", "Transferencia"),
        chk("ctransache", "Solicitud"),
        chk("ctransagir", "Giro en tránsito"),
        chk("ctransacxp", "Cuenta por Pagar"),
        chk("ctransapro", "Producto"),
    };
}

// The list goes into a local variable, unlike on pages 1, 2, 4 and 5, because one field still has
// to be changed before the list is returned.
std::vector<Field> crfpparame::page3Fields() {
    std::vector<Field> f{
        heading("lbtemision", "Parámetros para emisión del comprobante de solicitudes de crédito"),
        chk("cemidatins", "Emitir datos de la institución"),
        chk("prod_emite", "Emitir productos (Disponibilidades)"),
        chk("prod_muestra", "Muestra Productos"),
        chk("prod_ninguno", "No emitir"),
        chk("cemicargos", "Emitir cargos"),
        chk("cemiopedeu", "Emitir operaciones pendientes del deudor"),
        chk("cemiopefia", "Emitir operaciones pendientes del fiador"),
        chk("cemiprofia", "Emitir productos del fiador"),
        chk("cemifiadeu", "Emitir fianzas pendientes del deudor"),
        chk("cemifiafia", "Emitir fianzas pendientes del fiador"),
        chk("cfiadresum", "Emitir datos del fiador resumidos"),
        chk("cemidispon", "Emitir disponibilidades"),
        chk("cemirefina", "Emitir refinanciamientos"),
        chk("cemigarpre", "Emitir garantías prendarias"),
        chk("cemigarhip", "Emitir garantías hipotecarias"),
        chk("cemiotrgar", "Emitir otras garantías"),
        chk("cemidester", "Emitir desembolso a terceros"),
        chk("cemiproved", "Emitir detalle de desembolsos a proveedores"),
        chk("cemifirmas", "Emitir firmas sin espacio de observaciones"),
        chk("cemicanfia", "Emitir cancelaciones a terceros, fianzas o atrasos de fiadores"),
        chk("cindatraso", "En la Solicitud de Crédito indicar si esta atrasado en sus operaciones"),
        chk("cdeceroref", "Permite desembolso en cero en refundiciones"),
        chk("cvisoatras", "Emitir cuotas atrasadas del deudor"),
        chk("cutilranma",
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
        txt("creposolic", "Formato de la solicitud de crédito", 50),
        txt("crepoaprob", "Formato de la aprobación de crédito", 50),
        txt("creporapid", "Formato de crédito rápido", 50),
        txt("creptracre", "Formato Transacciones de Crédito", 50),
        txt("crepoadici", "Comprobante Adicional.", 50),
        txt("crdescripc", "Comentario:", 500, FieldKind::Memo),
        num("nconsecuac", "Consecutivo de análisis de crédito", "99999999"),
        txt("cleyencomp", "Leyenda comprobante de aprobación", 1000, FieldKind::Memo),
        heading("lbtsalario", "Salario Mínimo Aceptado"),
        num("nsalminsem", "Monto Semanal", kAmount),
        num("nsalminqui", "Monto Quincenal", kAmount),
        txt("crcantfirm", "Firmas en solicitudes:", 1),
        txt("crcomentra", "Comentario para créditos rápidos", 240, FieldKind::Memo),
        num("nfianzatop", "Monto real de fianza tope", kAmount,
            "Este valor se visualizará en el reporte Resumen de análisis de créditos"),
    };
    // Gives the one-character field for the number of signatures a digit mask, which txt can't
    // take. The match is on the column, not on the control name txtcrcantfirm. If the column is
    // renamed in the list but not here, the loop finds nothing and the mask is silently lost.
    for (Field& x : f)
        if (x.column == QLatin1String("crcantfirm")) x.mask = QStringLiteral("9");
    return f;
}

// Settings about excedentes appear twice on this tab. The web ones at the end of this list, such
// as ccodilingl, are parameter columns like the rest of the page, while the line and monthly
// percentages come from surplusFields and belong to the other table.
std::vector<Field> crfpparame::page4Fields() {
    return {
        heading("lbtdisponibles", "Disponibles y Capacidad de Pago"),
        chk("cutisolest", "Se utilizan solicitudes en estudio para las disponibilidades"),
        chk("cutisolecr", "Se utilizan solicitudes en estudio para las disponibilidades en créditos rápidos"),
        chk("cuticuocap", "Utiliza cuotas y cargos de los productos en el cálculo de la capacidad de pago"),
        chk("cdisvalcon", "Valida disponibilidades con las condiciones de aprobación"),
        chk("cglosalbru", "Utiliza el salario bruto para la disponibilidades globales"),
        chk("cplandispo", "Considera proyección de movimientos en tránsito para cálculo de disponible"),
        chk("cinirapdis", "Iniciar proceso de crédito rápido con revisión de disponibilidad"),
        chk("cconsicuot", "Considerar cuotas de préstamos vigentes"),
        chk("cinctieglo", "Aplica incremento por tiempo en el cálculo del disponible global"),
        chk("cmaxnormal", "Disponible de crédito es limitado por el máximo de la línea."),
        chk("cnouplatra", "No utilizar planillas en tránsito en el cálculo del disponible"),
        chk("cconcreddi",
            "Considerar saldo de operaciones + intereses a la fecha al evaluar el cálculo de disponible de créditos."),
        chk("ccamliauto", ""),
        num("ndiascamli",
            "Días para realizar el cambio de líneas a créditos de asociados que se les aplicó un reingreso:", kDays),
        num("nporceneto", "Porcentaje de Salario Bruto para tener disponible de crédito", kRate),
        heading("lbtlineaesp", "Parámetros línea especial (0000000036)"),
        num("nporsalbru", "Porcentaje a considerar en el salario bruto:", kRate),
        num("nporsalnet", "Porcentaje a considerar en el salario neto:", kRate),
        num("nporcedisp", "Porcentaje que se aplicar sobre el total del disponible que posee el asociado", kRate),
        num("nsobcreglo", "Permite sobregirar el disponible de crédito global en un monto de:", kAmount),
        num("nsobcrelin", "Permite sobregirar el disponible de crédito por línea en un monto de:", kAmount),
        heading("lbtexcweb", "Parámetros de crédito de excedentes desde la web:"),
        chk("cfecvencgl", "Aplica fecha de vencimiento en Varevud Ir Evovu"),
        dt("dfechvengl", "Fecha de vencmiento"),
        cbo("cbmCcodilinGL", "ccodilingl", "Línea de crédito a usar para la lógica de excedentes desde la web."),
        txt("ccomenapro", "Comentario aprobación de crédito", 250, FieldKind::Memo),
    };
}

// Builds three opening entries, twelve monthly percentages and three closing fields, 18 in all.
// Its columns must exist in the surplus definitions, not in the parameter ones, because buildPages
// gives this panel a separate column table.
std::vector<Field> crfpparame::surplusFields() {
    std::vector<Field> f{
        heading("lbtexcedentes", "Parámetros de disponibilidad para créditos sobre excedentes"),
        cbo("cboLineas", "ccodigolin", "Línea de crédito a utilizar para créditos sobre excedentes"),
        heading("lbtmeses", "Porcentaje mensual para disponible sobre excedentes"),
    };
    // Captions only; the matching columns come from the schema by position. The order here must
    // therefore be the order of surplusMonths(), or a percentage would be stored under a different
    // month from the one shown.
    static const char* const months[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                         "Agosto", "Setiembre", "Octubre", "Noviembre", "Diciembre"};
    // The bound is a literal: months has exactly 12 entries, and surplusMonths() must have at
    // least 12, since at(i) doesn't allow an index past the end.
    for (int i = 0; i < 12; ++i) {
        // For i = 0 the caption is "Enero", the column is the first entry of surplusMonths(), and
        // the control name is txt followed by that entry. The shape is the one num gives, with a
        // mask of four decimals.
        Field m{QStringLiteral("txt") + schema::credit::surplusMonths().at(i), QString::fromLatin1(months[i]),
                FieldKind::Amount, 0, QStringLiteral("9999.9999"), schema::credit::surplusMonths().at(i)};
        f.push_back(m);
    }
    // Appended after the loop so that the closing fields follow December rather than separate the
    // heading from its months.
    f.push_back(dt("dfecfinint", "Fecha en que finaliza el cobro de intereses sobre excedentes"));
    f.push_back(cbo("cboCodCargos", "ccodigocar", "Código del cargo asignado para registrar el ingreso diferido"));
    // The column ctipasient is also listed on page 2 for another combo. The two don't clash
    // because each panel is bound to its own table; moving this field into a parameter page would
    // bind it to the wrong value.
    f.push_back(cbo("cboTipAsient", "ctipasient", "Tipo de asiento para registro de ingresos mensuales"));
    return f;
}

// CbocTipAsient5 and OpgEstadoAct5 end in 5 because page 2 already has controls with the same
// names without it. Their columns differ as well, ctipasienc and cgenerarpr. Keep cnomoradia
// directly before ndiasnodev, whose caption "días" completes its sentence.
std::vector<Field> crfpparame::page5Fields() {
    return {
        dt("dpercierrd", "Fecha de último Cierre Diario"),
        yesNo("OpgEstadodia", "cfechaflex", "Cierre Diario (basado en pagos por cajas o proyecciones)"),
        cbo("CbocTipAsient5", "ctipasienc", "Tipo de asiento contable para Cierre Diario"),
        cbo("cmbTipAsieRever", "ctipasienr", "Tipo de asiento contable para Reversión Intereses"),
        yesNo("OpgEstadoAct5", "cgenerarpr", "Utiliza concepto de interés devengado"),
        yesNo("OpgEstadoISD", "cgenerarid", "Utiliza interés diario en la cuota del préstamo"),
        num("ndiascambi",
            "Cantidad máxima de días transcurridos desde el último pago para permitir realizar el cambio de día de pago",
            kDays),
        yesNo("Opg_cIndImpIVA", "cindimpiva", "Utiliza Impuesto al Valor Agregado (I.V.A.)"),
        num("nbaseimp", "Tasa para determinar la base imponible I.V.A.", kRate),
        num("nimpiva", "Tasa de impuesto I.V.A.", kRate),
        acc("ccuentaiva", "Cuenta de impuesto I.V.A."),
        chk("cregistrad", "Registrar intereses devengados."),
        cbo("cmbIntDev", "ctipdeveng", "Tipo de asiento para intereses devengados:"),
        dt("dfecinidev", "Fecha para inicio de devengo:"),
        opt("OpgcStaPlaDev", "cstapladev", "Considerar cuotas en:",
            {QStringLiteral("Tránsito"), QStringLiteral("Pendiente"), QStringLiteral("Ambas")},
            {QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("A")}, "A"),
        chk("cnomoradia", "Omite operaciones del proceso de devengo por morosidad en días mayor a "),
        num("ndiasnodev", "días", kDays),
        cbo("CmbcTipDevRev", "ctipdevrev", "Tipo de asiento para reversión de intereses devengados:"),
        chk("crecdevpla", "Generar el proceso de registro de devengo al aplicar la proyeccción de movimientos"),
        chk("cpefrebaex", "Permite fiadores con rebajos externos"),
    };
}

// Meant to run once per form: a second call would create another tab widget, overwrite the
// Pageframe1 and m_surplus pointers and add five more panels to m_form.
void crfpparame::buildPages() {
    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    // Creates one tab and returns the inner widget, not the scroll area, because the panels are
    // stacked in the inner widget's layout. The caption is read as UTF-8 for its accents, the
    // object name as Latin-1.
    auto page = [this](const char* caption, const char* name) {
        auto* scroll = new QScrollArea(Pageframe1);
        scroll->setObjectName(QString::fromLatin1(name));
        // Lets the inner widget follow the width of the tab. Without it the scroll area would keep
        // the widget at its own size.
        scroll->setWidgetResizable(true);
        auto* inner = new QWidget(scroll);
        // The pointer needn't be kept: constructing a layout with a widget as parent installs it
        // there, so inner->layout() returns it later. It has to exist before setWidget, as Qt
        // requires for the content of a scroll area to show properly.
        new QVBoxLayout(inner);
        // The scroll area takes ownership of inner from here on, so the whole chain is deleted
        // with Pageframe1.
        scroll->setWidget(inner);
        Pageframe1->addTab(scroll, QString::fromUtf8(caption));
        return inner;
    };
    // Each panel gets a host widget of its own, so calling this twice with the same inner widget
    // stacks two panels, as page 4 needs. The field list passed in is a temporary that ends with
    // the calling statement.
    auto panel = [](QWidget* inner, const std::vector<Field>& fields, int columns) {
        auto* host = new QWidget(inner);
        inner->layout()->addWidget(host);
        return new FieldPanel(host, fields, columns);
    };
    // The order of these calls fixes the tab order, with Page1 at index 0 and Page5 at index 4.
    QWidget* p1 = page("Generales", "Page1");
    QWidget* p2 = page("Valores Predeterminados", "Page2");
    QWidget* p3 = page("Conceptos y parámetros emisión de créditos", "Page3");
    QWidget* p4 = page("Disponible, Capacidad de Pago y otros", "Page4");
    QWidget* p5 = page("Base Devengado", "Page5");
    m_form.add(panel(p1, page1Fields(), 1));
    m_form.add(panel(p2, page2Fields(), 1));
    m_form.add(panel(p3, page3Fields(), 1));
    m_form.add(panel(p4, page4Fields(), 1));
    // Kept in its own member and not added to m_form, so operations on m_form don't reach it. Code
    // that loads, saves or clears the screen has to handle m_surplus separately. It is created
    // after the page 4 panel and so appears below it.
    m_surplus = panel(p4, surplusFields(), 1);
    m_form.add(panel(p5, page5Fields(), 1));
    // The stretch takes up spare height and keeps the panels at the top. It must come after all
    // panels: added inside page(), it would sit above them and push them down. The cast is valid
    // because page() installs a QVBoxLayout, and it is needed because QLayout has no addStretch.
    for (QWidget* inner : {p1, p2, p3, p4, p5}) static_cast<QVBoxLayout*>(inner->layout())->addStretch(1);
    // Runs once the five parameter panels have been added. What is passed is the address of the
    // schema's table, not a copy, so the function must go on returning a reference.
    m_form.setColumns(&schema::credit::paramColumnDefs());
    // Needs its own call because m_surplus is outside m_form. Without it the surplus fields would
    // have no column definitions from this function.
    m_surplus->setColumns(&schema::credit::surplusColumnDefs());
}
