/*
 * Describes the savings product record as data: build() makes one ProductColumn per database
 * column, and columns(), columnDefs(), switches() and groups() hand out tables that are filled on
 * first use and not changed afterwards. A row begins with col() or bare(), which set the
 * definition and the control, and chained builders then replace the default rules for reading,
 * writing, updating and new products. Optional columns carry a group number that leads to a row of
 * groups(), which may in turn name a switch described in switches(). No SQL runs here and no
 * control is touched.
 */
#include "ProductColumns.h"

namespace schema::product {

// The kind alone is not enough: cAdmiPorce is a yes/no column too, but its two codes make it an
// option group, and a column from bare() has no control to tick. A hidden check box such as that
// of ccontrldis still counts.
bool ProductColumn::isCheck() const { return !control.isEmpty() && options.isEmpty() && def.kind == ColumnKind::Flag; }

// The position in `codes` is the button number, counted from 1, so reordering the codes changes
// what each button stands for. `other` is a button number as well, not an index: cdiasbases has
// {"360", "365"} with 2, so a stored "365" and a stored blank both go to button 2.
ProductColumn& ProductColumn::choices(const QStringList& codes, int other) {
    options = codes;
    otherButton = other;
    return *this;
}
ProductColumn& ProductColumn::reading(ReadRule r) {
    read = r;
    return *this;
}
// The rule shares one field with when(), unless() and always(), so the last of these calls in a
// chain wins. WhenOn, WhenOff and Fixed need a further value and are therefore set through those
// three builders.
ProductColumn& ProductColumn::writing(WriteRule w) {
    write = w;
    return *this;
}
// Sets rule and switch together, since WhenOn needs a column to look at. That column may stand
// further down the table: cstatusaso names cmanestatu, three rows below it. With cutilcuota
// written "N", an amount of 25 in the box of nmtocuotas is written as 0.
ProductColumn& ProductColumn::when(const QString& c) {
    write = WriteRule::WhenOn;
    switchColumn = c;
    return *this;
}
ProductColumn& ProductColumn::unless(const QString& c) {
    write = WriteRule::WhenOff;
    switchColumn = c;
    return *this;
}
// What the control holds has no part in the writing after this. The reading is set apart:
// caplicasco pairs Cleared with "N" and cascotrans pairs Ticked with "S", so that box and stored
// code agree.
ProductColumn& ProductColumn::always(const Value& v) {
    write = WriteRule::Fixed;
    fixed = v;
    return *this;
}
// For values that belong to the creation of the row: the code, the creation time and the user.
// Without it a later save would assign them again, dfechaaper and cnombusuar with the time and
// user of that save.
ProductColumn& ProductColumn::insertOnly() {
    update = Update::InsertOnly;
    return *this;
}
// Independent of the write rule: the six amounts of group 7 keep the plain Control rule and leave
// only the question of whether the update assigns them to a rule of its own.
ProductColumn& ProductColumn::ownUpdate() {
    update = Update::OwnRule;
    return *this;
}
// `v` is the control's value, not the stored code: startsAs(1) on cdiasbases picks the first
// button, "360", and startsAs(2) on cEstadoREN picks "N". The source goes back to Given, so this
// call undoes an earlier startsFrom().
ProductColumn& ProductColumn::startsAs(const Value& v) {
    newValue = v;
    newFrom = NewFrom::Given;
    return *this;
}
ProductColumn& ProductColumn::startsFrom(NewFrom from) {
    newFrom = from;
    return *this;
}
// Restricts only where the control appears. The column keeps its group, so condispocr, shown to
// client 0200 alone, is still in the column list of every installation through group 5.
ProductColumn& ProductColumn::shownOnlyFor(const QStringList& clients) {
    shownFor = clients;
    return *this;
}
// The control name stays in place, so columnOfControl() still finds the column and isCheck()
// answers as before. That lets ccontrldis pass its stored value through a box nobody sees.
ProductColumn& ProductColumn::neverShown() {
    hidden = true;
    return *this;
}

namespace {

// What no builder changes keeps the struct's defaults: group 0, Stored, Control, Assigned and a
// cleared control in a new product. The result is a temporary and the builders return a reference
// to it, so a chain must end in a copy within the same expression, as it does in the table.
ProductColumn col(ColumnDef def, int page, const char* control, const char* caption = "") {
    ProductColumn c;
    c.def = std::move(def);
    c.page = page;
    c.control = QString::fromLatin1(control);
    // Captions hold accented letters such as the "ó" of "Código:", two bytes in UTF-8, which
    // fromLatin1 would turn into two wrong characters. The control names are plain ASCII.
    c.caption = QString::fromUtf8(caption);
    return c;
}
// No control: written by the insert only or not by the screen at all.
ProductColumn bare(ColumnDef def) {
    // Page stays 0 and the control name empty, so isCheck() is false for such a column and
    // columnOfControl() cannot return it.
    ProductColumn c;
    c.def = std::move(def);
    return c;
}
// One size for amounts, also used for percentages such as nmtoporcen and for nplazomaxi, a limit
// in days.
ColumnDef money(const char* name) { return amount(QString::fromLatin1(name), 15, 2); }
// Leaves the default to flag(); cactivoaso and cascotrans call flag() directly because they pass
// 'S'.
ColumnDef yesNo(const char* name) { return flag(QString::fromLatin1(name)); }
// `def` belongs to the column definition and is not the start value of the control: ccodmoneda has
// "001" here, yet a new product takes the first entry of the currency list.
ColumnDef chars(const char* name, int width, const char* def = "") {
    return text(QString::fromLatin1(name), width, QString::fromLatin1(def));
}
ColumnDef number(const char* name) { return whole(QString::fromLatin1(name)); }

// Button 1 is "S" and button 2 is "N". The groups using this list pass 2 as the other button, so a
// blank or unknown code shows as "N". cAdmiPorce has the reverse order and spells out its own
// list.
const QStringList kSN{QStringLiteral("S"), QStringLiteral("N")};

// Puts the list together in three steps: the columns of group 0, the optional ones with their
// group number, then cnombalias. The order of insertion is the order callers get from columns()
// and columnDefs(), so moving a row moves the column in both.
std::vector<ProductColumn> build() {
    using R = ReadRule;
    using W = WriteRule;
    // To read a row, take cfrecuenci: two characters wide, on page 1, edited by cmbfrecuencia,
    // written only while ccalccapit is written "S" and otherwise empty, and set to the first entry
    // of its list in a new product. It names no reading or update rule, so it is read as stored
    // and assigned by the update.
    std::vector<ProductColumn> v = {
        // The 123 columns of every installation.
        col(chars("ccoddeducc", 4), 1, "txtcoddedu", "Código:").reading(R::CodeNumber).writing(W::Code).insertOnly().startsAs(0),
        col(chars("cdesdeducc", 30), 1, "txtcoddescr", "Descripción:"),
        col(money("nmtomaximo"), 1, "spnmtomaximo", "Cuota máxima:").writing(W::OwnRule),
        col(money("nmtominimo"), 1, "spnmtominimo", "Cuota mínima:").writing(W::OwnRule),
        col(yesNo("caceegreso"), 2, "chkegresos", "Acepta egresos").ticked(),
        col(yesNo("caceingres"), 2, "chkingresos", "Acepta ingresos").ticked(),
        col(chars("ccodmoneda", 3, "001"), 1, "cmbmoneda", "Moneda:").startsFrom(NewFrom::FirstEntry),
        col(yesNo("cdeducplan"), 2, "chkplanilla", "Se envia a deducir la proyección (envío del archivo)").ticked(),
        col(yesNo("cacumcuota"), 1, "chkacumulacuota", "Acumula cuota").ticked(),
        col(yesNo("ccalcinter"), 1, "chkintereses", "Calcula intereses"),
        col(yesNo("ccalccapit"), 1, "chkcapitaliza", "Capitaliza intereses"),
        col(yesNo("cutilcuota"), 2, "chkutilizacuota", "Utiliza cuota"),
        col(yesNo("cutilporce"), 2, "chkutilizaporcentaje", "Utiliza porcentaje"),
        col(money("nmtocuotas"), 2, "txtmtocuota", "Monto:").when("cutilcuota"),
        col(money("nmtoporcen"), 2, "txtporcentaje", "%").when("cutilporce"),
        col(chars("cgrupdeduc", 4), 1, "cmbgrupos", "Agrupación:").startsFrom(NewFrom::FirstEntry),
        col(yesNo("csobregira"), 1, "chksobregira", "Sobregira"),
        col(money("nmtosobreg"), 1, "txtmtosobregiro", "Monto:").when("csobregira"),
        bare(timestamp("dfechaaper")).writing(W::CreatedAt).insertOnly(),
        col(chars("cdiasbases", 3), 2, "opgdiasbase", "Días base:").choices({"360", "365"}, 2).startsAs(1),
        col(yesNo("cpermiteck"), 1, "chkchk", "Permite generar solicitud de cheque").ticked(),
        col(yesNo("cpermitend"), 1, "chkndebito", "Permite generar solicitud de transferencia"),
        col(yesNo("cperctacon"), 1, "chkctacontable", "Permite cuenta contable").ticked(),
        col(yesNo("ctranferen"), 2, "chktransfer", "Permite transferencias en productos"),
        // Shown by the list and the number box beside it; the number is what is written.
        col(chars("cprioridad", 3), 1, "cmbprioridad", "Prioridad en liquidación").reading(R::OwnStep)
            .writing(W::OwnRule).startsFrom(NewFrom::Proposed),
        col(yesNo("cutilcajas"), 1, "chkutilcajas", "Utiliza cajas"),
        col(chars("ccuentacon", 35), 1, "txtcuentacont", "Cuenta contable:"),
        col(yesNo("cutillibre"), 1, "chkutillibreta", "Utiliza libreta"),
        col(yesNo("cdispocred"), 2, "chkdisponecredito", "Participa en disponible crédito"),
        col(yesNo("cutilrecar"), 2, "chkrecargos", "Utiliza cargos"),
        col(yesNo("cutilplazo"), 1, "chkutilplazo", "Utiliza plazo"),
        col(money("nplazomaxi"), 1, "txtmtoplazomax", "Días máximo:").when("cutilplazo"),
        col(yesNo("cactctacon"), 2, "chkctascontables", "Ctas contables por"),
        col(yesNo("cutilpoliz"), 1, "chkpoliza", "Utiliza poliza"),
        col(money("nmtopoliza"), 1, "txtmtopoliza").when("cutilpoliz"),
        col(yesNo("cmuesdeduc"), 2, "chkmuestradeducc", "Muestra producto").ticked(),
        bare(chars("cnombusuar", 20)).writing(W::CreatedBy).insertOnly(),
        // Written "S" only with an admission amount other than zero.
        col(yesNo("cmancutadm"), 2, "chkcuotaadmision", "Maneja cuota admisión").writing(W::OwnRule),
        col(money("nmtocuoadm"), 2, "txtmtocuotaadmi").when("cmancutadm"),
        col(chars("cstatusaso", 2), 2, "cmbstatus").when("cmanestatu"),
        col(flag("cactivoaso", u'S'), 1, "opgactivo").choices(kSN, 2).startsAs(1),
        col(chars("cfrecuenci", 2), 1, "cmbfrecuencia", "Frecuencia:").when("ccalccapit").startsFrom(NewFrom::FirstEntry),
        col(yesNo("cmanestatu"), 2, "chkmanejastatus", "Determinado por estado el rebajo en proyección:"),
        col(chars("caplicacuo", 1), 1, "opgcuotaprincipal", "Aplica interés a:").choices({"C", "P", "T"}, 3).startsAs(1),
        col(yesNo("caplicexce"), 1, "chkexcedente", "Aplica excedente"),
        col(chars("ccuentacoi", 35), 1, "txtcuentaco2", "Cta cont. intereses:"),
        col(chars("ctipcalcap", 1), 1, "cmbtipcapt", "Tipo capitalización:").when("ccalccapit")
            .startsFrom(NewFrom::KeepsShown),
        // The day only for a product that capitalises on a cut-off day ("C").
        col(number("ndiacorcap"), 1, "spndiacort", "Día de corte:").writing(W::OwnRule).startsFrom(NewFrom::KeepsShown),
        col(number("nnumdianau"), 2, "spnnumdias", "Sin movimientos a partir de:"),
        col(yesNo("caplicasco"), 2, "chkasientocierre").reading(R::Cleared).always("N").neverShown(),
        col(flag(QStringLiteral("cascotrans"), u'S'), 2, "chkasientoxtransac").reading(R::Ticked).always("S").neverShown(),
        col(chars("ctipasient", 3), 2, "cmbtipoasiento", "Tipo de asiento:").startsFrom(NewFrom::FirstEntry),
        col(chars("ccodmovimi", 4), 2, "cmbtipomovi", "Tipo mov."),
        col(yesNo("csologiros"), 1, "chksologiros", "Utiliza sólo giros"),
        col(number("nmaxinumer"), 1, "spnmaxop", "Max.num.").startsAs(1),
        col(yesNo("cobligaded"), 1, "chkobligatorio", "Prod. pago obligatorio"),
        col(yesNo("ctranferCR"), 2, "chktransfer2", "Permite transferencias en créditos"),
        // "Monto" ("N") and "Porc." ("S"); anything but "S" shows "Monto".
        col(yesNo("cAdmiPorce"), 2, "opgcuotaadmi").choices({"N", "S"}, 1).startsAs(1),
        col(yesNo("crequibene"), 1, "chkcrequibene", "Requiere beneficiario(s)"),
        col(yesNo("cmoviterce"), 2, "chkmoviterceros", "Desembolso a terceros"),
        col(chars("ccuengasto", 35), 1, "txtctagast", "Cta cont. gasto"),
        col(yesNo("cLigPagWeb"), 2, "chkcligpagweb", "Mostrar en varevud ir evovu"),
        col(yesNo("cProAporte"), 2, "chkcproaporte", "Omite del comprobante (reportes)"),
        col(yesNo("cSoloCredi"), 2, "chkcsolocredi", "Unicamente créditos"),
        col(yesNo("cGenerPlan"), 2, "chkgeneraplanilla", "Se genera en la proyección").ticked(),
        col(yesNo("casignauto"), 1, "chkasignauto", "Asignación automática").ticked(),
        col(timestamp("dultcalint"), 1, "txtultcali", "Último cálculo de intereses:").reading(R::DatePart).writing(W::DayEnd),
        col(yesNo("cEstadoACT"), 2, "optcestadoact", "Activo[]:").choices(kSN, 2).startsAs(1),
        col(yesNo("cEstadoREN"), 2, "optcestadoren", "Renuncia[R]:").choices(kSN, 2).startsAs(2),
        col(yesNo("cEstadoLIQ"), 2, "optcestadoliq", "Liquidado[L]:").choices(kSN, 2).startsAs(2),
        col(yesNo("cutilfactu"), 2, "cutilfactu", "Ligado a facturación"),
        col(yesNo("casiintres"), 2, "chkinteres", "Aplica cálculo de intereses resumido."),
        col(yesNo("cpagcomisi"), 2, "chkpagcomi", "Paga comisión (promotores)"),
        // Two columns with no visible control: read and written back unchanged.
        col(yesNo("ccontrldis"), 2, "chk_condicionado", "Condicionado retiro por deuda.").neverShown(),
        col(money("nporcecont"), 2, "txtporcen").neverShown(),
        col(yesNo("cusadistri"), 2, "chkcusadistri", "Se carga por redistribución"),
        col(chars("cprodorige", 4), 2, "cmbredistri", "Producto origen").when("cusadistri"),
        col(bigWhole("nnumconesp"), 1, "txtnconesp", "Contratos especiales:"),
        col(yesNo("ccongelar"), 2, "ccongelar", "Admite congelar monto en solicitudes de crédito"),
        col(money("ncuotamini"), 2, "ncuotamini", "Cuota mínima para cancelar compromisos:"),
        col(yesNo("cGeneConge"), 2, "chkgenerabloqueados", "Generar proyección a productos bloqueados"),
        col(yesNo("cnoliqinte"), 1, "chknointeres", "Pasar por ingreso los intereses al liquidar"),
        col(yesNo("cnogenasie"), 1, "chkcnogenasie", "Generar asiento al cargar movimientos desde excel "),
        col(money("nporcambcu"), 2, "nporccuota", "Porcentaje máximo sobre el salario para el cambio de cuota"),
        col(yesNo("cimprcontr"), 2, "chkcontrato", "Generar contrato").ticked(),
        col(chars("crutadocum", 60), 2, "txtcrutadocum").reading(R::Trimmed).writing(W::Trimmed),
        col(yesNo("ccamcuoweb"), 2, "chkccamcuoweb", "Permite realizar cambio de cuotas"),
        col(yesNo("cretproweb"), 2, "chkcretproweb", "Permite realizar retiros al producto"),
        col(yesNo("cagrproweb"), 2, "chkcagrproweb", "Permite asignar el producto"),
        col(yesNo("cvalfesuac"), 1, "chkfecsup", "Permite calcular con fecha superior a la actual"),
        col(yesNo("cafectaexe"), 2, "chkcafectaexe", "Reiniciar fecha de ingreso"),
        col(yesNo("cvalidsald"), 2, "chkcvalidsald", "Validar saldo para envío en la proyección"),
        col(money("nmntmaxsal"), 2, "txtnmntmaxsal"),
        col(yesNo("casidestra"), 1, "chkcasidestra", "Visualizar la descripción en transacciones").reading(R::TickedUnlessN),
        col(yesNo("cvaliliqui"), 1, "chkvalidaliqui", "Valida en liquidación"),
        col(chars("nocontrato", 15), 2, "txtncontrato", "No. contrato:").writing(W::Trimmed),
        col(chars("ccuentaact", 35), 3, "txtccuentaact", "Cuenta contable actual:"),
        col(chars("ccuentaant", 35), 3, "txtccuentaant", "Cuenta contable anterior:"),
        col(yesNo("cnocuonoin"), 1, "chkcnocuonoin", "No calcular intereses si la cuota es 0"),
        col(yesNo("casigxcond"), 1, "chkcasigxcond", "Asignación automática por condición laboral"),
        col(yesNo("cmanerestr"), 1, "chkrestricdes", "Restricción en el desembolso."),
        col(money("nporcdispo"), 3, "txtporcedispo", "Porcentaje de disponibilidad"),
        // Ticked only while the availability percentage is above zero.
        col(yesNo("cbloquetra"), 3, "chkbloquetran", "Bloquea traslado para líneas bloqueadas.").reading(R::OwnStep),
        col(money("nporcliqde"), 2, "txtnporcliqde", "Porcentaje de liquidez a disponer"),
        col(chars("ccodigolin", 10), 3, "cmblineacredi", "Línea de crédito para cálculo de disponible"),
        col(yesNo("crebprodex"), 1, "chkcrebproex", "Rebajar como producto financiero"),
        col(chars("cpriorebex", 3), 1, "cmbprrebexc").reading(R::Trimmed).writing(W::Trimmed),
        col(chars("ctipoahorr", 1, "N"), 1, "optctipoahorr", "Tipo producto:").choices({"L", "P", "N"}, 3).startsAs(3)
            .shownOnlyFor({"0246"}),
        col(yesNo("cutilrecer"), 2, "chkcutilrecer", "Se utiliza en la renovación de certificados"),
        // Read as clear except for client 0191, so every other installation writes "N".
        col(yesNo("caplicpoli"), 3, "chkcaplicpoli", "Se utiliza en la asignación de pólizas").reading(R::OwnStep)
            .shownOnlyFor({"0191"}),
        col(yesNo("cutilorige"), 3, "chkcutilorige", "Se utiliza como producto origen en el reingreso.").neverShown(),
        col(yesNo("cusareinco"), 2, "chkcusareinco", "Se utiliza en el reporte de incobrables").shownOnlyFor({"0160"}),
        col(chars("cprefijopr", 4), 1, "txtcprefijopr", "Prefijo de identificación"),
        // The comment of client 0026; empty in other installations.
        col(chars("ccomentapr", 250), 3, "edtcomentario", "Comentario:").writing(W::OwnRule)
            .startsFrom(NewFrom::KeepsShown).shownOnlyFor({"0026"}),
        // "N" for a term-saving product.
        col(yesNo("cAsignadbs"), 1, "chkasignadbs", "Efectuar cálculo de interés resumido automáticamente")
            .writing(W::OwnRule).shownOnlyFor({"0094", "0200", "0156"}),
        col(yesNo("cponcerren"), 1, "chkcponcerren", "Dejar la cuota o porcentaje del ahorro en cero al liquidar un asociado"),
        // Also shown when the products parameter clicuetran is "S".
        col(chars("cctaliquid", 35), 3, "txtcctaliquid", "Cuenta contable para liquidaciones").shownOnlyFor({"0220", "0032"}),
        col(chars("ccodactivi", 3), 3, "cboccodactivi", "Tipo de instrumento de ahorro"),
        col(yesNo("cUtiComRet"), 3, "chkcuticomret", "Utilizar monto máximo en cada retiro").shownOnlyFor({"0272"}),
        col(money("nMtoMaxCom"), 3, "txtnmtomaxcom").shownOnlyFor({"0272"}),
        col(yesNo("caplexcesp"), 1, "chkexcedesp", "Excedentes casos especiales").shownOnlyFor({"0287"}),
        // Client 0362 and "Calcula intereses" ticked; clear in every other case.
        col(yesNo("ccalcintva"), 1, "chkcalcintva", "Cálculo de intereses por tasa variable por asociado")
            .reading(R::OwnStep).shownOnlyFor({"0362"}),
        col(bigWhole("nplarevtsa"), 1, "txtnplarevtsa", "Plazo para revisión de tasa").shownOnlyFor({"0362"}),
    };

    // Carries the group number beside the column, because col() has no parameter for it and would
    // leave 0.
    struct Grouped {
        int group;
        ProductColumn column;
    };
    // Each number must have a row in groups(), which decides when its columns take part. Columns
    // of one number come and go together, so crangdesem and the four day and month limits of group
    // 2 form one unit. shownOnlyFor() is a second, narrower condition: cconsultus is in group 6,
    // which every installation has, but its box is shown to client 0008 only.
    const std::vector<Grouped> optional = {
        {1, col(chars("cprefijSMS", 10), 3, "txtcprefijsms", "Prefijo SMS:").writing(W::Trimmed)},
        {2, col(yesNo("crangdesem"), 3, "chkdesemb", "Permite el desembolso mediante Web y SMS solo en este rango de fechas")},
        {2, col(number("nDiaIniRet"), 3, "spndiainic", "Rango Inicial").startsFrom(NewFrom::KeepsShown)},
        {2, col(number("nMesIniRet"), 3, "cmbmesinic").startsFrom(NewFrom::KeepsShown)},
        {2, col(number("nDiaFinRet"), 3, "spndiafinal", "Rango Final").startsFrom(NewFrom::KeepsShown)},
        {2, col(number("nMesFinRet"), 3, "cmbmesfinal").startsFrom(NewFrom::KeepsShown)},
        {3, col(yesNo("crepovincu"), 3, "chkcrepovincu", "Producto no participa en el reporte de vinculaciones")},
        // Edited by clients 0094, 0200 and 0156 only; "N" elsewhere and for a term saving.
        {4, col(yesNo("cremovcain"), 1, "chkcremovcain", "Resumir movimientos en la consulta para usuarios")
                .reading(R::OwnStep).writing(W::OwnRule).ownUpdate()},
        {5, col(yesNo("condispocr"), 3, "chkcondispocr",
                "Controla el retiro de productos comprometido en el disponible de crédito").shownOnlyFor({"0200"})},
        {6, col(yesNo("cconsultus"), 2, "chkconsultausuar", "No mostrar en consulta para usuarios").shownOnlyFor({"0008"})},
        // The multi-quota group of client 0008, edited for product "0013" only.
        {7, col(yesNo("cmanemulcu"), 3, "chkmulticuota", "Maneja multicuota ").reading(R::OwnStep).writing(W::OwnRule).ownUpdate()},
        {7, col(money("nmontopol1"), 3, "txtmonto1").reading(R::OwnStep).ownUpdate()},
        {7, col(money("nmontopol2"), 3, "txtmonto2").reading(R::OwnStep).ownUpdate()},
        {7, col(money("nmontopol3"), 3, "txtmonto3").reading(R::OwnStep).ownUpdate()},
        {7, col(money("nmontocuo1"), 3, "txtcuota1").reading(R::OwnStep).ownUpdate()},
        {7, col(money("nmontocuo2"), 3, "txtcuota2").reading(R::OwnStep).ownUpdate()},
        {7, col(money("nmontocuo3"), 3, "txtcuota3").reading(R::OwnStep).ownUpdate()},
        {7, col(yesNo("cautdiscuo"), 3, "chkvalidusupoliza",
                "Disminución de Cuota a producto es mediante autorización de usuario").reading(R::OwnStep).writing(W::OwnRule).ownUpdate()},
        {8, col(yesNo("ccontroret"), 3, "chkcontroltiempo",
                "Controla tiempo de afiliación del producto para liquidación en varevud ir evovu")},
        {8, col(number("ndiasretir"), 3, "txtdiascontrol", "Cantidad de días mínimo para retiro").when("ccontroret")},
        {9, col(yesNo("ccuotassms"), 3, "chkcuotasms", "Muestra cuota en SMS")},
        {10, col(yesNo("cperdespar"), 3, "chkpermitretiropar", "No permite retiros parciales ")},
        {10, col(chars("ccoddecsob", 4), 3, "cmbdeducdestino").reading(R::OwnStep).unless("cperdespar")},
        {11, col(yesNo("cprodesoto"), 3, "chk_cprodesoto", "Participa en carga de productos desde Excel especial")},
        {12, col(yesNo("cformacapi"), 1, "chkcapisocial", "Forma parte del capital social")},
        {13, col(yesNo("cprodconfi"), 1, "chkproduconfidencial", "Producto confidencial")},
        {14, col(yesNo("cahorplazo"), 1, "chkahorroplazo", "Producto utilizado para ahorro a plazo")},
        {15, col(yesNo("cpagainliq"), 3, "chkcpagainliq", "No paga intereses en la liquidación")},
        {16, col(yesNo("cpardisant"), 3, "chkcpardisant",
                 "Es parte del disponible de crédito para asociados con una antigüedad igual o superior a:")},
        {16, col(number("ndiacaldis"), 3, "ndiacaldis", "días.")},
        {17, col(money("nminiahorr"), 1, "txtminimo", "Monto mínimo ahorro a plazo")},
        {18, col(yesNo("cPorceGaGl"), 2, "chkcporcegagl", "Porcentaje para GL y GA")},
        {18, col(money("nMaxPorcen"), 2, "txtnmaxporcen", "%").reading(R::OwnStep).when("cPorceGaGl")},
        {19, col(number("nConseIban"), 3, "txtnconseiban", "Consecutivo de cuentas IBAN:").startsAs(1)},
        {20, col(yesNo("ctotproliq"), 3, "chkctotproliq",
                 "En liquidaciones totaliza el principal + intereses de los productos para el cálculo del cargo parametrizado:")},
        {20, col(chars("ccargoliqu", 4), 3, "cmbccargoliqu").startsFrom(NewFrom::KeepsShown)},
        {21, col(yesNo("cprodudona"), 3, "chkproducdonac", "Producto es de tipo donación ")},
        {22, col(yesNo("cliqproaso"), 3, "chkliqpras", "Permite liquidar el producto al liquidar al asociado")},
        {23, col(yesNo("cconmtmin"), 3, "chkcontrminimo", "Controla monto mínimo en el desembolso")},
        {23, col(yesNo("comitvalid"), 3, "chkomitevalida", "Omitir validación (Solo aplica C.APP)")},
        {23, col(money("nmntomin"), 3, "txtcontrmin", "Monto:").reading(R::OwnStep)},
        {24, col(yesNo("cvalmorxpr"), 1, "cvalmorxpr", "Restringir retiro por morosidad en créditos")},
        {25, col(yesNo("caespoliza"), 1, "chkespoliza", "Es Póliza")},
    };
    for (const Grouped& g : optional) {
        // `optional` is const, so the element is copied first; the copy gets its number and is
        // then moved into the list.
        ProductColumn c = g.column;
        // Left at 0, the column would count as one that every installation has.
        c.group = g.group;
        v.push_back(std::move(c));
    }
    // The alias that the assignment of a product to a member copies; a new product takes
    // the column's default.
    ProductColumn alias = bare(chars("cnombalias", 20));
    // -1 matches no row of groups() and is not 0 either, which keeps the alias apart from the
    // screen's columns while columnDefs() still delivers it for the DDL.
    alias.group = -1;
    v.push_back(std::move(alias));
    return v;
}

}  // namespace

// Built on the first call and shared from then on. The vector is const and lives until the program
// ends, so the pointers that column() and columnOfControl() return into it stay valid.
const std::vector<ProductColumn>& columns() {
    static const std::vector<ProductColumn> all = build();
    return all;
}

// Copies the definitions once, in the order of columns(), so index i means the same column in both
// lists. Nothing is filtered by group: optional columns and cnombalias are included.
const std::vector<ColumnDef>& columnDefs() {
    static const std::vector<ColumnDef> defs = [] {
        std::vector<ColumnDef> d;
        for (const ProductColumn& c : columns()) d.push_back(c.def);
        return d;
    }();
    return defs;
}

// Scans from the top and returns the first match. Ignoring case matters because the names mix it:
// "cadmiporce" finds cAdmiPorce. The argument is not trimmed, so a padded name gives null.
const ProductColumn* column(const QString& name) {
    for (const ProductColumn& c : columns())
        if (c.def.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const ProductColumn* columnOfControl(const QString& control) {
    // Columns made by bare() have an empty control name, which would equal an empty argument;
    // without this test the answer would be dfechaaper, the first of them.
    if (control.isEmpty()) return nullptr;
    for (const ProductColumn& c : columns())
        if (c.control.compare(control, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The conditions of a row must all hold, and an empty entry asks for nothing. CusaPorcGa needs
// client 0156 and the column cPorceGaGl; AhorroAPlazos needs cahorplazo at any client; CtotProLiq
// needs both its columns and the procedure; for ConectSinpe the SINPE link alone decides.
const std::vector<SwitchDef>& switches() {
    static const std::vector<SwitchDef> all = {
        {Switch::ProductoConfidencial, QStringLiteral("prp_productoconfidencial"), {"0143"}, {"cprodconfi"}, {}},
        {Switch::CusaPorcGa, QStringLiteral("prp_cusaporcga"), {"0156"}, {"cPorceGaGl"}, {}},
        {Switch::AhorroAPlazos, QStringLiteral("prp_ahorroaplazos"), {}, {"cahorplazo"}, {}},
        {Switch::MostrarMontoMin, QStringLiteral("prp_mostrarmontomin"), {}, {"nminiahorr"}, {}},
        {Switch::ConectSinpe, QStringLiteral("prp_conectsinpe"), {}, {}, {}, true},
        {Switch::CtotProLiq, QStringLiteral("prp_ctotproliq"), {}, {"ctotproliq", "ccargoliqu"}, kManualChargesProcedure},
        {Switch::ContolaMontoMin, QStringLiteral("prp_contolamontomin"), {"0474"}, {"cconmtmin"}, {}},
        {Switch::NoRetiMoro, QStringLiteral("prp_noretimoro"), {"0233"}, {"cvalmorxpr"}, {}},
    };
    return all;
}

// The numbers answer to those given in build(), so a new group needs an entry in both places.
// Group 4 has clients and a switch: cremovcain takes part at 0094, 0200 and 0156 even with
// AhorroAPlazos off, and elsewhere with it on, provided the column exists. Group 17 goes by a
// switch that probes another column, so nminiahorr needs cahorplazo in the table as well.
const std::vector<ProductGroup>& groups() {
    // Groups 5, 6 and 9 spell out Switch::None just to reach `always`, the fourth field. Their
    // columns are not probed, so they must exist in every database.
    static const std::vector<ProductGroup> all = {
        {1, {"0389"}},
        {2, {"0045"}},
        {3, {"0362"}},
        {4, {"0094", "0200", "0156"}, Switch::AhorroAPlazos},
        {5, {}, Switch::None, true},
        {6, {}, Switch::None, true},
        {7, {"0008"}},
        {8, {"0435"}},
        {9, {}, Switch::None, true},
        {10, {"0462"}},
        {11, {"0336"}},
        {12, {"0235"}},
        {13, {}, Switch::ProductoConfidencial},
        {14, {}, Switch::AhorroAPlazos},
        {15, {"0233"}},
        {16, {"0126"}},
        {17, {}, Switch::AhorroAPlazos},
        {18, {}, Switch::CusaPorcGa},
        {19, {}, Switch::ConectSinpe},
        {20, {}, Switch::CtotProLiq},
        {21, {"010100", "010101"}},
        {22, {"015600"}},
        {23, {}, Switch::ContolaMontoMin},
        {24, {}, Switch::NoRetiMoro},
        {25, {"0186"}},
    };
    return all;
}

}  // namespace schema::product
