/*
 * Describes the columns of the credit-line record in one constant table and serves them to the
 * program as LineColumn entries. Each row of kRows joins the database definition, the way the
 * value is shown, its page and caption, the value a new line starts with and the clients or flags
 * it depends on. On first use lineColumns() has build() convert the rows, in table order, and
 * keeps the result for the rest of the run. lineColumn() and lineColumnDefs() both read that one
 * list, so a column is added or changed only in the table.
 */
#include "LineColumns.h"

#include <cstddef>
#include <iterator>

namespace schema::credit {

namespace {

// The table is constant data of literals: the compiler lays the rows out as they stand
// instead of generating code that builds each one, and lineColumns() turns them into
// LineColumns once, at first use. (Built of QStrings and ColumnDefs in one function, the
// table took minutes to compile.)

using Enc = LineEncoding;

// A column of the record, as schema's builders of ColumnDef take it.
struct Col {
    // Decides in toDef() which schema builder is called, and with it which of the fields below are
    // read at all; the others are ignored for that kind.
    ColumnKind kind = ColumnKind::Text;
    // Handed to the definition with its capitals as written. Look-ups ignore case, so two rows
    // must not differ in case alone.
    const char* name = nullptr;
    // For an amount this is the total number of digits, decimals included: 11 with scale 2 leaves
    // nine before the point, and 9 with scale 6, as in nporcdescu, leaves only three.
    int width = 0;                       // Text: characters; Numeric: precision
    int scale = 0;                       // Numeric: decimals
    // The default of the database column, not what a new line starts with: cTasaRefer defaults to
    // "T" here, while its row starts a new line with an empty text.
    const char* defaultText = nullptr;   // Text: the default text; none: ''
    qint64 defaultNumber = 0;            // Whole
    // A single UTF-16 unit, so toDef() can make a QChar of it directly. It is not limited to yes
    // and no: clinsalbru uses 'B'.
    char16_t defaultFlag = u'N';         // Flag
    // Applied by toDef() as a last step on top of the finished definition, so it combines with any
    // kind.
    bool nullable = false;
};

// These short builders share their names with those in namespace schema and hide them here. That
// is why toDef() has to write schema::text and so on in full.
constexpr Col text(const char* n, int width, const char* defaultText = nullptr) {
    // The braces fill the leading fields in declaration order, so moving a field of Col changes
    // what these lists set.
    Col c{ColumnKind::Text, n, width};
    // Set by name because `scale` lies between the width and the default text.
    c.defaultText = defaultText;
    return c;
}
// Takes no width. The default is 'N' unless the row says otherwise, as cCapacPago does with 'S'.
constexpr Col flag(const char* n, char16_t defaultFlag = u'N') {
    Col c{ColumnKind::Flag, n};
    c.defaultFlag = defaultFlag;
    return c;
}
// Precision first, then decimals: amount("nporceCCSS", 5, 2) holds up to 999.99.
constexpr Col amount(const char* n, int precision, int scale) { return Col{ColumnKind::Numeric, n, precision, scale}; }
// The second argument is the default number, not a width: whole("nDdiasBase", 1) is a whole number
// that defaults to 1.
constexpr Col whole(const char* n, qint64 defaultNumber = 0) {
    Col c{ColumnKind::Whole, n};
    c.defaultNumber = defaultNumber;
    return c;
}
constexpr Col date(const char* n) { return Col{ColumnKind::Date, n}; }
// Works on its own copy of the column and wraps another builder, as in nullable(text("ccodprovee",
// 10)).
constexpr Col nullable(Col c) {
    c.nullable = true;
    return c;
}

// A new line's value: where it comes from, and the value itself when it is given.
struct New {
    // Kept apart from the pointer below, since a null pointer alone could not tell an empty text
    // from a database null.
    enum class Kind { Null, Number, Text };
    // Tells the code that creates a line how to read the rest. For values that are typed, kept or
    // taken from the parameters, the value itself is only a placeholder, and this field has to be
    // looked at first.
    NewFrom from = NewFrom::Given;
    Kind kind = Kind::Null;
    // Wide enough for a 64-bit column, although given() takes an int.
    qint64 number = 0;
    const char* text = nullptr;    // Text: null for an empty text
    // Need not match the column's own name: ntasapisol starts from ntasapiso of the parameters, so
    // the name is spelled out in each row.
    const char* param = nullptr;   // Param: the column of crparametr
};

// Kind Text with no pointer, which toValue() turns into an empty text and not into a null.
constexpr New typed() { return {NewFrom::Typed, New::Kind::Text}; }
// Carries no value: toValue() gives an empty Value, and newFrom alone says that nothing is set.
constexpr New keeps() { return {NewFrom::Keeps}; }
// The zero and the null pointer only fill the places before `param` in the list. The name given
// must be a column of crparametr.
constexpr New param(const char* column) { return {NewFrom::Param, New::Kind::Null, 0, nullptr, column}; }
// given(0) lands here because the literal is an int, an exact match, and so becomes the number
// zero and not a null pointer to text.
constexpr New given(int n) { return {NewFrom::Given, New::Kind::Number, n}; }
// An empty literal is a real text: given("") starts the column empty, and given(" ") starts it
// with one blank, as cintsumres does.
constexpr New given(const char* t) { return {NewFrom::Given, New::Kind::Text, 0, t}; }
// Needed for the date columns and the nullable codes. Without this overload given(nullptr) would
// choose the one for text and start the column with an empty text instead of a null.
constexpr New given(std::nullptr_t) { return {NewFrom::Given, New::Kind::Null}; }

// One row of the table. Lists ("N|R|A", "0010|0035") are codes separated by "|".
struct L {
    // The place in the numbered list. Columns made by never() share the number 0, so it cannot
    // serve as a unique key; the name does.
    int number;
    Col col;
    // How the value is shown and stored, independent of the column's type: ctipoconve is a text
    // column with the encoding ChoiceNumber, and cEstadoRen is a flag column with the encoding
    // Choice. The encoding also picks the prefix in LineColumn::control().
    Enc encoding;
    // The screen page. Zero means that the column has no place on the screen, and control() then
    // answers with an empty name.
    int page;
    // A UTF-16 literal, so accented letters reach the QString unchanged. It may be empty, and it
    // may hold a line break, as for cpertasaes.
    const char16_t* caption;
    // Left alone, it means a given null; the rows replace it through n(). It is separate from the
    // default inside `col`, and the two can differ: cEstadoAct has the default "A" but starts
    // empty.
    New start{};
    // The codes a choice can take, in the order written. The start value need not be one of them:
    // cintsumres lists + and - but starts with a blank.
    const char* codeList = nullptr;
    // One client code, copied with the flag name below into the column's condition. A row can set
    // both, as ccreinfutu and cpercondis do.
    const char* clientCode = nullptr;
    const char* flagName = nullptr;
    // Unlike clientCode this is a list and goes to shownTo, not to the condition. "0010|0035|0027"
    // names three clients.
    const char* shownList = nullptr;
    // A single client code that ends in readFor. It does not replace shownList: cgrupogara sets
    // both to the same client.
    const char* readClient = nullptr;
    // Set for cCodigoLin alone, the code that identifies a line.
    bool isKey = false;
    // Overrides the control name that control() would otherwise build. It is needed where the name
    // follows no rule: cIntFecIni has ChkcIntFecIni, cenfovivie has chkcEnfoVivie and cincreprau
    // has CHKAJUSTNDB.
    const char* control = nullptr;

