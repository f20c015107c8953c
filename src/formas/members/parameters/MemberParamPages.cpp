/*
 * Describes the blocks of the screen as data: each function returns the field descriptors of one
 * block, in order, and creates no widget. The small builders fill a Field by position (name,
 * caption, kind, length, mask, column), which keeps the tables to about one entry per control. The
 * column is the link to the mapping classes, whose MemberParamValues looks names up in lower case,
 * so the mixed case of cUsaUltDia and its like does no harm. tipKeys refers to the controls by
 * name, so renaming one here means renaming it there too.
 */
#include "MemberParamPages.h"

namespace memberparams {

namespace {

// The captions hold accented letters as UTF-8 bytes, so they are decoded as such; this source has
// to stay saved in UTF-8.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The fourth slot carries the width in characters for a combo. The descriptor holds no rows: what
// the combo offers has to be supplied by whoever builds the screen.
Field list(const char* name, const char* caption, const char* column, int chars = 24) {
    return {u8(name), u8(caption), FieldKind::Combo, chars, {}, u8(column)};
}
// No length and no mask. The value is "S" or "N", as for the other ticks in MemberParamValues.
Field check(const char* name, const char* caption, const char* column) {
    return {u8(name), u8(caption), FieldKind::Check, 0, {}, u8(column)};
}
// Here the fourth slot is the length of the text. The kind can be changed for a memo or an
// upper-case box without another builder.
Field box(const char* name, const char* caption, const char* column, int length, FieldKind kind = FieldKind::Text) {
    return {u8(name), u8(caption), kind, length, {}, u8(column)};
}
// The length stays 0 and the mask goes in the fifth slot, so a longer number is allowed by
// lengthening the mask.
Field number(const char* name, const char* caption, const char* column, const char* mask) {
    return {u8(name), u8(caption), FieldKind::Amount, 0, u8(mask), u8(column)};
}
// Captions and codes are parallel lists: the first caption belongs to the first code, so both must
// have the same size and order. In the calls below the last argument is itself one of the codes,
// so the group has a valid choice to fall back on. The lists are taken by value and moved into the
// field.
Field options(const char* name, const char* caption, const char* column, QStringList captions, QStringList codes,
              const char* otherwise) {
    Field f{u8(name), u8(caption), FieldKind::Option, 0, {}, u8(column)};
    f.options = std::move(captions);
    f.values = std::move(codes);
    f.otherwise = u8(otherwise);
    return f;
}
// Without a column: a heading shows text and takes no part in reading or saving.
Field heading(const char* name, const char* caption) { return {u8(name), u8(caption), FieldKind::Caption}; }
// The description is optional. A null pointer leaves both the "desc" mark and the description's
// name unset, so the account has its button but no text beside it; the two are set together and
// should stay so.
Field account(const char* name, const char* caption, const char* column, const char* button, const char* description) {
    Field f{u8(name), u8(caption), FieldKind::Account, 35, {}, u8(column)};
    f.buttonName = u8(button);
    if (description) {
        f.extra = QStringLiteral("desc");
        f.descriptionName = u8(description);
    }
    return f;
}
// An ordinary text box with a button name added. The text itself is what gets saved, so a path can
// also be typed, and the length bounds it in both cases.
Field path(const char* name, const char* caption, const char* column, int length, const char* button) {
    Field f{u8(name), u8(caption), FieldKind::Text, length, {}, u8(column)};
    f.buttonName = u8(button);
    return f;
}

}  // namespace

// Fourteen combos, all with the default width. The order of the entries is the order in which the
// caller receives them, so a new default goes where it should appear and not at the end by habit.
std::vector<Field> defaultFields() {
    return {
        list("txtcedula", "Utiliza Cédula:", "cuticedul"),
        list("txttipo", "Tipo de Cédula:", "ctipocedul"),
        list("txtpago", "Tipo de Pago:", "ctipopagod"),
        list("txtdeduc", "Tipo Deducción:", "ctipodedud"),
        list("txtinstitu", "Institución:", "cinstidefa"),
        list("txtdivisi", "Centro de Trabajo:", "cdivisidef"),
        list("txtentida", "Entidad:", "cnomentdef"),
        list("txtentra", "Condición Primera:", "cconentrde"),
        list("txtsale", "Condición Segunda:", "cconsalide"),
        list("txtpresup", "Código Presupuesto:", "ccodpredef"),
        list("txtenvio", "Forma de Envío:", "cforenvdef"),
        list("txtcondic", "Condición Afiliado:", "cconafidef"),
        list("txtnacion", "Nacionalidad:", "cnaciodefa"),
        list("cmbgrabafec", "Modifica Fecha Salida:", "cingfesal"),
    };
}

// The codes "I" and "N" of the search criterion are the two that the Criterion rule can give, so
// no stored value leaves the group without a choice. A field may name a column that the
// installation's list leaves out, such as crutaimage: MemberParamValues then gives null for it,
// and changed does not write it because it walks the list and not these fields. Txtnidempresa has
// no caption and follows the tick about the consecutive number for pensions, so the two should
// stay together.
std::vector<Field> masterFields() {
    return {
        heading("lbtCriterioBusca", "Criterio por defecto a utilizar en la búsqueda:"),
        options("OpgCriterioBusca", "", "ctipobusca", {u8("Identificación"), u8("Nombre")},
                {QStringLiteral("I"), QStringLiteral("N")}, "I"),
        check("chkcIgnoraVal", "Ignorar validaciones en el Mantenimiento de Clientes/Asociados", "cIgnoraVal"),
        check("Chkcutiempres", "Utilizar consecutivo para pensiones", "cutiempres"),
        number("Txtnidempresa", "", "nidempresa", "9999999999"),
        check("chkEncriptCla", "Encripta la clave del Maestro de Clientes/Asociados.", "cencripcla"),
        check("chk_foto", "Mostrar fotografía del asociado en la consulta para usuarios", "cmuestfoto"),
        check("chk_chabcampca", "Habilita datos del asociado con SMS-GESTION APP-LINEA", "chabcampca"),
        check("chkBloqtrans", "Bloqueo de Transacciones en la Web", "cbloqtrans"),
        check("ChkImpTabPag", "Habilitar Impresión en la Tabla de Pagos", "cImpTabPag"),
        check("chkingaso", "Modificar la fecha de ingreso a la Asociación", "permodfech"),
        check("Chkccleyusura", "Utiliza carga manual de salario neto para capacidad de pago", "ccleyusura"),
        check("CHK_ccapacespe", "Capacidad de pago ESPECIAL", "ccapacespe"),
        check("chkcpermeneda", "Permite asociados menores de edad", "cpermeneda"),
        check("chkcbloqueinf", "Bloquear la edición en información personal", "cbloqueinf"),
        box("txtImagen", "Imagen:", "crutaimage", 255),
        box("txt_titboleta", "Título de la boleta de ferias:", "ctitubolet", 100),
    };
}

// The memo has no caption because the heading before it serves as one. The two senders repeat the
// captions "Nombre:" and "Puesto:", so only the control and column names, ending in 1 and 2, tell
// them apart.
std::vector<Field> birthdayFields() {
    return {
        heading("lbtccommemail", "Comentario para el e-mail de cumpleaños y remitentes:"),
        box("edtccommemail", "", "ccommemail", 1000, FieldKind::Memo),
        box("txtnombre1", "Nombre:", "cnombmail1", 30),
        box("txtpuesto1", "Puesto:", "cpuesmail1", 30),
        box("txtnombre2", "Nombre:", "cnombmail2", 30),
        box("Txtpuesto2", "Puesto:", "cpuesmail2", 30),
    };
}

// Wider than the default combo, 34 against 24. Entering comes first and leaving second, each with
// its own column.
std::vector<Field> labourFields() {
    return {
        list("cmbcondlae", "Condic. Laboral al Ingreso :", "ccodcondle", 34),
        list("cmbcondlas", "Condic. Laboral Liquidado :", "ccodcondls", 34),
    };
}

// "S" stands for the first wording and "N" for the second, paired by position: "Asociado" is "S"
// and "Cliente" is "N". Swapping the captions alone would reverse the meaning of the values
// already stored.
std::vector<Field> wordFields() {
    return {
        options("opgcesasociad", "", "cesasociad", {QStringLiteral("Asociado"), QStringLiteral("Cliente")},
                {QStringLiteral("S"), QStringLiteral("N")}, "N"),
        options("opgcescentrab", "", "cescentrab", {QStringLiteral("Centros de Trabajo."), u8("Unidades Programáticas")},
                {QStringLiteral("S"), QStringLiteral("N")}, "N"),
    };
}

std::vector<Field> liquidationListFields() {
    // Both are built ahead of the table: sameRow has no slot in the builders and must be set on a
    // named object. The button asks for the row of the field before it, so dots has to come
    // directly after more; an entry put between them would take the button to its own row. The
    // button has no column, so it saves nothing.
    Field more = check("chkusamasprocu", "Más Productos a Custodia", "cusamaspcu");
    Field dots{QStringLiteral("cmdahcusto"), QStringLiteral("..."), FieldKind::Button};
    dots.sameRow = true;
    return {
        number("TXTCONSECUTIVO", "Consecutivo de Liquidaciones", "cconsliqui", "9999999999"),
        list("cmbcmoviliqui", "Tipos de Movimiento para Productos", "cmoviliqui"),
        list("cmbcconcepliq", "Tipos de Concepto para Créditos", "cconcepliq"),
        list("cmbcprocusori", "Producto para Origen Custodia", "cprocusori"),
        list("cmbcprocusdes", "Producto para Destino Custodia", "cprocusdes"),
        list("cmbcmovicusor", "Tipos de Movimiento para Custodia Origen", "cmovicusor"),
        list("cmbcmovicusde", "Tipos de Movimiento para Custodia Destino", "cmovicusde"),
        list("cmbcprocusoEX", "Producto para Origen Custodia (Moneda Extranjera)", "cprocusoEX"),
        list("cmbcprocusdEX", "Producto para Destino Custodia (Moneda Extranjera)", "cprocusdEX"),
        list("cmbcprosalsob", "Producto para el sobrante de liquidación", "cprosalsob"),
        list("cmbctipasient", "Tipo de Asiento para la Liquidación", "ctipasient"),
        list("Cmbctipasiben", "Tipo de asiento para pago de beneficios", "ctipasiben"),
        more,
        dots,
    };
}

// The limits differ by column: 250 for the two comments, 350 for the additional one and 100 for
// the mail address. Only the additional comment is a memo, and so can hold the line breaks that
// plainText and markedLines deal with on saving.
std::vector<Field> liquidationTextFields() {
    return {
        box("txtccomenliq1", "Comentario para el sobrante de ahorros", "ccomenliq1", 250),
        box("txtccomenliq2", "Comentario para el saldo al descubierto", "ccomenliq2", 250),
        box("edtMensaje", "Comentario Adicional", "cmensajead", 350, FieldKind::Memo),
        box("txtdetacorreo", "Correo para comprobante de liquidaciones:", "ccorreoliq", 100),
    };
}

// Ticks only, each with its own column. Two of them have nearly the same caption and nearly the
// same name: chkajusplaz holds cajuplazca, the column of client 0090, and chkcajusplazo holds
// cajusplazo. They are separate settings, so a change to one must not be copied to the other by
// mistake. Long captions are broken after the control's name only to keep the source narrow.
std::vector<Field> liquidationOptionFields() {
    return {
        check("CKplanitrans", "Considerar movimientos en tránsito", "caplantran"),
        check("chkcaplfecren", "Aplica fecha de renuncia en la liquidación de asociados", "caplfecren"),
        check("chkReing", "Actualiza fecha de productos en Reingreso con última fecha de planilla cancelada", "cpermfecpl"),
        check("Chkcutidatcre", "Utilizar los datos originales del credito, al calcular nueva cuota", "cutidatcre"),
        check("chkcambinst",
              "Ejecutar Cambio de Institución y Proyección en Reingresos y Anulación de la liquidación", "cvacaminst"),
        check("chkcutfeliqin",
              "Indica si utiliza la fecha de liquidación para el cálculo de intereses en la proyección.", "cutfeliqin"),
        check("chkliquicuenttransi", "Se realiza liquidación contra cuenta transitoria", "cliqcuentr"),
        check("chkcrecaintcr", "Recalcula días de intereses en caso de créditos al descubierto en liquidación",
              "crecaintcr"),
        check("chkcusafepare", "Usar Fecha de último abono para el cálculo de intereses en la liquidación.", "cusafepare"),
        check("chkcusaultdia", "Usar Fecha del último día del mes el cálculo de intereses en la liquidación.",
              "cUsaUltDia"),
        check("chkajusplaz", "Ajusta el plazo a liquidar un asociado y se genere el cambio de línea", "cajuplazca"),
        check("chkcajusplazo", "Ajusta el plazo al liquidar un asociado y se genere cambio de línea", "cajusplazo"),
        check("Chkcusapriori", "No se consideran productos con prioridad cero", "cusapriori"),
        check("Chkcnocusrenu", "No se consideran cargos de custodia en renuncia interna", "cnocusrenu"),
        check("ChkcUsaCorPen",
              "Utiliza la frecuencia de la institución para el cálculo de intereses en créditos de exasociados",
              "cUsaCorPen"),
        check("ChkcManTraLiq",
              "Mantener planilla en estado Tránsito si el abono parcial en liquidaciones no cancela toda la planilla.",
              "cManTraLiq"),
        check("ChkcIntCorLiq",
              "Cobra intereses totales de la planilla hasta la fecha de corte en liquidación de asociados", "cIntCorLiq"),
        check("chabautliq", "Habilitar lógica para  proceso de autorización de liquidaciones.", "chabautliq"),
    };
}

// The tick comes before the account, bank and bank account that go with it. The account's control
// has the same name as its column, ccuentacon, while its button and description have names of
// their own. The bank stands before the bank account, in the order in which a user narrows the
// choice.
std::vector<Field> secondChequeFields() {
    return {
        check("chkdoscheq", "Generar dos cheques en la liquidación", "cgendosche"),
        account("ccuentacon", "Cuenta contable:", "ccuentacon", "cmdbuscacta", "cdescripc1"),
        list("CboInstBancaria", "Inst. Bancaria:", "ccodbanche", 30),
        list("CboCtaBancaria", "N° Cuenta:", "cctabanche", 30),
    };
}

// Two ticks with the account between them: the first concerns ccuentaliq, the second the account
// defined in the institution. The descriptors put no exclusion between the two, so both can be
// ticked as far as this table goes.
std::vector<Field> contributionFields() {
    return {
        check("chkccambliqut", "En liquidación total enviar el monto del aporte patronal contra cuenta contable",
              "ccambliqut"),
        account("ccuentaliq", "Cuenta contable:", "ccuentaliq", "cmdccuentaliq", "txtdescrip2"),
        check("chkcusactains",
              "Indica si en la liquidación total se utiliza la cuenta contable que se define en la institución",
              "cusactains"),
    };
}

// No builder makes a date, so that field is written out in full. Its empty fifth slot must stay:
// without it the column's name would land in the place of the mask and the date would be tied to
// no column.
std::vector<Field> reentryFields() {
    return {
        check("Chkcreingcust", "Activa manejo de lógica de Aporte en Custodia en reingresos", "creingcust"),
        number("txtncantreing", "Cantidad de renuncias para no realizar el traslado del Aporte en Custodia", "ncantreing",
               "99999"),
        {QStringLiteral("txtdfecreingr"), u8("Fecha para activar la nueva lógica"), FieldKind::Date, 0, {},
         QStringLiteral("dfecreingr")},
    };
}

std::vector<Field> statementFields() {
    // A spin box takes its limits as "1:6" in the slot that holds the mask of a number, and so it
    // is also written out by hand.
    Field spin{QStringLiteral("Spnncaractere"), u8("Número de Caracteres para la contraseña"), FieldKind::Spin, 0,
               QStringLiteral("1:6"), QStringLiteral("nnumcclave")};
    // The comment box has room for 500 characters because it stands for two columns; the reader's
    // commentLimit gives the shorter limit while another format is chosen. The extension box at
    // the end names no column, so neither the reader nor the writer fills or saves it through the
    // listed columns.
    return {
        check("chkfianzas", "Mostrar por defecto en estado de cuenta las fianzas del deudor.", "cmuestfian"),
        check("chkfiaxoper", "Mostrar por defecto en estado de cuenta las fianzas por operación.", "cfiadxoper"),
        check("chkdispon", "Mostrar por defecto en estado de cuenta el resumen de disponibilidades.", "cmuesdispo"),
        list("CmbFormatoReporte", "Formato estado de cuenta por defecto:", "crepestcta", 30),
        list("cmbFormatoCorreo", "Formato estado de cuenta por correo:", "cRepCorreo", 14),
        box("TxtFormatoClave", "Formato para impresión de contraseñas:", "cRepoClave", 30, FieldKind::Upper),
        spin,
        path("txtCRUTASALID", "Ruta para salvar Estados de Cuenta:", "crutasalid", 250, "cmdrutenvio"),
        box("txtDescrip", "Comentario:", "ccomentari", 500, FieldKind::Memo),
        path("txtcrutaenvmo", "Ruta para Archivos Moore:", "crutaenvmo", 250, "cmdcrutaenvmo"),
        {QStringLiteral("cextencion"), u8("Extensión de archivo de envío de estados de cuenta:"), FieldKind::Upper, 3},
    };
}

// The donations account passes no description, the case for which the account builder accepts a
// null pointer. The two numbers have masks of five digits, which agrees with the bounds of 99999
// that the Count rule puts on a saved number.
std::vector<Field> statementMailFields() {
    return {
        box("cemailcome", "Detalle de correo :", "cemailcome", 1000, FieldKind::Memo),
        number("nbloquemai", "Cantidad de envíos por lote", "nbloquemai", "99999"),
        number("ntimertime", "Tiempo de espera entre envíos", "ntimertime", "99999"),
        account("txtccuentadon", "Cuenta Contable donaciones:", "ccuentadon", "cmdccuentadon", nullptr),
        path("txtcrutaadicional", "Ruta adjunto adicional de correo:", "crutaadici", 250, "cmdcrutaadicional"),
    };
}

const std::vector<TipKey>& tipKeys() {
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid and callers need no copy. The keys are listed by hand because they do not follow
    // from a control's position: 014 is skipped, and asfpparame033 serves three combos. A control
    // that is missing here, such as cmbgrabafec, has no key.
    static const std::vector<TipKey> keys = {
        {"txtcedula", "asfpparame001"},     {"txttipo", "asfpparame002"},       {"txtpago", "asfpparame003"},
        {"txtdeduc", "asfpparame004"},      {"txtinstitu", "asfpparame005"},    {"txtdivisi", "asfpparame006"},
        {"txtentida", "asfpparame007"},     {"txtentra", "asfpparame008"},      {"txtsale", "asfpparame009"},
        {"txtpresup", "asfpparame010"},     {"txtenvio", "asfpparame011"},      {"txtcondic", "asfpparame012"},
        {"txtnacion", "asfpparame013"},     {"cmbcondlae", "asfpparame015"},    {"cmbcondlas", "asfpparame021"},
        {"cmbcmoviliqui", "asfpparame030"}, {"cmbcconcepliq", "asfpparame031"}, {"cmbcprocusori", "asfpparame032"},
        {"cmbcprocusdes", "asfpparame033"}, {"cmbcmovicusor", "asfpparame034"}, {"cmbcmovicusde", "asfpparame035"},
        {"cmbcprocusoEX", "asfpparame033"}, {"cmbcprocusdEX", "asfpparame033"}, {"cmbcprosalsob", "asfpparame036"},
        {"cmbctipasient", "asfpparame037"}, {"txtccomenliq1", "asfpparame039"}, {"txtccomenliq2", "asfpparame038"},
    };
    return keys;
}

}  // namespace memberparams
