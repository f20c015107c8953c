#include "LineColumns.h"

namespace schema::credit {

namespace {

QString s(const char* n) { return QString::fromUtf8(n); }

using Enc = LineEncoding;

// Builder of one row of the table.
struct L {
    LineColumn c;
    L(int number, ColumnDef d, Enc e, int page, const char16_t* caption) {
        c.number = number;
        c.def = std::move(d);
        c.encoding = e;
        c.page = page;
        c.caption = QString::fromUtf16(caption);
    }
    struct New { NewFrom from; Value value; QString param; };
    L& n(const New& v) { c.newFrom = v.from; c.newValue = v.value; c.param = v.param; return *this; }
    L& codes(const QStringList& list) { c.codes = list; return *this; }
    L& client(const char* code) { c.condition.client = s(code); return *this; }
    L& when(const char* flag) { c.condition.flag = s(flag); return *this; }
    L& shownTo(std::initializer_list<const char*> clients) { for (const char* x : clients) c.shownTo << s(x); return *this; }
    L& readFor(const char* client) { c.readFor = s(client); return *this; }
    L& key() { c.key = true; return *this; }
    L& ctl(const char* name) { c.controlName = s(name); return *this; }
    operator LineColumn() const { return c; }
};

L::New typed() { return {NewFrom::Typed, Value(QString()), {}}; }
L::New keeps() { return {NewFrom::Keeps, Value(), {}}; }
L::New param(const char* column) { return {NewFrom::Param, Value(), s(column)}; }
L::New given(const Value& v) { return {NewFrom::Given, v, {}}; }

// Columns of the record that the credit-line screen neither reads nor writes: the
// availability settings of their own screen, the alias and the insurance percentage read
// by other areas, and the settings only the member inquiry's payment plan reads.
L never(ColumnDef d) { return L(0, std::move(d), Enc::Text, 0, u"").n(keeps()); }

std::vector<LineColumn> build() {
    std::vector<L> rows = {
        L(1, text(s("cCodigoLin"), 10), Enc::Text, 1, u"Código de línea").n(typed()).key().ctl("TxtcCodigoLin"),
        L(2, text(s("cDetalleLi"), 30), Enc::Text, 1, u"Descripción").n(typed()).ctl("TxtcDetalleLi"),
        L(3, whole(s("nPlaMaxFin")), Enc::Whole, 2, u"Plazo en días máximo aceptado").n(given(0)),
        L(4, text(s("cComentali"), 100), Enc::Text, 1, u"Comentario sobre la línea").n(given(s(""))).ctl("TxtcComentaLi"),
        L(5, flag(s("cIntereFlu")), Enc::YesNo, 1, u"Modalidad de interés fluctuante").n(param("cintereflu")).ctl("ChkcIntereFlu"),
        L(6, whole(s("nConsecOpe")), Enc::Whole, 2, u"Consecutivo de Operaciones").n(param("nconsecope")),
        L(7, whole(s("nConsecSol")), Enc::Whole, 2, u"").n(param("nconsecsol")),
        L(8, whole(s("nFiadorLin")), Enc::Whole, 2, u"Cantidad mínima de fiadores").n(given(0)),
        L(9, amount(s("nMontoMini"), 11, 2), Enc::Number, 6, u"Monto mínimo a prestar").n(given(0)),
        L(10, amount(s("nMontoMaxi"), 11, 2), Enc::Number, 6, u"Monto máximo a prestar").n(given(0)),
        L(11, whole(s("nPrioridad")), Enc::Whole, 1, u"Prioridad en liquidación").n(given(0)).ctl("SpnnPrioridad"),
        L(12, text(s("cPrefijoLi"), 4), Enc::Text, 1, u"Prefijo de identificación").n(typed()).ctl("TxtcPrefijoLi"),
        L(13, flag(s("cDisCreGlo")), Enc::YesNo, 6, u"Controla disponibilidad de crédito global").n(param("cdiscreglo")),
        L(14, flag(s("cCapacPago"), u'S'), Enc::YesNo, 6, u"Condicionado por la capacidad de pago").n(given(s("S"))),
        L(15, amount(s("nPorcCapag"), 11, 2), Enc::Number, 6, u"Porcentaje otorgado de capacidad de pago").n(given(0)),
        L(16, text(s("cCuentInte"), 35), Enc::Account, 3, u"Intereses Corrientes").n(param("ccuentinte")),
        L(17, text(s("cCuentMora"), 35), Enc::Account, 3, u"Intereses Moratorios").n(param("ccuentmora")),
        L(18, text(s("cCuentaCxc"), 35), Enc::Account, 3, u"Cuentas por Cobrar").n(param("ccuentacxc")),
        L(19, text(s("cCuentaDxc"), 35), Enc::Account, 3, u"Documentos por Cobrar").n(param("ccuentadxc")),
        L(20, text(s("cCuentaCxp"), 35), Enc::Account, 3, u"Cuentas por Pagar").n(param("ccuentacxp")),
        L(21, text(s("cModalidad"), 1, s("N")), Enc::Choice, 1, u"Modalidad de crédito").n(given(s("N"))).codes({s("N"), s("R"), s("A")}).ctl("OptcModalidad"),
        L(22, flag(s("cDisTiempo")), Enc::YesNo, 6, u"Incremento de disponible según tiempo").n(param("cdistiempo")),
        L(23, amount(s("nApliCance"), 6, 2), Enc::Number, 2, u"Porcentaje cancelación aceptable de créditos vigentes para realizar refundiciones").n(given(0)),
        L(24, flag(s("cTasaRevis")), Enc::YesNo, 1, u"Tasa de interés revisable").n(param("ctasarevis")).ctl("ChkcTasaRevis"),
        L(25, whole(s("nPerioRevi")), Enc::Whole, 1, u"Periodicidad revisable en días").n(param("nperiorevi")).ctl("TxtnPerioRevi"),
        L(26, flag(s("cCreRevolu")), Enc::YesNo, 1, u"Maneja concepto de crédito revolutivo").n(param("ccrerevolu")).ctl("ChkcCreRevolu"),
        L(27, flag(s("cCuotaCrec")), Enc::YesNo, 1, u"Maneja concepto de cuota creciente").n(given(s("N"))).ctl("ChkcCuotaCrec"),
        L(28, amount(s("nRetiroEfe"), 11, 2), Enc::Number, 2, u"Monto máximo retiro de efectivo").n(given(0)),
        L(29, whole(s("nNumCreAut")), Enc::Whole, 2, u"Máximo créditos permitidos por persona").n(given(0)),
        L(30, whole(s("nNumSolAut")), Enc::Whole, 2, u"Máximo solicitudes permitidas por persona").n(given(0)),
        L(31, whole(s("nVigenSoli")), Enc::Whole, 2, u"Vigencia de una solicitud en días").n(given(1)),
        L(32, flag(s("cDesemProg")), Enc::YesNo, 1, u"Total de Desembolsos (ND) de acuerdo a monto aprobado").n(param("cdesemprog")).ctl("ChkcDesemProg"),
        L(33, text(s("cModCalcIn"), 2), Enc::Choice, 1, u"Modalidad para cálculo interés.").n(param("cmodcalcin")).codes({s("CN"), s("CD"), s("CF"), s("ST")}).ctl("OptModalInte"),
        L(34, flag(s("cPermLiqui")), Enc::YesNo, 3, u"Permite enfocar liquidaciones hacia otra línea").n(given(s("N"))),
        L(35, text(s("cLineLiqui"), 10), Enc::Code, 3, u"Línea a destinar liquidación").n(keeps()),
        L(36, amount(s("nInCreLiqu"), 11, 2), Enc::Number, 3, u"Incremento tasa de interés al renunciar").n(given(0)),
        L(37, text(s("cTasaRefer"), 1, s("T")), Enc::Choice, 1, u"El tipo tasa de interés se define por:").n(given(s(""))).codes({s("P"), s("T")}).ctl("OptTasaRefer"),
        L(38, flag(s("cDesActLin")), Enc::YesNo, 1, u"Desactivar").n(given(s("N"))).ctl("ChkDesActLin"),
        L(39, text(s("cTipAsient"), 3), Enc::Code, 3, u"Tipo de asiento contable").n(param("ctipasient")),
        L(40, flag(s("cAplAsiBan")), Enc::Fixed, 0, u"N").n(given(s("N"))),
        L(41, flag(s("cGenAsiCon"), u'S'), Enc::Fixed, 0, u"S").n(given(s("S"))),
        L(42, amount(s("nInterMora"), 11, 2), Enc::Number, 1, u"Tasa de interés anual para cálculo de mora:").n(param("nintermora")).ctl("TxtnInterMora"),
        L(43, whole(s("nDdiasBase"), 1), Enc::ChoiceNumber, 1, u"Días Base:").n(given(1)).shownTo({"0329"}).ctl("OptnDdiasBase"),
        L(44, text(s("cCodMoneda"), 3), Enc::Code, 2, u"Tipo de Moneda").n(keeps()),
        L(45, text(s("cCodiClasi"), 3), Enc::Code, 2, u"Grupo").n(keeps()),
        L(46, flag(s("cBloqueoLi")), Enc::YesNo, 1, u"Permite bloqueos en proceso revisión de tasas").n(given(s("N"))).ctl("ChkcBloqueoLi"),
        L(47, text(s("cAjustaRev"), 1), Enc::Choice, 1, u"Al aplicar revisión o fluctuación de tasas, ajustar").n(param("cajustarev")).codes({s("C"), s("P")}).ctl("OptcAjustaRev"),
        L(48, text(s("cOperador"), 1, s("+")), Enc::Choice, 1, u"Operador para refundiciones").n(given(s("+"))).codes({s("+"), s("-")}).ctl("OptcOperador"),
        L(49, amount(s("nPlaMinFin"), 11, 2), Enc::Number, 2, u"Plazo en días mínimo aceptado").n(given(0)),
        L(50, flag(s("cCanceInte")), Enc::YesNo, 1, u"Acepta cancelar intereses por adelantado").n(given(s("N"))).ctl("ChkcCanceInte"),
        L(51, amount(s("nCapPagFia"), 11, 2), Enc::Number, 6, u"Porcentaje condicionado capacidad de pago del fiador").n(given(0)),
        L(52, flag(s("cFechaForm")), Enc::YesNo, 1, u"Considerar fecha 1er abono como fecha de formalización").n(given(s("N"))).ctl("ChkcFechaForm"),
        L(53, flag(s("cAutoriCaj")), Enc::YesNo, 2, u"Autoriza a cajas realizar transacciones.").n(given(s("N"))),
        L(54, flag(s("cPermiRefu")), Enc::YesNo, 2, u"Permite hacer refundición de deudas.").n(given(s("N"))),
        L(55, flag(s("cUsarParam")), Enc::YesNo, 2, u"Referirse a consec. globales del núcleo.").n(given(s("N"))),
        L(56, flag(s("cPasarVali")), Enc::YesNo, 2, u"Omitir validaciones solicitud de crédito").n(given(s("N"))),
        L(57, flag(s("cAjustaCuo")), Enc::YesNo, 6, u"Permite ajustar cuota de ahorro (Producto)").n(given(s("N"))),
        L(58, whole(s("nMesAntigu")), Enc::Whole, 2, u"Cantidad mínima en meses de afiliación").n(given(0)),
        L(59, text(s("cCuentaPol"), 35), Enc::Fixed, 0, u"").n(given(s(""))),
        L(60, flag(s("cTransaNDB")), Enc::YesNo, 3, u"Transferencia").n(param("ctransandb")),
        L(61, flag(s("cTransaChe")), Enc::YesNo, 3, u"Solicitud").n(param("ctransache")),
        L(62, flag(s("cTransaGir")), Enc::YesNo, 3, u"Giro en tránsito").n(param("ctransagir")),
        L(63, flag(s("cTransaCxP")), Enc::YesNo, 3, u"Cuenta por Pagar").n(param("ctransacxp")),
        L(64, flag(s("cUsaDecima"), u'S'), Enc::YesNo, 1, u"Usar los decimales en los cálculos").n(given(s("S"))).ctl("ChkcUsaDecima"),
        L(65, text(s("cTipoRedon"), 1, s("N")), Enc::Choice, 1, u"Redondear decimales").n(given(s("N"))).codes({s("0"), s("5"), s("N"), s("D")}).ctl("OptcTipoRedon"),
        L(66, text(s("cCodDeducc"), 4), Enc::Code, 6, u"S").n(keeps()),
        L(67, flag(s("cTransaPro")), Enc::YesNo, 3, u"Producto").n(given(s("N"))),
        L(68, flag(s("cTransProv")), Enc::YesNo, 3, u"Proveedor").n(given(s("N"))),
        L(69, flag(s("cIncreSoli")), Enc::YesNo, 2, u"¿Consecutivo de solicitudes automático?").n(given(s("N"))),
        L(70, text(s("cCodActivi"), 4), Enc::Code, 2, u"Actividad Económica").n(keeps()),
        L(71, text(s("cInterxCob"), 35), Enc::Account, 3, u"Intereses ganados no percibidos (CxC)").n(param("cinterxcob")),
        L(72, flag(s("cUsaCortei")), Enc::YesNo, 1, u"Usar fecha corte de proyección de las instituciones").n(given(s("N"))).ctl("ChkcUsaCortei"),
        L(73, text(s("cFormaPago"), 1, s("P")), Enc::Choice, 1, u"Aplicar deducciones por defecto en").n(given(s("P"))).codes({s("P"), s("V")}).ctl("OptcFormaPago"),
        L(74, text(s("cpagsalbru"), 1, s("B")), Enc::Choice, 6, u"Calculado sobre salario:").n(given(s("B"))).codes({s("B"), s("N")}),
        L(75, text(s("cCodiFuent"), 3, s("000")), Enc::Code, 2, u"Fuente de Recursos a utilizar:").n(given(s("000"))),
        L(76, text(s("cintsumres"), 1), Enc::Choice, 1, u"").n(given(s(" "))).codes({s("+"), s("-")}).ctl("OpgIntSumRes"),
        L(77, text(s("cTipAsiAnu"), 3), Enc::Code, 3, u"Tipo de asiento para anulaciones").n(param("ctipasianu")),
        L(78, whole(s("nAnuCrRapi")), Enc::Whole, 2, u"Máximo de días para anular créditos rápidos").n(given(0)),
        L(79, whole(s("nAnuCrNorm")), Enc::Whole, 2, u"Máximo de días para anular créditos normales").n(given(0)),
        L(80, flag(s("cBloqInter")), Enc::YesNo, 1, u"Bloquea Interés Ganado No Cobrado").n(given(s("N"))).ctl("ChkBloqInter"),
        L(81, flag(s("cModiCuota")), Enc::YesNo, 6, u"Permite modificar la cuota del préstamo").n(given(s("N"))),
        L(82, text(s("cMaximosGC"), 1, s("C")), Enc::Choice, 6, u"Validación de montos máximos es por:").n(given(s("C"))).codes({s("C"), s("L")}),
        L(83, flag(s("cvalfianza")), Enc::YesNo, 2, u"Validar cantidad de fianzas por fiador").n(given(s("N"))),
        L(84, whole(s("ncanfianza")), Enc::Whole, 2, u"Cantidad de Fianzas").n(given(0)),
        L(85, flag(s("cinclsolic")), Enc::YesNo, 2, u"Incluye solicitudes").n(given(s("N"))),
        L(86, flag(s("cLiEgoista")), Enc::YesNo, 1, u"Permite generar solicitudes y créditos si el asociado/cliente posee operaciones en otras líneas.(Autorización de otras líneas)").n(given(s("N"))).ctl("chkcLiEgoista"),
        L(87, flag(s("cLigPagWeb")), Enc::YesNo, 2, u"Mostrar en Varevud ir Evovu").n(given(s("N"))),
        L(88, flag(s("cIntFecIni")), Enc::YesNo, 1, u"Intereses por Fecha de Inicio").n(given(s("N"))).ctl("ChkcIntFecIni"),
        L(89, flag(s("cInteVenci")), Enc::YesNo, 1, u"Cobra Intereses al Vencimiento").n(given(s("N"))).ctl("chkcInteVenci"),
        L(90, flag(s("cPermOrden")), Enc::YesNo, 3, u"Permite emitir ordenes de compra").n(given(s("N"))),
        L(91, whole(s("nfiadormax")), Enc::Whole, 2, u"Cantidad máxima de fiadores permitidos").n(given(0)),
        L(92, flag(s("cligafactu")), Enc::YesNo, 2, u"Liga a facturación").n(given(s("N"))),
        L(93, text(s("cBaseCance"), 1, s("P")), Enc::Choice, 2, u"").n(given(s("P"))).codes({s("P"), s("S"), s("F")}),
        L(94, flag(s("cModCuenta")), Enc::YesNo, 3, u"Permitir modificar cuenta contable en aprobación de créditos").n(given(s("N"))),
        L(95, text(s("ctipfianza"), 1, s("C")), Enc::Choice, 2, u"").n(given(s("C"))).codes({s("C"), s("P")}),
        L(96, text(s("ctipoconve"), 1, s("4")), Enc::ChoiceNumber, 5, u"Tipo de Convenio").n(given(s("4"))),
        L(97, nullable(text(s("ccodprovee"), 10)), Enc::CodeOrNull, 5, u"Proveedor ").n(given(Value())),
        L(98, text(s("cEstadoAct"), 1, s("A")), Enc::Choice, 3, u"Activo [ ]:").n(given(s(""))).codes({s("S"), s("N"), s("A")}),
        L(99, flag(s("cEstadoRen")), Enc::Choice, 3, u"Renuncia [R]:").n(given(s(""))).codes({s("S"), s("N")}),
        L(100, flag(s("cEstadoLiq")), Enc::Choice, 3, u"Liquidado [L]:").n(given(s(""))).codes({s("S"), s("N")}),
        L(101, nullable(text(s("ccoddeduc1"), 4)), Enc::CodeOrNull, 5, u"Producto para generar compromiso de pago").n(given(Value())),
        L(102, whole(s("ncuotasatr")), Enc::Whole, 5, u"Número máximo de cuotas pendientes del ").n(given(0)),
        L(103, flag(s("comitecart")), Enc::YesNo, 3, u"¿Omite de la cartera de créditos?").n(given(s("N"))),
        L(104, flag(s("comiteliqu")), Enc::YesNo, 3, u"¿Omitir en liquidación de ").n(given(s("N"))),
        L(105, flag(s("cmanstatus")), Enc::YesNo, 3, u"Determinado por estatus").n(given(s("N"))),
        L(106, text(s("cstatusaso"), 2), Enc::CodeOrBlank, 3, u"").n(given(s(""))),
        L(107, flag(s("caplidifer")), Enc::YesNo, 3, u"Aplicar también a los ").n(given(s("N"))),
        L(108, flag(s("crefunpend")), Enc::YesNo, 2, u"Refundir automáticamente los créditos. (Der. Refundición por Línea)").n(given(s("N"))),
        L(109, text(s("cincreporc"), 1, s("N")), Enc::Choice, 1, u"").n(given(s("N"))).codes({s("S"), s("O"), s("P"), s("N")}).ctl("txtcincreporc"),
        L(110, flag(s("ccanatrfia")), Enc::YesNo, 2, u"Permite cancelar cuotas atrasadas de fiadores").n(given(s("N"))),
        L(111, flag(s("ccuotxadel")), Enc::YesNo, 1, u"Primera cuota por adelantado").n(given(s("N"))).ctl("chkcCuotXAdel"),
        L(112, flag(s("cdoblegara")), Enc::YesNo, 6, u"Permite elegir entre garantía fiduciaria y el disponible de crédito").n(given(s("N"))),
        L(113, flag(s("ccancreter")), Enc::YesNo, 2, u"Permite cancelar créditos internos no ligados al deudor").n(given(s("N"))),
        L(114, flag(s("ccanfianza")), Enc::YesNo, 1, u"Permite cancelar atrasos en fianzas").n(given(s("N"))).ctl("chkcCanFianza"),
        L(115, amount(s("naplcancre"), 6, 2), Enc::Number, 2, u"Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevos créditos").n(given(0)),
        L(116, text(s("cbascancre"), 1, s("P")), Enc::Choice, 2, u"").n(given(s("P"))).codes({s("P"), s("S"), s("F")}),
        L(117, flag(s("cenfovivie")), Enc::YesNo, 1, u"Realizar desembolsos en cero (0)").n(given(s("N"))).ctl("chkcEnfoVivie"),
        L(118, flag(s("cdispondeb")), Enc::YesNo, 6, u"En notas de débito controlar la disponibilidad").n(given(s("N"))),
        L(119, amount(s("ncuotamini"), 15, 2), Enc::Number, 6, u"Cuota mínima para créditos de esta línea").n(given(0)),
        L(120, amount(s("nfactincre"), 7, 2), Enc::Number, 1, u"Porcentaje de incremento").n(given(0)).ctl("txtnFactIncre"),
        L(121, whole(s("nperincrem")), Enc::Whole, 1, u"Periodicidad de aplicación del incremento en días").n(given(0)).ctl("txtnPerIncrem"),
        L(122, amount(s("nporcdescu"), 9, 6), Enc::Number, 1, u"Porcentaje descuento sobre cuota creciente").n(given(0)).ctl("txtnporcdescu"),
        L(123, flag(s("cligabenef")), Enc::YesNo, 2, u"Ligar a Beneficios").n(given(s("N"))),
        L(124, text(s("ccodbenlig"), 4), Enc::CodeOrBlank, 2, u"").n(given(s(""))),
        L(125, flag(s("cincreprau")), Enc::YesNo, 1, u"Incremento de principal en nota de débito con desembolso.").n(given(s("N"))).ctl("CHKAJUSTNDB"),
        L(126, flag(s("cmuesdispo")), Enc::YesNo, 6, u"Mostrar el Disponible en el estado de cuenta").n(given(s("N"))),
        L(127, flag(s("cmodiplazo")), Enc::YesNo, 1, u"Permite incrementar plazo en las notas de débitos").n(given(s("N"))).ctl("cmodiplazo"),
        L(128, flag(s("cdispfiado")), Enc::YesNo, 6, u"Disponible de crédito y capacidad de pago condicionados por valores parciales de fianza").n(given(s("N"))),
        L(129, flag(s("cmaxvarian")), Enc::YesNo, 6, u"Monto Máximo a prestar variable por salario").n(given(s("N"))),
        L(130, flag(s("cSoloInter")), Enc::YesNo, 1, u"Deducir solo Intereses en la Proyección de Movimientos").n(given(s("N"))).ctl("chkcSoloInter"),
        L(131, flag(s("cnvecescap")), Enc::YesNo, 6, u"Capacidad de Pago determinada por cuota para deudor").n(given(s("N"))),
        L(132, amount(s("nvecescapa"), 11, 2), Enc::Number, 6, u"").n(given(0)),
        L(133, flag(s("crecuocero")), Enc::YesNo, 6, u"Recalcula cuota si saldo es igual a 0").n(given(s("N"))),
        L(134, flag(s("creccuomay")), Enc::YesNo, 6, u"Recalcula cuota si la cuota calculada es mayor a la actual").n(given(s("N"))),
        L(135, flag(s("cnvecescaf")), Enc::YesNo, 6, u"Capacidad de Pago determinada por cuota para fiador").n(given(s("N"))),
        L(136, amount(s("nvecescapf"), 11, 2), Enc::Number, 6, u"").n(given(0)),
        L(137, flag(s("cintecuota")), Enc::YesNo, 1, u"Interés por días faltantes hasta corte.").n(given(s("N"))).ctl("chkintecuota"),
        L(138, flag(s("cmodiftasa")), Enc::YesNo, 1, u"Permite tasas menor a la actual").n(given(s("N"))).ctl("CHKCMODIFTASA"),
        L(139, flag(s("cintfinmes")), Enc::YesNo, 1, u"Interés por adelantado hasta fin de mes.").n(given(s("N"))).ctl("chkfinmes"),
        L(140, flag(s("cdevolinte")), Enc::YesNo, 2, u"Devolver intereses cobrados por adelantado cuando se refunde").n(given(s("N"))),
        L(141, flag(s("cmtoxantig")), Enc::YesNo, 6, u"Monto máximo a prestar variable por antiguedad").n(given(s("N"))),
        L(142, amount(s("ncuotamaxi"), 15, 2), Enc::Number, 6, u"Cuota máxima para créditos de esta línea").n(given(0)),
        L(143, flag(s("cintependi")), Enc::YesNo, 6, u"Disminuir del disponible de crédito los intereses de planillas pendientes.").n(given(s("N"))),
        L(144, flag(s("ctasavaria")), Enc::YesNo, 6, u"Tasa de interés varía de acuerdo a disponible").n(given(s("N"))),
        L(145, flag(s("cvarfecini")), Enc::YesNo, 2, u"No generar compromisos de pago durante el período de cuotas de gracia.").n(given(s("N"))),
        L(146, text(s("ccongeprod"), 1, s("N")), Enc::Choice, 6, u"Congelar productos ").n(given(s("N"))).codes({s("N"), s("S"), s("O")}),
        L(147, flag(s("cmultirefu")), Enc::YesNo, 2, u"Permite generar múltiples refundiciones sobre una operación.").n(given(s("N"))),
        L(148, whole(s("ndiasnocre")), Enc::Whole, 1, u"Días transcurridos para convertir en CN:").n(given(0)).ctl("ndiasnocre"),
        L(149, amount(s("ncapacmini"), 18, 2), Enc::Number, 6, u"Capacidad de Pago mínima aceptada").n(given(0)),
        L(150, flag(s("cRestaPeGa")), Enc::YesNo, 2, u"No restar el periodo de cuotas de  gracia al plazo original para el cálculo de cuota").n(given(s("N"))),
        L(151, flag(s("centregfac")), Enc::YesNo, 2, u"Entrega Facturas").n(given(s("N"))),
        L(152, whole(s("ndiasenfac")), Enc::Whole, 2, u"Días para entrega de facturas:").n(given(0)),
        L(153, amount(s("nporcenfac"), 6, 2), Enc::Number, 2, u"Con la entrega cambiar a tasa:").n(given(0)),
        L(154, amount(s("nporcfiado"), 18, 2), Enc::Number, 6, u"Porcentaje de cobertura del Salario Bruto de los fiadores").n(given(0)),
        L(155, flag(s("cdesemauto")), Enc::YesNo, 2, u"Permite el desembolso automático.").n(given(s("N"))),
        L(156, amount(s("nplazenfac"), 15, 2), Enc::Number, 2, u"Con la entrega cambiar a plazo:").n(given(0)),
        L(157, amount(s("ntiempofia"), 11, 2), Enc::Number, 6, u"Cantidad mínima de meses de ser empleado el fiador").n(given(0)),
        L(158, flag(s("cusanumsol")), Enc::YesNo, 2, u"Utiliza Número de Solicitud como Número de Operación").n(given(s("N"))),
        L(159, flag(s("cManteCuot")), Enc::YesNo, 6, u"Mantener cuota original cuando sea mayor a la mínima.").n(given(s("N"))),
        L(160, flag(s("cnorefufia")), Enc::YesNo, 2, u"No considerar fianzas de los creditos a refundir").n(given(s("N"))),
        L(161, text(s("ccuentaicp"), 35), Enc::Account, 3, u"Intereses por pagar").n(param("ccuentaicp")),
        L(162, text(s("ccuentaaig"), 35), Enc::Account, 3, u"Intereses ganados (COA)").n(param("ccuentaaig")),
        L(163, text(s("ccuentprov"), 35), Enc::Account, 3, u"Utiliza cuenta Recaudadora. Cuenta de proveedor.").n(given(s(""))).shownTo({"0374"}),
        L(164, flag(s("cvalidreca")), Enc::YesNo, 3, u"").n(given(s("N"))).shownTo({"0374"}),
        L(165, text(s("ccuentadcc"), 35), Enc::Account, 3, u"Intereses por cobrar (COD)").n(param("ccuentadcc")),
        L(166, flag(s("cvalnotdeb")), Enc::YesNo, 1, u"No afectar valores en Nota de Débito(Cuota y Plazo)").n(given(s("N"))).ctl("chkvalnotdeb"),
        L(167, flag(s("cusafeform")), Enc::YesNo, 1, u"Calcular fecha de corte basada en fecha de formalización").n(given(s("N"))).ctl("chkusafeform"),
        L(168, flag(s("ctasasegpr")), Enc::YesNo, 1, u"Aplica tasa según producto").n(given(s("N"))).ctl("chkvartasprd"),
        L(169, flag(s("cvalfiacru")), Enc::YesNo, 2, u"Validar Fianzas Cruzadas").n(given(s("N"))),
        L(170, whole(s("ncanfiacru")), Enc::Whole, 2, u"Cantidad de Fianzas Cruzadas").n(given(0)),
        L(171, whole(s("ndiaperdon")), Enc::Whole, 2, u"Días de gracia para proyección:").n(given(0)),
        L(172, flag(s("cvalndxapr")), Enc::YesNo, 1, u"Validar Notas de Débito al Saldo contra el Monto Aprobado").n(given(s("N"))).ctl("chkcvalndxapr"),
        L(173, flag(s("cvalcrefec")), Enc::YesNo, 1, u"Validar créditos en la misma fecha").n(given(s("N"))).ctl("chkcvalcrefec"),
        L(174, flag(s("ccuotaprog")), Enc::YesNo, 1, u"Maneja fórmula de progresión numérica").n(given(s("N"))).ctl("ccuotaprog"),
        L(175, flag(s("crevivaria")), Enc::YesNo, 1, u"Utiliza Periodicidad de revisión variable de tasas").n(given(s("N"))).ctl("chkcrevivaria"),
        L(176, flag(s("cmodpriabo")), Enc::YesNo, 1, u"Únicamente cobrar intereses por adelantado (la cuota no tendrá interés).").n(given(s("N"))).ctl("cmodpriabo"),
        L(177, flag(s("cpermcuoce")), Enc::YesNo, 6, u"Permite Cuota en Cero").n(given(s("N"))),
        L(178, text(s("ccuentcadm"), 35), Enc::Account, 3, u"Cargos Administrativos.").n(given(s(""))),
        L(179, flag(s("cutidispex")), Enc::YesNo, 6, u"Utiliza disponible extraordinario en la facturación").n(given(s("N"))),
        L(180, flag(s("cbloquetra")), Enc::YesNo, 2, u"Bloquea traspaso de crédito contra disponible.").n(given(s("N"))),
        L(181, flag(s("cusaaprcxp")), Enc::YesNo, 3, u"Envío desembolso a cuenta transitoria(Cuenta por pagar)").n(given(s("N"))),
        L(182, text(s("cctaaprcxp"), 35), Enc::Account, 3, u"").n(given(s(""))),
        L(183, flag(s("cverexcede")), Enc::YesNo, 2, u"Tomar en cuenta para el reporte de excedentes").n(given(s("N"))).shownTo({"0186"}),
        L(184, flag(s("cutitiquet")), Enc::YesNo, 1, u"Utiliza tiquetes para el desembolso del crédito.").n(given(s("N"))).ctl("chkUtiliTique"),
        L(185, amount(s("ntasapisol"), 11, 2), Enc::Number, 1, u"Tasa piso").n(param("ntasapiso")).ctl("txtntasapisol"),
        L(186, amount(s("nporaumcnt"), 15, 2), Enc::Number, 2, u"Aumento al Monto del Contrato").n(given(0)).shownTo({"0010", "0035"}),
        L(187, flag(s("cRefCreCnt")), Enc::YesNo, 2, u"Refundición de Líneas de Crédito con Contratos").n(given(s("N"))),
        L(188, amount(s("nporcliqui"), 11, 2), Enc::Number, 1, u"Porcentaje de liquidez").n(given(0)).shownTo({"0233"}).ctl("txtnporcliqui"),
        L(189, flag(s("caplicasti")), Enc::YesNo, 2, u"").n(given(s("N"))),
        L(190, amount(s("nporcastig"), 18, 2), Enc::Number, 2, u"").n(given(0)),
        L(191, whole(s("nplazocast")), Enc::Whole, 2, u"").n(given(0)),
        L(192, flag(s("cusareinco")), Enc::YesNo, 2, u"Se utiliza en el reporte de incobrables").n(given(s("N"))).shownTo({"0160"}),
        L(193, flag(s("cusagllidi")), Enc::YesNo, 6, u"Validar línea utilizando disponible por línea y global.").n(given(s("N"))),
        L(194, flag(s("cusavartas")), Enc::YesNo, 1, u"Permite modificar la tasa en la operaciones").n(given(s("N"))).shownTo({"0233"}).ctl("chkcusavartas"),
        L(195, flag(s("cusavarcan")), Enc::YesNo, 1, u"Alerta en cancelación crédito cajas").n(given(s("N"))).shownTo({"0071"}).ctl("chkavisoencaj"),
        L(196, whole(s("nusavarcan")), Enc::Whole, 1, u"").n(given(0)).shownTo({"0071"}).ctl("txtnusavarcan"),
        L(197, text(s("cctasobran"), 35), Enc::Account, 3, u"Cuenta Sobrantes ").n(given(s(""))),
        L(198, flag(s("cfechaflex")), Enc::YesNo, 6, u"Solicitar día de Pago (solicitud de crédito / crédito rápido)").n(given(s("N"))).ctl("ckbcfechaflex"),
        L(199, text(s("coperamaes"), 20), Enc::Text, 2, u"Operación :").n(given(s(""))).shownTo({"0233"}),
        L(200, text(s("cgrupogara"), 3), Enc::Code, 2, u"Agrupación de lineas por tipo de garantía").n(keeps()).readFor("0010").shownTo({"0010"}),
        L(201, flag(s("cValCanCuo")), Enc::YesNo, 6, u"Cantidad de Mínima de Cuotas Canceladas para solicitar otro Crédito.").n(given(s("N"))),
        L(202, whole(s("nValCanCuo")), Enc::Whole, 6, u"").n(given(0)),
        L(203, flag(s("ccapPagFac"), u'S'), Enc::YesNo, 6, u"Condicionado por la capacidad de pago(Factu)").n(given(s("S"))),
        L(204, text(s("ccuentpoli"), 35), Enc::Account, 3, u"Cuenta Póliza INS").n(given(s(""))).shownTo({"0004"}),
        L(205, flag(s("cliquevant")), Enc::YesNo, 1, u"Quevanto").n(given(s("N"))).ctl("ChkQuevanto"),
        L(206, amount(s("nporcsalar"), 18, 2), Enc::Number, 6, u"Porcentaje a considerar como disponible del salario neto").n(given(0)),
        L(207, flag(s("cincrepins")), Enc::YesNo, 1, u"Agregar a reporte  de polizas INS").n(given(s("N"))).shownTo({"0186"}).ctl("chkpoliza"),
        L(208, flag(s("cporcxanti")), Enc::YesNo, 6, u"Porcentaje de salario para disponibilidad por antigüedad").n(given(s("N"))),
        L(209, flag(s("cantiasoci")), Enc::YesNo, 6, u"Disponible sobre antigüedad del asociado").n(given(s("N"))),
        L(210, flag(s("cutiliCCSS")), Enc::YesNo, 6, u"Considerar deducciones de la CCSS en capacidad de pago").n(given(s("N"))),
        L(211, amount(s("nporceCCSS"), 5, 2), Enc::Number, 6, u"Porcentaje:").n(given(0)),
        L(212, flag(s("comitdeven")), Enc::YesNo, 2, u"").n(given(s("N"))),
        L(213, flag(s("cmanejaest")), Enc::YesNo, 3, u"Maneja estimación contable.").n(given(s("N"))).shownTo({"0104"}),
        L(214, amount(s("nporcasti2"), 18, 2), Enc::Number, 2, u"").n(given(0)).shownTo({"0010", "0035", "0027"}),
        L(215, whole(s("nplazocas2")), Enc::Whole, 2, u"Plazo para aplicar").n(given(0)).shownTo({"0010", "0035", "0027"}),
        L(216, flag(s("caplicast2"), u'S'), Enc::YesNo, 2, u"Aplica castigo por pago anticipado.     Porcentaje ").n(given(s("S"))).shownTo({"0010", "0035", "0027"}),
        L(217, text(s("ccuentapor"), 35), Enc::Account, 2, u"Cuenta Contable").n(given(s(""))),
        L(218, flag(s("ctasarevsi")), Enc::YesNo, 2, u"Reajuste de tasa a").n(given(s("N"))).shownTo({"0010"}),
        L(219, amount(s("nperdiarev"), 18, 2), Enc::Number, 2, u"").n(given(0)).shownTo({"0010"}),
        L(220, flag(s("cdesgarant")), Enc::YesNo, 1, u"Valida creditos des garantizados").n(given(s("N"))).shownTo({"0186"}).ctl("chkDesgaran"),
        L(221, flag(s("ccredixMes")), Enc::YesNo, 1, u"Permite aprobación solo una vez por mes").n(given(s("N"))).shownTo({"0186"}).ctl("chkCredxMes"),
        L(222, flag(s("ccabonextr")), Enc::YesNo, 2, u"Abono Extraordinario").n(given(s("N"))),
        L(223, flag(s("cccobrotot")), Enc::YesNo, 2, u"Cobro Total").n(given(s("N"))),
        L(224, flag(s("casomocons")), Enc::YesNo, 2, u"Aplicar cargos sobre monto de construcción").n(given(s("N"))).shownTo({"0262"}),
        L(225, flag(s("cfijoxanti")), Enc::YesNo, 6, u"Monto fijo a prestar variable por antiguedad del socio").n(given(s("N"))),
        L(226, amount(s("nporccobro"), 18, 2), Enc::Number, 2, u"Porcentaje de cobro").n(given(0)),
        L(227, text(s("cctaconcob"), 35), Enc::Account, 2, u"Cuenta Contable").n(given(s(""))).shownTo({"0233"}),
        L(228, flag(s("ccocoporad")), Enc::YesNo, 2, u"Cobra comisión por pago anticipado").n(given(s("N"))).shownTo({"0233"}),
        L(229, flag(s("comitecalc")), Enc::YesNo, 2, u"Omite operaciones del cálculo de endeudamiento").n(given(s("N"))).shownTo({"0186"}),
        L(230, flag(s("ccalcuotgl")), Enc::YesNo, 6, u"Mostrar en Varevud ir evovu para cálculo de cuota").n(given(s("N"))),
        L(231, flag(s("comimoragl")), Enc::YesNo, 6, u"Omite del cálculo de morosidad en varevud ir evovu").n(given(s("N"))).when("prp_comimoragl"),
        L(232, flag(s("cdatinfoco")), Enc::YesNo, 2, u"En reporte Infocoop emite datos actuales de la información").n(given(s("N"))).client("0233"),
        L(233, flag(s("cvergeslin"), u'S'), Enc::YesNo, 2, u"Mostar en generación tablas de pagos en varevud ir evovu").n(given(s("S"))).client("0444"),
        L(234, whole(s("nmesesrein")), Enc::Whole, 2, u"Cantidad mínima en meses de re afiliación").n(given(0)).shownTo({"0462"}),
        L(235, flag(s("ccreinfutu")), Enc::YesNo, 1, u"Concepto sobre ingresos futuros").n(given(s("N"))).client("0020").when("prp_exreinfutu").ctl("chkccreinfutu"),
        L(236, date(s("dFechaVenc")), Enc::Date, 1, u"Fecha vencimiento:").n(given(Value())).client("0020").ctl("txtDfechaven"),
        L(237, flag(s("cutasaesca")), Enc::YesNo, 1, u"Usa tasa escalonada").n(given(s("N"))).client("0035").ctl("chkCutasaesca"),
        L(238, whole(s("cpertasaes")), Enc::Whole, 1, u"Periodo de revisión\nde tasa escalonada:").n(given(0)).client("0035").ctl("txtCpertasaes"),
        L(239, flag(s("comitetasp")), Enc::YesNo, 1, u"Utiliza tasa piso en el proceso de \"Revisión de tasa\"").n(given(s("N"))).client("0233").ctl("chkcomitetasp"),
        L(240, flag(s("cpercondis")), Enc::YesNo, 6, u"Línea permite congelar disponible").n(given(s("N"))).client("0040").when("prp_cpercondis"),
        L(241, flag(s("cdeficuota")), Enc::YesNo, 4, u"Debe definir cuota para el desembolso programado  del producto").n(given(s("N"))).client("0362"),
        L(242, flag(s("ccuoperint")), Enc::YesNo, 4, u"Cuota de crédito por periodo e intereses por anticipado").n(given(s("N"))).client("0362"),
        L(243, date(s("dfechadife")), Enc::Date, 4, u"Fecha de corte de intereses:").n(given(Value())).client("0362"),
        L(244, flag(s("capliliqui")), Enc::YesNo, 2, u"Liquidaciones(renuncia interna)").n(given(s("N"))).client("0010"),
        L(245, date(s("dfechcargo")), Enc::Date, 2, u"Se aplican cargos a partir de:").n(given(Value())).client("0010"),
        L(246, flag(s("cutilendeu")), Enc::YesNo, 1, u"Se utiliza en cálculo de % de endeudamiento cuotas vs salario neto").n(given(s("N"))).client("0235").ctl("chkUtilCalcu"),
        L(247, flag(s("ccuoperdev")), Enc::YesNo, 4, u"Cuota de crédito nivelada por periodo e interés devengado.").n(given(s("N"))).when("prp_ccuoperdev"),
        L(248, flag(s("ccuodevdes")), Enc::YesNo, 4, u"Cuota de crédito descendente con manejo de interés devengado.").n(given(s("N"))).when("prp_ccuodevdes"),
        L(249, whole(s("ndiasntins")), Enc::Whole, 2, u"Días de antigüedad por institución:").n(given(0)).when("prp_ndiasinst"),
        L(250, flag(s("ccapacfiad")), Enc::YesNo, 6, u"").n(given(s("N"))).when("prp_ccapacfiad"),
        never(amount(s("ndispxsala"), 6, 2)),
        never(flag(s("csalagloba"))),
        never(flag(s("clinsalbru"), u'B')),
        never(amount(s("nsobregiro"), 18, 2)),
        never(text(s("cnombalias"), 30)),
        never(amount(s("nporcpoliz"), 9, 4)),
        never(flag(s("ccreaprodu"))),
        never(amount(s("cproduporc"), 9, 2)),
        never(flag(s("cemirepbre"))),
        never(flag(s("caplnotdeb"))),
        never(amount(s("ntasapiso"), 9, 2)),
        never(flag(s("calcfeinte"))),
        never(flag(s("ccredxMes"))),
    };
    return std::vector<LineColumn>(rows.begin(), rows.end());
}

}  // namespace

QString LineColumn::control() const {
    if (page == 0) return {};
    if (!controlName.isEmpty()) return controlName;
    const QString n = lower();
    switch (encoding) {
    case Enc::YesNo: return QStringLiteral("chk") + n;
    case Enc::Choice:
    case Enc::ChoiceNumber: return QStringLiteral("opg") + n;
    case Enc::Code:
    case Enc::CodeOrNull:
    case Enc::CodeOrBlank: return QStringLiteral("cbo") + n;
    case Enc::Date: return QStringLiteral("dtp") + n;
    case Enc::Fixed: return {};
    default: return QStringLiteral("txt") + n;
    }
}

const std::vector<LineColumn>& lineColumns() {
    static const std::vector<LineColumn> columns = build();
    return columns;
}

const LineColumn* lineColumn(const QString& name) {
    for (const LineColumn& c : lineColumns())
        if (c.def.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

std::vector<ColumnDef> lineColumnDefs() {
    std::vector<ColumnDef> defs;
    for (const LineColumn& c : lineColumns())
        if (c.lower() != QLatin1String("ccreinfutu")) defs.push_back(c.def);
    return defs;
}

}  // namespace schema::credit