    // Holds what a row cannot do without; the optional rest is added by the calls below. Having a
    // constructor also means that a row cannot be written as a plain brace list that skips one of
    // these five.
    constexpr L(int number, Col col, Enc encoding, int page, const char16_t* caption)
        : number(number), col(col), encoding(encoding), page(page), caption(caption) {}
    // This and the calls after it return a changed copy and leave the original alone, so they
    // chain in any order inside a constant expression. Calling the same one twice keeps the last
    // value.
    constexpr L n(New v) const { L r = *this; r.start = v; return r; }
    // The list is stored as one text and split only in build(), so a "|" can never be part of a
    // code.
    constexpr L codes(const char* list) const { L r = *this; r.codeList = list; return r; }
    constexpr L client(const char* code) const { L r = *this; r.clientCode = code; return r; }
    // Takes the name of a flag such as prp_ccapacfiad, not a column name. Nothing here checks that
    // the flag exists.
    constexpr L when(const char* flag) const { L r = *this; r.flagName = flag; return r; }
    constexpr L shownTo(const char* clients) const { L r = *this; r.shownList = clients; return r; }
    constexpr L readFor(const char* client) const { L r = *this; r.readClient = client; return r; }
    // Takes no argument: a row is a key by having the call, and cannot be switched back later in
    // the chain.
    constexpr L key() const { L r = *this; r.isKey = true; return r; }
    constexpr L ctl(const char* name) const { L r = *this; r.control = name; return r; }
};

// Columns of the record that the credit-line screen neither reads nor writes: the
// availability settings of their own screen, the alias and the insurance percentage read
// by other areas, and the settings only the member inquiry's payment plan reads.
constexpr L never(Col d) { return L(0, d, Enc::Text, 0, u"").n(keeps()); }

// A row reads from left to right. Row 21 is a one-character text with the default "N", shown as a
// choice on page 1, starting as "N", with the codes N, R and A and the control OptcModalidad. The
// order counts, because build() keeps it and lineColumnDefs() hands the definitions on in it. Keep
// each name unique regardless of case: lineColumn() would find only the first of two, while both
// would reach the definitions. The captions are texts shown to users, so their wording is data and
// not a remark.
constexpr L kRows[] = {
        L(1, text("cCodigoLin", 10), Enc::Text, 1, u"Código de línea").n(typed()).key().ctl("TxtcCodigoLin"),
        L(2, text("cDetalleLi", 30), Enc::Text, 1, u"Descripción").n(typed()).ctl("TxtcDetalleLi"),
        L(3, whole("nPlaMaxFin"), Enc::Whole, 2, u"Plazo en días máximo aceptado").n(given(0)),
        L(4, text("cComentali", 100), Enc::Text, 1, u"Comentario sobre la línea").n(given("")).ctl("TxtcComentaLi"),
        L(5, flag("cIntereFlu"), Enc::YesNo, 1, u"Modalidad de interés fluctuante").n(param("cintereflu")).ctl("ChkcIntereFlu"),
        L(6, whole("nConsecOpe"), Enc::Whole, 2, u"Consecutivo de Operaciones").n(param("nconsecope")),
        L(7, whole("nConsecSol"), Enc::Whole, 2, u"").n(param("nconsecsol")),
        L(8, whole("nFiadorLin"), Enc::Whole, 2, u"Cantidad mínima de fiadores").n(given(0)),
        L(9, amount("nMontoMini", 11, 2), Enc::Number, 6, u"Monto mínimo a prestar").n(given(0)),
        L(10, amount("nMontoMaxi", 11, 2), Enc::Number, 6, u"Monto máximo a prestar").n(given(0)),
        L(11, whole("nPrioridad"), Enc::Whole, 1, u"Prioridad en liquidación").n(given(0)).ctl("SpnnPrioridad"),
        L(12, text("cPrefijoLi", 4), Enc::Text, 1, u"Prefijo de identificación").n(typed()).ctl("TxtcPrefijoLi"),
        L(13, flag("cDisCreGlo"), Enc::YesNo, 6, u"Controla disponibilidad de crédito global").n(param("cdiscreglo")),
        L(14, flag("cCapacPago", u'S'), Enc::YesNo, 6, u"Condicionado por la capacidad de pago").n(given("S")),
        L(15, amount("nPorcCapag", 11, 2), Enc::Number, 6, u"Porcentaje otorgado de capacidad de pago").n(given(0)),
        L(16, text("cCuentInte", 35), Enc::Account, 3, u"Intereses Corrientes").n(param("ccuentinte")),
        L(17, text("cCuentMora", 35), Enc::Account, 3, u"Intereses Moratorios").n(param("ccuentmora")),
        L(18, text("cCuentaCxc", 35), Enc::Account, 3, u"Cuentas por Cobrar").n(param("ccuentacxc")),
        L(19, text("cCuentaDxc", 35), Enc::Account, 3, u"Documentos por Cobrar").n(param("ccuentadxc")),
        L(20, text("cCuentaCxp", 35), Enc::Account, 3, u"Cuentas por Pagar").n(param("ccuentacxp")),
        L(21, text("cModalidad", 1, "N"), Enc::Choice, 1, u"Modalidad de crédito").n(given("N")).codes("N|R|A").ctl("OptcModalidad"),
        L(22, flag("cDisTiempo"), Enc::YesNo, 6, u"Incremento de disponible según tiempo").n(param("cdistiempo")),
        L(23, amount("nApliCance", 6, 2), Enc::Number, 2, u"Porcentaje cancelación aceptable de créditos vigentes para realizar refundiciones").n(given(0)),
        L(24, flag("cTasaRevis"), Enc::YesNo, 1, u"Tasa de interés revisable").n(param("ctasarevis")).ctl("ChkcTasaRevis"),
        L(25, whole("nPerioRevi"), Enc::Whole, 1, u"Periodicidad revisable en días").n(param("nperiorevi")).ctl("TxtnPerioRevi"),
        L(26, flag("cCreRevolu"), Enc::YesNo, 1, u"Maneja concepto de crédito revolutivo").n(param("ccrerevolu")).ctl("ChkcCreRevolu"),
        L(27, flag("cCuotaCrec"), Enc::YesNo, 1, u"Maneja concepto de cuota creciente").n(given("N")).ctl("ChkcCuotaCrec"),
        L(28, amount("nRetiroEfe", 11, 2), Enc::Number, 2, u"Monto máximo retiro de efectivo").n(given(0)),
        L(29, whole("nNumCreAut"), Enc::Whole, 2, u"Máximo créditos permitidos por persona").n(given(0)),
        L(30, whole("nNumSolAut"), Enc::Whole, 2, u"Máximo solicitudes permitidas por persona").n(given(0)),
        L(31, whole("nVigenSoli"), Enc::Whole, 2, u"Vigencia de una solicitud en días").n(given(1)),
        L(32, flag("cDesemProg"), Enc::YesNo, 1, u"Total de Desembolsos (ND) de acuerdo a monto aprobado").n(param("cdesemprog")).ctl("ChkcDesemProg"),
        L(33, text("cModCalcIn", 2), Enc::Choice, 1, u"Modalidad para cálculo interés.").n(param("cmodcalcin")).codes("CN|CD|CF|ST").ctl("OptModalInte"),
        L(34, flag("cPermLiqui"), Enc::YesNo, 3, u"Permite enfocar liquidaciones hacia otra línea").n(given("N")),
        L(35, text("cLineLiqui", 10), Enc::Code, 3, u"Línea a destinar liquidación").n(keeps()),
        L(36, amount("nInCreLiqu", 11, 2), Enc::Number, 3, u"Incremento tasa de interés al renunciar").n(given(0)),
        L(37, text("cTasaRefer", 1, "T"), Enc::Choice, 1, u"El tipo tasa de interés se define por:").n(given("")).codes("P|T").ctl("OptTasaRefer"),
        L(38, flag("cDesActLin"), Enc::YesNo, 1, u"Desactivar").n(given("N")).ctl("ChkDesActLin"),
        L(39, text("cTipAsient", 3), Enc::Code, 3, u"Tipo de asiento contable").n(param("ctipasient")),
        L(40, flag("cAplAsiBan"), Enc::Fixed, 0, u"N").n(given("N")),
        L(41, flag("cGenAsiCon", u'S'), Enc::Fixed, 0, u"S").n(given("S")),
        L(42, amount("nInterMora", 11, 2), Enc::Number, 1, u"Tasa de interés anual para cálculo de mora:").n(param("nintermora")).ctl("TxtnInterMora"),
        L(43, whole("nDdiasBase", 1), Enc::ChoiceNumber, 1, u"Días Base:").n(given(1)).shownTo("0329").ctl("OptnDdiasBase"),
        L(44, text("cCodMoneda", 3), Enc::Code, 2, u"Tipo de Moneda").n(keeps()),
        L(45, text("cCodiClasi", 3), Enc::Code, 2, u"Grupo").n(keeps()),
        L(46, flag("cBloqueoLi"), Enc::YesNo, 1, u"Permite bloqueos en proceso revisión de tasas").n(given("N")).ctl("ChkcBloqueoLi"),
        L(47, text("cAjustaRev", 1), Enc::Choice, 1, u"Al aplicar revisión o fluctuación de tasas, ajustar").n(param("cajustarev")).codes("C|P").ctl("OptcAjustaRev"),
        L(48, text("cOperador", 1, "+"), Enc::Choice, 1, u"Operador para refundiciones").n(given("+")).codes("+|-").ctl("OptcOperador"),
        L(49, amount("nPlaMinFin", 11, 2), Enc::Number, 2, u"Plazo en días mínimo aceptado").n(given(0)),
        L(50, flag("cCanceInte"), Enc::YesNo, 1, u"Acepta cancelar intereses por adelantado").n(given("N")).ctl("ChkcCanceInte"),
        L(51, amount("nCapPagFia", 11, 2), Enc::Number, 6, u"Porcentaje condicionado capacidad de pago del fiador").n(given(0)),
        L(52, flag("cFechaForm"), Enc::YesNo, 1, u"Considerar fecha 1er abono como fecha de formalización").n(given("N")).ctl("ChkcFechaForm"),
        L(53, flag("cAutoriCaj"), Enc::YesNo, 2, u"Autoriza a cajas realizar transacciones.").n(given("N")),
        L(54, flag("cPermiRefu"), Enc::YesNo, 2, u"Permite hacer refundición de deudas.").n(given("N")),
        L(55, flag("cUsarParam"), Enc::YesNo, 2, u"Referirse a consec. globales del núcleo.").n(given("N")),
        L(56, flag("cPasarVali"), Enc::YesNo, 2, u"Omitir validaciones solicitud de crédito").n(given("N")),
        L(57, flag("cAjustaCuo"), Enc::YesNo, 6, u"Permite ajustar cuota de ahorro (Producto)").n(given("N")),
        L(58, whole("nMesAntigu"), Enc::Whole, 2, u"Cantidad mínima en meses de afiliación").n(given(0)),
        L(59, text("cCuentaPol", 35), Enc::Fixed, 0, u"").n(given("")),
        L(60, flag("cTransaNDB"), Enc::YesNo, 3, u"Transferencia").n(param("ctransandb")),
        L(61, flag("cTransaChe"), Enc::YesNo, 3, u"Solicitud").n(param("ctransache")),
        L(62, flag("cTransaGir"), Enc::YesNo, 3, u"Giro en tránsito").n(param("ctransagir")),
        L(63, flag("cTransaCxP"), Enc::YesNo, 3, u"Cuenta por Pagar").n(param("ctransacxp")),
        L(64, flag("cUsaDecima", u'S'), Enc::YesNo, 1, u"Usar los decimales en los cálculos").n(given("S")).ctl("ChkcUsaDecima"),
        L(65, text("cTipoRedon", 1, "N"), Enc::Choice, 1, u"Redondear decimales").n(given("N")).codes("0|5|N|D").ctl("OptcTipoRedon"),
        L(66, text("cCodDeducc", 4), Enc::Code, 6, u"S").n(keeps()),
        L(67, flag("cTransaPro"), Enc::YesNo, 3, u"Producto").n(given("N")),
        L(68, flag("cTransProv"), Enc::YesNo, 3, u"Proveedor").n(given("N")),
        L(69, flag("cIncreSoli"), Enc::YesNo, 2, u"¿Consecutivo de solicitudes automático?").n(given("N")),
        L(70, text("cCodActivi", 4), Enc::Code, 2, u"Actividad Económica").n(keeps()),
        L(71, text("cInterxCob", 35), Enc::Account, 3, u"Intereses ganados no percibidos (CxC)").n(param("cinterxcob")),
        L(72, flag("cUsaCortei"), Enc::YesNo, 1, u"Usar fecha corte de proyección de las instituciones").n(given("N")).ctl("ChkcUsaCortei"),
        L(73, text("cFormaPago", 1, "P"), Enc::Choice, 1, u"Aplicar deducciones por defecto en").n(given("P")).codes("P|V").ctl("OptcFormaPago"),
        L(74, text("cpagsalbru", 1, "B"), Enc::Choice, 6, u"Calculado sobre salario:").n(given("B")).codes("B|N"),
        L(75, text("cCodiFuent", 3, "000"), Enc::Code, 2, u"Fuente de Recursos a utilizar:").n(given("000")),
        L(76, text("cintsumres", 1), Enc::Choice, 1, u"").n(given(" ")).codes("+|-").ctl("OpgIntSumRes"),
        L(77, text("cTipAsiAnu", 3), Enc::Code, 3, u"Tipo de asiento para anulaciones").n(param("ctipasianu")),
        L(78, whole("nAnuCrRapi"), Enc::Whole, 2, u"Máximo de días para anular créditos rápidos").n(given(0)),
        L(79, whole("nAnuCrNorm"), Enc::Whole, 2, u"Máximo de días para anular créditos normales").n(given(0)),
        L(80, flag("cBloqInter"), Enc::YesNo, 1, u"Bloquea Interés Ganado No Cobrado").n(given("N")).ctl("ChkBloqInter"),
        L(81, flag("cModiCuota"), Enc::YesNo, 6, u"Permite modificar la cuota del préstamo").n(given("N")),
        L(82, text("cMaximosGC", 1, "C"), Enc::Choice, 6, u"Validación de montos máximos es por:").n(given("C")).codes("C|L"),
        L(83, flag("cvalfianza"), Enc::YesNo, 2, u"Validar cantidad de fianzas por fiador").n(given("N")),
        L(84, whole("ncanfianza"), Enc::Whole, 2, u"Cantidad de Fianzas").n(given(0)),
        L(85, flag("cinclsolic"), Enc::YesNo, 2, u"Incluye solicitudes").n(given("N")),
        L(86, flag("cLiEgoista"), Enc::YesNo, 1, u"Permite generar solicitudes y créditos si el asociado/cliente posee operaciones en otras líneas.(Autorización de otras líneas)").n(given("N")).ctl("chkcLiEgoista"),
        L(87, flag("cLigPagWeb"), Enc::YesNo, 2, u"Mostrar en Varevud ir Evovu").n(given("N")),
        L(88, flag("cIntFecIni"), Enc::YesNo, 1, u"Intereses por Fecha de Inicio").n(given("N")).ctl("ChkcIntFecIni"),
        L(89, flag("cInteVenci"), Enc::YesNo, 1, u"Cobra Intereses al Vencimiento").n(given("N")).ctl("chkcInteVenci"),
        L(90, flag("cPermOrden"), Enc::YesNo, 3, u"Permite emitir ordenes de compra").n(given("N")),
        L(91, whole("nfiadormax"), Enc::Whole, 2, u"Cantidad máxima de fiadores permitidos").n(given(0)),
        L(92, flag("cligafactu"), Enc::YesNo, 2, u"Liga a facturación").n(given("N")),
        L(93, text("cBaseCance", 1, "P"), Enc::Choice, 2, u"").n(given("P")).codes("P|S|F"),
        L(94, flag("cModCuenta"), Enc::YesNo, 3, u"Permitir modificar cuenta contable en aprobación de créditos").n(given("N")),
        L(95, text("ctipfianza", 1, "C"), Enc::Choice, 2, u"").n(given("C")).codes("C|P"),
        L(96, text("ctipoconve", 1, "4"), Enc::ChoiceNumber, 5, u"Tipo de Convenio").n(given("4")),
        L(97, nullable(text("ccodprovee", 10)), Enc::CodeOrNull, 5, u"Proveedor ").n(given(nullptr)),
        L(98, text("cEstadoAct", 1, "A"), Enc::Choice, 3, u"Activo [ ]:").n(given("")).codes("S|N|A"),
        L(99, flag("cEstadoRen"), Enc::Choice, 3, u"Renuncia [R]:").n(given("")).codes("S|N"),
        L(100, flag("cEstadoLiq"), Enc::Choice, 3, u"Liquidado [L]:").n(given("")).codes("S|N"),
        L(101, nullable(text("ccoddeduc1", 4)), Enc::CodeOrNull, 5, u"Producto para generar compromiso de pago").n(given(nullptr)),
        L(102, whole("ncuotasatr"), Enc::Whole, 5, u"Número máximo de cuotas pendientes del ").n(given(0)),
        L(103, flag("comitecart"), Enc::YesNo, 3, u"¿Omite de la cartera de créditos?").n(given("N")),
        L(104, flag("comiteliqu"), Enc::YesNo, 3, u"¿Omitir en liquidación de ").n(given("N")),
        L(105, flag("cmanstatus"), Enc::YesNo, 3, u"Determinado por estatus").n(given("N")),
        L(106, text("cstatusaso", 2), Enc::CodeOrBlank, 3, u"").n(given("")),
        L(107, flag("caplidifer"), Enc::YesNo, 3, u"Aplicar también a los ").n(given("N")),
        L(108, flag("crefunpend"), Enc::YesNo, 2, u"Refundir automáticamente los créditos. (Der. Refundición por Línea)").n(given("N")),
        L(109, text("cincreporc", 1, "N"), Enc::Choice, 1, u"").n(given("N")).codes("S|O|P|N").ctl("txtcincreporc"),
        L(110, flag("ccanatrfia"), Enc::YesNo, 2, u"Permite cancelar cuotas atrasadas de fiadores").n(given("N")),
        L(111, flag("ccuotxadel"), Enc::YesNo, 1, u"Primera cuota por adelantado").n(given("N")).ctl("chkcCuotXAdel"),
        L(112, flag("cdoblegara"), Enc::YesNo, 6, u"Permite elegir entre garantía fiduciaria y el disponible de crédito").n(given("N")),
        L(113, flag("ccancreter"), Enc::YesNo, 2, u"Permite cancelar créditos internos no ligados al deudor").n(given("N")),
        L(114, flag("ccanfianza"), Enc::YesNo, 1, u"Permite cancelar atrasos en fianzas").n(given("N")).ctl("chkcCanFianza"),
        L(115, amount("naplcancre", 6, 2), Enc::Number, 2, u"Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevos créditos").n(given(0)),
        L(116, text("cbascancre", 1, "P"), Enc::Choice, 2, u"").n(given("P")).codes("P|S|F"),
        L(117, flag("cenfovivie"), Enc::YesNo, 1, u"Realizar desembolsos en cero (0)").n(given("N")).ctl("chkcEnfoVivie"),
        L(118, flag("cdispondeb"), Enc::YesNo, 6, u"En notas de débito controlar la disponibilidad").n(given("N")),
        L(119, amount("ncuotamini", 15, 2), Enc::Number, 6, u"Cuota mínima para créditos de esta línea").n(given(0)),
        L(120, amount("nfactincre", 7, 2), Enc::Number, 1, u"Porcentaje de incremento").n(given(0)).ctl("txtnFactIncre"),
        L(121, whole("nperincrem"), Enc::Whole, 1, u"Periodicidad de aplicación del incremento en días").n(given(0)).ctl("txtnPerIncrem"),
        L(122, amount("nporcdescu", 9, 6), Enc::Number, 1, u"Porcentaje descuento sobre cuota creciente").n(given(0)).ctl("txtnporcdescu"),
        L(123, flag("cligabenef"), Enc::YesNo, 2, u"Ligar a Beneficios").n(given("N")),
        L(124, text("ccodbenlig", 4), Enc::CodeOrBlank, 2, u"").n(given("")),
        L(125, flag("cincreprau"), Enc::YesNo, 1, u"Incremento de principal en nota de débito con desembolso.").n(given("N")).ctl("CHKAJUSTNDB"),
        L(126, flag("cmuesdispo"), Enc::YesNo, 6, u"Mostrar el Disponible en el estado de cuenta").n(given("N")),
        L(127, flag("cmodiplazo"), Enc::YesNo, 1, u"Permite incrementar plazo en las notas de débitos").n(given("N")).ctl("cmodiplazo"),
        L(128, flag("cdispfiado"), Enc::YesNo, 6, u"Disponible de crédito y capacidad de pago condicionados por valores parciales de fianza").n(given("N")),
        L(129, flag("cmaxvarian"), Enc::YesNo, 6, u"Monto Máximo a prestar variable por salario").n(given("N")),
        L(130, flag("cSoloInter"), Enc::YesNo, 1, u"Deducir solo Intereses en la Proyección de Movimientos").n(given("N")).ctl("chkcSoloInter"),
        L(131, flag("cnvecescap"), Enc::YesNo, 6, u"Capacidad de Pago determinada por cuota para deudor").n(given("N")),
        L(132, amount("nvecescapa", 11, 2), Enc::Number, 6, u"").n(given(0)),
        L(133, flag("crecuocero"), Enc::YesNo, 6, u"Recalcula cuota si saldo es igual a 0").n(given("N")),
        L(134, flag("creccuomay"), Enc::YesNo, 6, u"Recalcula cuota si la cuota calculada es mayor a la actual").n(given("N")),
        L(135, flag("cnvecescaf"), Enc::YesNo, 6, u"Capacidad de Pago determinada por cuota para fiador").n(given("N")),
        L(136, amount("nvecescapf", 11, 2), Enc::Number, 6, u"").n(given(0)),
        L(137, flag("cintecuota"), Enc::YesNo, 1, u"Interés por días faltantes hasta corte.").n(given("N")).ctl("chkintecuota"),
        L(138, flag("cmodiftasa"), Enc::YesNo, 1, u"Permite tasas menor a la actual").n(given("N")).ctl("CHKCMODIFTASA"),
        L(139, flag("cintfinmes"), Enc::YesNo, 1, u"Interés por adelantado hasta fin de mes.").n(given("N")).ctl("chkfinmes"),
        L(140, flag("cdevolinte"), Enc::YesNo, 2, u"Devolver intereses cobrados por adelantado cuando se refunde").n(given("N")),
        L(141, flag("cmtoxantig"), Enc::YesNo, 6, u"Monto máximo a prestar variable por antiguedad").n(given("N")),
        L(142, amount("ncuotamaxi", 15, 2), Enc::Number, 6, u"Cuota máxima para créditos de esta línea").n(given(0)),
        L(143, flag("cintependi"), Enc::YesNo, 6, u"Disminuir del disponible de crédito los intereses de planillas pendientes.").n(given("N")),
        L(144, flag("ctasavaria"), Enc::YesNo, 6, u"Tasa de interés varía de acuerdo a disponible").n(given("N")),
        L(145, flag("cvarfecini"), Enc::YesNo, 2, u"No generar compromisos de pago durante el período de cuotas de gracia.").n(given("N")),
        L(146, text("ccongeprod", 1, "N"), Enc::Choice, 6, u"Congelar productos ").n(given("N")).codes("N|S|O"),
        L(147, flag("cmultirefu"), Enc::YesNo, 2, u"Permite generar múltiples refundiciones sobre una operación.").n(given("N")),
        L(148, whole("ndiasnocre"), Enc::Whole, 1, u"Días transcurridos para convertir en CN:").n(given(0)).ctl("ndiasnocre"),
        L(149, amount("ncapacmini", 18, 2), Enc::Number, 6, u"Capacidad de Pago mínima aceptada").n(given(0)),
        L(150, flag("cRestaPeGa"), Enc::YesNo, 2, u"No restar el periodo de cuotas de  gracia al plazo original para el cálculo de cuota").n(given("N")),
        L(151, flag("centregfac"), Enc::YesNo, 2, u"Entrega Facturas").n(given("N")),
        L(152, whole("ndiasenfac"), Enc::Whole, 2, u"Días para entrega de facturas:").n(given(0)),
        L(153, amount("nporcenfac", 6, 2), Enc::Number, 2, u"Con la entrega cambiar a tasa:").n(given(0)),
        L(154, amount("nporcfiado", 18, 2), Enc::Number, 6, u"Porcentaje de cobertura del Salario Bruto de los fiadores").n(given(0)),
        L(155, flag("cdesemauto"), Enc::YesNo, 2, u"Permite el desembolso automático.").n(given("N")),
        L(156, amount("nplazenfac", 15, 2), Enc::Number, 2, u"Con la entrega cambiar a plazo:").n(given(0)),
        L(157, amount("ntiempofia", 11, 2), Enc::Number, 6, u"Cantidad mínima de meses de ser empleado el fiador").n(given(0)),
        L(158, flag("cusanumsol"), Enc::YesNo, 2, u"Utiliza Número de Solicitud como Número de Operación").n(given("N")),
        L(159, flag("cManteCuot"), Enc::YesNo, 6, u"Mantener cuota original cuando sea mayor a la mínima.").n(given("N")),
        L(160, flag("cnorefufia"), Enc::YesNo, 2, u"No considerar fianzas de los creditos a refundir").n(given("N")),
        L(161, text("ccuentaicp", 35), Enc::Account, 3, u"Intereses por pagar").n(param("ccuentaicp")),
        L(162, text("ccuentaaig", 35), Enc::Account, 3, u"Intereses ganados (COA)").n(param("ccuentaaig")),
        L(163, text("ccuentprov", 35), Enc::Account, 3, u"Utiliza cuenta Recaudadora. Cuenta de proveedor.").n(given("")).shownTo("0374"),
        L(164, flag("cvalidreca"), Enc::YesNo, 3, u"").n(given("N")).shownTo("0374"),
        L(165, text("ccuentadcc", 35), Enc::Account, 3, u"Intereses por cobrar (COD)").n(param("ccuentadcc")),
        L(166, flag("cvalnotdeb"), Enc::YesNo, 1, u"No afectar valores en Nota de Débito(Cuota y Plazo)").n(given("N")).ctl("chkvalnotdeb"),
        L(167, flag("cusafeform"), Enc::YesNo, 1, u"Calcular fecha de corte basada en fecha de formalización").n(given("N")).ctl("chkusafeform"),
        L(168, flag("ctasasegpr"), Enc::YesNo, 1, u"Aplica tasa según producto").n(given("N")).ctl("chkvartasprd"),
        L(169, flag("cvalfiacru"), Enc::YesNo, 2, u"Validar Fianzas Cruzadas").n(given("N")),
        L(170, whole("ncanfiacru"), Enc::Whole, 2, u"Cantidad de Fianzas Cruzadas").n(given(0)),
        L(171, whole("ndiaperdon"), Enc::Whole, 2, u"Días de gracia para proyección:").n(given(0)),
        L(172, flag("cvalndxapr"), Enc::YesNo, 1, u"Validar Notas de Débito al Saldo contra el Monto Aprobado").n(given("N")).ctl("chkcvalndxapr"),
        L(173, flag("cvalcrefec"), Enc::YesNo, 1, u"Validar créditos en la misma fecha").n(given("N")).ctl("chkcvalcrefec"),
        L(174, flag("ccuotaprog"), Enc::YesNo, 1, u"Maneja fórmula de progresión numérica").n(given("N")).ctl("ccuotaprog"),
        L(175, flag("crevivaria"), Enc::YesNo, 1, u"Utiliza Periodicidad de revisión variable de tasas").n(given("N")).ctl("chkcrevivaria"),
        L(176, flag("cmodpriabo"), Enc::YesNo, 1, u"Únicamente cobrar intereses por adelantado (la cuota no tendrá interés).").n(given("N")).ctl("cmodpriabo"),
        L(177, flag("cpermcuoce"), Enc::YesNo, 6, u"Permite Cuota en Cero").n(given("N")),
        L(178, text("ccuentcadm", 35), Enc::Account, 3, u"Cargos Administrativos.").n(given("")),
        L(179, flag("cutidispex"), Enc::YesNo, 6, u"Utiliza disponible extraordinario en la facturación").n(given("N")),
        L(180, flag("cbloquetra"), Enc::YesNo, 2, u"Bloquea traspaso de crédito contra disponible.").n(given("N")),
        L(181, flag("cusaaprcxp"), Enc::YesNo, 3, u"Envío desembolso a cuenta transitoria(Cuenta por pagar)").n(given("N")),
        L(182, text("cctaaprcxp", 35), Enc::Account, 3, u"").n(given("")),
        L(183, flag("cverexcede"), Enc::YesNo, 2, u"Tomar en cuenta para el reporte de excedentes").n(given("N")).shownTo("0186"),
        L(184, flag("cutitiquet"), Enc::YesNo, 1, u"Utiliza tiquetes para el desembolso del crédito.").n(given("N")).ctl("chkUtiliTique"),
        L(185, amount("ntasapisol", 11, 2), Enc::Number, 1, u"Tasa piso").n(param("ntasapiso")).ctl("txtntasapisol"),
        L(186, amount("nporaumcnt", 15, 2), Enc::Number, 2, u"Aumento al Monto del Contrato").n(given(0)).shownTo("0010|0035"),
        L(187, flag("cRefCreCnt"), Enc::YesNo, 2, u"Refundición de Líneas de Crédito con Contratos").n(given("N")),
        L(188, amount("nporcliqui", 11, 2), Enc::Number, 1, u"Porcentaje de liquidez").n(given(0)).shownTo("0233").ctl("txtnporcliqui"),
        L(189, flag("caplicasti"), Enc::YesNo, 2, u"").n(given("N")),
        L(190, amount("nporcastig", 18, 2), Enc::Number, 2, u"").n(given(0)),
        L(191, whole("nplazocast"), Enc::Whole, 2, u"").n(given(0)),
        L(192, flag("cusareinco"), Enc::YesNo, 2, u"Se utiliza en el reporte de incobrables").n(given("N")).shownTo("0160"),
        L(193, flag("cusagllidi"), Enc::YesNo, 6, u"Validar línea utilizando disponible por línea y global.").n(given("N")),
        L(194, flag("cusavartas"), Enc::YesNo, 1, u"Permite modificar la tasa en la operaciones").n(given("N")).shownTo("0233").ctl("chkcusavartas"),
        L(195, flag("cusavarcan"), Enc::YesNo, 1, u"Alerta en cancelación crédito cajas").n(given("N")).shownTo("0071").ctl("chkavisoencaj"),
        L(196, whole("nusavarcan"), Enc::Whole, 1, u"").n(given(0)).shownTo("0071").ctl("txtnusavarcan"),
        L(197, text("cctasobran", 35), Enc::Account, 3, u"Cuenta Sobrantes ").n(given("")),
        L(198, flag("cfechaflex"), Enc::YesNo, 6, u"Solicitar día de Pago (solicitud de crédito / crédito rápido)").n(given("N")).ctl("ckbcfechaflex"),
        L(199, text("coperamaes", 20), Enc::Text, 2, u"Operación :").n(given("")).shownTo("0233"),
        L(200, text("cgrupogara", 3), Enc::Code, 2, u"Agrupación de lineas por tipo de garantía").n(keeps()).readFor("0010").shownTo("0010"),
        L(201, flag("cValCanCuo"), Enc::YesNo, 6, u"Cantidad de Mínima de Cuotas Canceladas para solicitar otro Crédito.").n(given("N")),
        L(202, whole("nValCanCuo"), Enc::Whole, 6, u"").n(given(0)),
        L(203, flag("ccapPagFac", u'S'), Enc::YesNo, 6, u"Condicionado por la capacidad de pago(Factu)").n(given("S")),
        L(204, text("ccuentpoli", 35), Enc::Account, 3, u"Cuenta Póliza INS").n(given("")).shownTo("0004"),
        L(205, flag("cliquevant"), Enc::YesNo, 1, u"Quevanto").n(given("N")).ctl("ChkQuevanto"),
        L(206, amount("nporcsalar", 18, 2), Enc::Number, 6, u"Porcentaje a considerar como disponible del salario neto").n(given(0)),
        L(207, flag("cincrepins"), Enc::YesNo, 1, u"Agregar a reporte  de polizas INS").n(given("N")).shownTo("0186").ctl("chkpoliza"),
        L(208, flag("cporcxanti"), Enc::YesNo, 6, u"Porcentaje de salario para disponibilidad por antigüedad").n(given("N")),
        L(209, flag("cantiasoci"), Enc::YesNo, 6, u"Disponible sobre antigüedad del asociado").n(given("N")),
        L(210, flag("cutiliCCSS"), Enc::YesNo, 6, u"Considerar deducciones de la CCSS en capacidad de pago").n(given("N")),
        L(211, amount("nporceCCSS", 5, 2), Enc::Number, 6, u"Porcentaje:").n(given(0)),
        L(212, flag("comitdeven"), Enc::YesNo, 2, u"").n(given("N")),
        L(213, flag("cmanejaest"), Enc::YesNo, 3, u"Maneja estimación contable.").n(given("N")).shownTo("0104"),
        L(214, amount("nporcasti2", 18, 2), Enc::Number, 2, u"").n(given(0)).shownTo("0010|0035|0027"),
        L(215, whole("nplazocas2"), Enc::Whole, 2, u"Plazo para aplicar").n(given(0)).shownTo("0010|0035|0027"),
        L(216, flag("caplicast2", u'S'), Enc::YesNo, 2, u"Aplica castigo por pago anticipado.     Porcentaje ").n(given("S")).shownTo("0010|0035|0027"),
        L(217, text("ccuentapor", 35), Enc::Account, 2, u"Cuenta Contable").n(given("")),
        L(218, flag("ctasarevsi"), Enc::YesNo, 2, u"Reajuste de tasa a").n(given("N")).shownTo("0010"),
        L(219, amount("nperdiarev", 18, 2), Enc::Number, 2, u"").n(given(0)).shownTo("0010"),
        L(220, flag("cdesgarant"), Enc::YesNo, 1, u"Valida creditos des garantizados").n(given("N")).shownTo("0186").ctl("chkDesgaran"),
        L(221, flag("ccredixMes"), Enc::YesNo, 1, u"Permite aprobación solo una vez por mes").n(given("N")).shownTo("0186").ctl("chkCredxMes"),
        L(222, flag("ccabonextr"), Enc::YesNo, 2, u"Abono Extraordinario").n(given("N")),
        L(223, flag("cccobrotot"), Enc::YesNo, 2, u"Cobro Total").n(given("N")),
        L(224, flag("casomocons"), Enc::YesNo, 2, u"Aplicar cargos sobre monto de construcción").n(given("N")).shownTo("0262"),
        L(225, flag("cfijoxanti"), Enc::YesNo, 6, u"Monto fijo a prestar variable por antiguedad del socio").n(given("N")),
        L(226, amount("nporccobro", 18, 2), Enc::Number, 2, u"Porcentaje de cobro").n(given(0)),
        L(227, text("cctaconcob", 35), Enc::Account, 2, u"Cuenta Contable").n(given("")).shownTo("0233"),
        L(228, flag("ccocoporad"), Enc::YesNo, 2, u"Cobra comisión por pago anticipado").n(given("N")).shownTo("0233"),
        L(229, flag("comitecalc"), Enc::YesNo, 2, u"Omite operaciones del cálculo de endeudamiento").n(given("N")).shownTo("0186"),
        L(230, flag("ccalcuotgl"), Enc::YesNo, 6, u"Mostrar en Varevud ir evovu para cálculo de cuota").n(given("N")),
        L(231, flag("comimoragl"), Enc::YesNo, 6, u"Omite del cálculo de morosidad en varevud ir evovu").n(given("N")).when("prp_comimoragl"),
        L(232, flag("cdatinfoco"), Enc::YesNo, 2, u"En reporte Infocoop emite datos actuales de la información").n(given("N")).client("0233"),
        L(233, flag("cvergeslin", u'S'), Enc::YesNo, 2, u"Mostar en generación tablas de pagos en varevud ir evovu").n(given("S")).client("0444"),
        L(234, whole("nmesesrein"), Enc::Whole, 2, u"Cantidad mínima en meses de re afiliación").n(given(0)).shownTo("0462"),
        L(235, flag("ccreinfutu"), Enc::YesNo, 1, u"Concepto sobre ingresos futuros").n(given("N")).client("0020").when("prp_exreinfutu").ctl("chkccreinfutu"),
        L(236, date("dFechaVenc"), Enc::Date, 1, u"Fecha vencimiento:").n(given(nullptr)).client("0020").ctl("txtDfechaven"),
        L(237, flag("cutasaesca"), Enc::YesNo, 1, u"Usa tasa escalonada").n(given("N")).client("0035").ctl("chkCutasaesca"),
        L(238, whole("cpertasaes"), Enc::Whole, 1, u"Periodo de revisión\nde tasa escalonada:").n(given(0)).client("0035").ctl("txtCpertasaes"),
        L(239, flag("comitetasp"), Enc::YesNo, 1, u"Utiliza tasa piso en el proceso de \"Revisión de tasa\"").n(given("N")).client("0233").ctl("chkcomitetasp"),
        L(240, flag("cpercondis"), Enc::YesNo, 6, u"Línea permite congelar disponible").n(given("N")).client("0040").when("prp_cpercondis"),
        L(241, flag("cdeficuota"), Enc::YesNo, 4, u"Debe definir cuota para el desembolso programado  del producto").n(given("N")).client("0362"),
        L(242, flag("ccuoperint"), Enc::YesNo, 4, u"Cuota de crédito por periodo e intereses por anticipado").n(given("N")).client("0362"),
        L(243, date("dfechadife"), Enc::Date, 4, u"Fecha de corte de intereses:").n(given(nullptr)).client("0362"),
        L(244, flag("capliliqui"), Enc::YesNo, 2, u"Liquidaciones(renuncia interna)").n(given("N")).client("0010"),
        L(245, date("dfechcargo"), Enc::Date, 2, u"Se aplican cargos a partir de:").n(given(nullptr)).client("0010"),
        L(246, flag("cutilendeu"), Enc::YesNo, 1, u"Se utiliza en cálculo de % de endeudamiento cuotas vs salario neto").n(given("N")).client("0235").ctl("chkUtilCalcu"),
        L(247, flag("ccuoperdev"), Enc::YesNo, 4, u"Cuota de crédito nivelada por periodo e interés devengado.").n(given("N")).when("prp_ccuoperdev"),
        L(248, flag("ccuodevdes"), Enc::YesNo, 4, u"Cuota de crédito descendente con manejo de interés devengado.").n(given("N")).when("prp_ccuodevdes"),
        L(249, whole("ndiasntins"), Enc::Whole, 2, u"Días de antigüedad por institución:").n(given(0)).when("prp_ndiasinst"),
        L(250, flag("ccapacfiad"), Enc::YesNo, 6, u"").n(given("N")).when("prp_ccapacfiad"),
        never(amount("ndispxsala", 6, 2)),
        never(flag("csalagloba")),
        never(flag("clinsalbru", u'B')),
        never(amount("nsobregiro", 18, 2)),
        never(text("cnombalias", 30)),
        never(amount("nporcpoliz", 9, 4)),
        never(flag("ccreaprodu")),
        never(amount("cproduporc", 9, 2)),
        never(flag("cemirepbre")),
        never(flag("caplnotdeb")),
        never(amount("ntasapiso", 9, 2)),
        never(flag("calcfeinte")),
        never(flag("ccredxMes")),
};

// Accepts a null pointer, which the optional fields of a row hold when they are not set, and gives
// an empty string for it.
QString str(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// The null test matters: splitting an empty text would give a list with one empty code, whereas a
// row without codes must end up with no entries at all. "N|R|A" gives three entries and "0329"
// gives one.
QStringList list(const char* s) { return s ? QString::fromUtf8(s).split(u'|') : QStringList(); }

// Turns the constant description into the definition used by the rest of the schema code. It
// passes on only the fields that belong to the kind, so a width set on a date, say, would have no
// effect.
ColumnDef toDef(const Col& c) {
    const QString name = QString::fromUtf8(c.name);
    ColumnDef d;
    switch (c.kind) {
    case ColumnKind::Flag: d = schema::flag(name, QChar(c.defaultFlag)); break;
    // Here the width is the precision, the total count of digits.
    case ColumnKind::Numeric: d = schema::amount(name, c.width, c.scale); break;
    case ColumnKind::Whole: d = schema::whole(name, c.defaultNumber); break;
    case ColumnKind::Date: d = schema::date(name); break;
    // Covers text and also any kind not named above, so a new kind used in the table needs its own
    // case or it silently becomes a text column.
    default: d = schema::text(name, c.width, str(c.defaultText)); break;
    }
    // Comes last because schema::nullable works on a finished definition.
    return c.nullable ? schema::nullable(d) : d;
}

// The result has meaning by itself only when the value is given. For a value from the parameters
// or one that is kept it is an empty Value, and for a typed one an empty text.
Value toValue(const New& v) {
    switch (v.kind) {
    // Amount columns come through here as well: given(0) on nMontoMini makes a whole-number zero,
    // not a decimal one.
    case New::Kind::Number: return Value(v.number);
    case New::Kind::Text: return Value(str(v.text));
    case New::Kind::Null: break;
    }
    // Reached for the null kind only. It stands after the switch so that the function returns on
    // each path.
    return Value();
}

// Runs once, from lineColumns(). Each table row gives exactly one entry at the same position, and
// nothing is filtered here, so columns off the screen are in the list too.
std::vector<LineColumn> build() {
    std::vector<LineColumn> columns;
    // The final size is known from the table, so the vector never has to move its entries while it
    // grows.
    columns.reserve(std::size(kRows));
    for (const L& r : kRows) {
        LineColumn c;
        c.number = r.number;
        // The only step that touches the database side; what follows concerns the screen and the
        // start values.
        c.def = toDef(r.col);
        c.encoding = r.encoding;
        c.page = r.page;
        // Captions are read as UTF-16 and all other texts as UTF-8, matching the literal types in
        // the row.
        c.caption = QString::fromUtf16(r.caption);
        c.newFrom = r.start.from;
        // Filled whatever the source is, so read it together with newFrom.
        c.newValue = toValue(r.start);
        // Empty unless the start value comes from the parameters.
        c.param = str(r.start.param);
        c.codes = list(r.codeList);
        // Both parts may be empty, for a row that calls neither client() nor when().
        c.condition.client = str(r.clientCode);
        c.condition.flag = str(r.flagName);
        // An empty list when the row names no clients.
        c.shownTo = list(r.shownList);
        c.readFor = str(r.readClient);
        c.key = r.isKey;
        c.controlName = str(r.control);
        columns.push_back(std::move(c));
    }
    return columns;
}

}  // namespace

// Finds the name in three steps: none off the screen, then the name written in the row, then a
// prefix chosen by the encoding and followed by lower(). For instance ccanatrfia on page 2 has no
// name of its own and gives "chkccanatrfia".
QString LineColumn::control() const {
    // Stands first, so a column without a page has no control even if its row names one.
    if (page == 0) return {};
    if (!controlName.isEmpty()) return controlName;
    const QString n = lower();
    switch (encoding) {
    case Enc::YesNo: return QStringLiteral("chk") + n;
    case Enc::Choice:
    // Both kinds of choice share a prefix: ctipoconve gives "opgctipoconve".
    case Enc::ChoiceNumber: return QStringLiteral("opg") + n;
    case Enc::Code:
    case Enc::CodeOrNull:
    // The three code encodings differ in what an empty choice stores, not in the control:
    // ccodprovee gives "cboccodprovee" and cstatusaso gives "cbocstatusaso".
    case Enc::CodeOrBlank: return QStringLiteral("cbo") + n;
    case Enc::Date: return QStringLiteral("dtp") + n;
    // Fixed values have nothing to edit. The rows with this encoding are on page 0 and leave
    // above; the case keeps the answer empty for one that is given a page.
    case Enc::Fixed: return {};
    // Plain texts, numbers and accounts: ncuotamini gives "txtncuotamini" and ccuentaicp gives
    // "txtccuentaicp".
    default: return QStringLiteral("txt") + n;
    }
}

// Built at the first call; the language makes that initialisation run once even with several
// threads. The list is constant afterwards, so references and pointers into it stay valid until
// the program ends.
const std::vector<LineColumn>& lineColumns() {
    static const std::vector<LineColumn> columns = build();
    return columns;
}

// Searches from the start and ignores case, so "CCODIGOLIN" finds cCodigoLin. The pointer belongs
// to the shared list and must not be deleted. An unknown name gives null, which callers have to
// test.
const LineColumn* lineColumn(const QString& name) {
    for (const LineColumn& c : lineColumns())
        if (c.def.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Returns fresh copies in table order, including the columns that the screen does not use. Because
// ccreinfutu is left out, the result is one entry shorter than lineColumns(), and the entries
// after that column sit one place earlier. Match the two lists by name, not by position.
std::vector<ColumnDef> lineColumnDefs() {
    std::vector<ColumnDef> defs;
    // The column skipped here is still found through lineColumns() and lineColumn(), so being
    // listed there does not prove that a column is among these definitions.
    for (const LineColumn& c : lineColumns())
        if (c.lower() != QLatin1String("ccreinfutu")) defs.push_back(c.def);
    return defs;
}

}  // namespace schema::credit
