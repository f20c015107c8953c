/*
 * Keeps, as fixed tables, what is known of the columns of asparamete: each column's definition,
 * screen page, control, and the rules for reading and writing its value. A second table lists the
 * switches that tie some of those columns to a feature, with the database objects and codes that
 * go with it. Both are built on first use and kept until the program ends, so callers may hold the
 * references and pointers they get, and no set-up call has to come first. The column table is the
 * single source: the plain definitions and the lookup by name are derived from it. A small set of
 * lookups at the end turns a stored routine or format name into the spelling of a fixed list.
 */
#include "MemberParamColumns.h"

namespace schema::memberparams {

// The setters change the entry in place and return it, so they chain straight onto col(). In the
// table the chain ends inside the full expression that made the temporary, and the entry is copied
// from there; a reference kept from such a chain would dangle.
MemberParamColumn& MemberParamColumn::reading(ReadRule r) {
    read = r;
    return *this;
}
// Touches the write rule alone. Called after when() or dateWhen() it would replace their rule yet
// leave switchColumn filled, so the table uses one or the other on an entry.
MemberParamColumn& MemberParamColumn::writing(WriteRule w) {
    write = w;
    return *this;
}
// Sets the rule together with the column it depends on, so that neither is given without the
// other; the read rule stays as it was. The name given must be another column of this table:
// nidempresa names cutiempres, ccuentaliq names ccambliqut, and both are flags.
MemberParamColumn& MemberParamColumn::when(const QString& c) {
    write = WriteRule::WhenOn;
    switchColumn = c;
    return *this;
}
// Unlike when(), this replaces the read rule too, because a date column needs its own handling in
// both directions. A reading() placed before it in the chain would be lost.
MemberParamColumn& MemberParamColumn::dateWhen(const QString& c) {
    read = ReadRule::DatePart;
    write = WriteRule::DateWhenOn;
    switchColumn = c;
    return *this;
}
// Ties the column to a feature listed in switches(), which is separate from switchColumn, the name
// of another column. dfecreingr carries both: creingcust as its switch column and CReingCust as
// its feature.
MemberParamColumn& MemberParamColumn::onlyWith(Switch s) {
    sw = s;
    return *this;
}
// Replaces the whole list of codes rather than adding to it, so a column meant for several clients
// needs them in one call, as crutaimage does with 0362 and 0435.
MemberParamColumn& MemberParamColumn::onlyFor(const QStringList& codes) {
    clients = codes;
    return *this;
}

namespace {

QString l1(const char* s) { return QString::fromLatin1(s); }

// The read and write rules keep the defaults of MemberParamColumn until a chained setter changes
// them, so an entry with no setter relies on those defaults.
MemberParamColumn col(ColumnDef def, int page, const char* control) {
    MemberParamColumn c;
    c.def = std::move(def);
    c.page = page;
    c.control = l1(control);
    return c;
}
// A column with no control: every save writes it as empty text.
MemberParamColumn unused(const char* name, int width) {
    // Page and control are left at their defaults, as there is nothing on screen to point to. The
    // column still needs its entry, since columnDefs() is made from these entries alone.
    MemberParamColumn c;
    c.def = text(l1(name), width);
    c.read = ReadRule::NoControl;
    c.write = WriteRule::Empty;
    return c;
}
// The default is "N" unless the entry says otherwise; cesasociad and cescentrab start as "S", and
// both are read with the FirstOption rule.
ColumnDef yes(const char* name, char def = 'N') { return flag(l1(name), QChar::fromLatin1(def)); }
ColumnDef chars(const char* name, int width, const char* def = "") { return text(l1(name), width, l1(def)); }
ColumnDef number(const char* name, qint64 def = 0) { return whole(l1(name), def); }

// Runs once, from columns(). Names must be unique even when case is ignored, since column()
// returns the first match. A column marked onlyWith() must also appear among the columns of that
// switch in switches(), as all of them do now; adding one means changing both places.
std::vector<MemberParamColumn> build() {
    using R = ReadRule;
    using W = WriteRule;
    using S = Switch;
    // Some entries depend on each other. ccomentari holds the control and the CommentFirst rule,
    // while ccomentar2 has page 0, no control and CommentSecond, so the two should be changed
    // together. ctipasiben is declared nullable because its rule is NullWhenEmpty; the definition
    // and the rule have to agree.
    std::vector<MemberParamColumn> v = {
        // Values proposed for a new member.
        col(yes("cuticedul"), 1, "txtcedula"),
        col(chars("ctipocedul", 3), 1, "txttipo").writing(W::Trimmed),
        col(chars("ctipopagod", 2), 1, "txtpago").writing(W::Trimmed),
        col(chars("ctipodedud", 2), 1, "txtdeduc").writing(W::Trimmed),
        col(chars("cinstidefa", 10), 1, "txtinstitu").writing(W::Trimmed),
        col(chars("cdivisidef", 10), 1, "txtdivisi").writing(W::Trimmed),
        unused("cconstatde", 10),
        col(yes("cconentrde"), 1, "txtentra"),
        col(yes("cconsalide"), 1, "txtsale"),
        col(chars("ccodpredef", 10), 1, "txtpresup").writing(W::Trimmed),
        col(chars("cforenvdef", 2), 1, "txtenvio").writing(W::Trimmed),
        col(chars("cconafidef", 10), 1, "txtcondic").writing(W::Trimmed),
        col(chars("cnomentdef", 30), 1, "txtentida").writing(W::Trimmed),
        col(chars("cnaciodefa", 3), 1, "txtnacion").writing(W::Trimmed),
        col(yes("cingfesal"), 1, "cmbgrabafec"),
        unused("ccodrenunc", 10),
        unused("ccodtramit", 10),
        // Labour conditions on entry and on leaving.
        col(chars("ccodcondle", 2), 2, "cmbcondlae").writing(W::BlankWhenEmpty),
        col(chars("ccodcondls", 2), 2, "cmbcondlas").writing(W::BlankWhenEmpty),
        unused("ccodstaliq", 10),
        unused("ccodliqint", 10),
        // Liquidations.
        col(yes("caplantran"), 3, "CKplanitrans"),
        col(yes("cpermfecpl"), 3, "chkReing"),
        col(chars("cconsliqui", 10), 3, "TXTCONSECUTIVO").reading(R::Number).writing(W::Digits),
        col(chars("cmoviliqui", 4), 3, "cmbcmoviliqui").writing(W::Trimmed),
        col(chars("cconcepliq", 4), 3, "cmbcconcepliq").writing(W::Trimmed),
        col(chars("cmovicusor", 4), 3, "cmbcmovicusor").writing(W::Trimmed),
        col(chars("cmovicusde", 4), 3, "cmbcmovicusde").writing(W::Trimmed),
        col(chars("cprocusori", 4), 3, "cmbcprocusori").writing(W::Trimmed),
        col(chars("cprocusdes", 4), 3, "cmbcprocusdes").writing(W::Trimmed),
        col(chars("cprosalsob", 4), 3, "cmbcprosalsob").writing(W::Trimmed),
        col(yes("cesasociad", 'S'), 2, "opgcesasociad").reading(R::FirstOption),
        col(chars("ctipasient", 3), 3, "cmbctipasient").writing(W::Trimmed),
        col(chars("ccomenliq1", 250), 3, "txtccomenliq1").writing(W::Trimmed),
        col(chars("ccomenliq2", 250), 3, "txtccomenliq2").writing(W::Trimmed),
        col(yes("cIgnoraVal"), 1, "chkcIgnoraVal"),
        col(nullable(chars("ctipasiben", 3)), 3, "Cmbctipasiben").writing(W::NullWhenEmpty),
        col(chars("ctipobusca", 1, "N"), 1, "OpgCriterioBusca").reading(R::Criterion).writing(W::Criterion),
        col(yes("cescentrab", 'S'), 2, "opgcescentrab").reading(R::FirstOption),
        // Account statements.
        col(number("crepestcta", 1), 4, "CmbFormatoReporte").reading(R::Format).writing(W::Format),
        col(yes("cmuestfian"), 4, "chkfianzas"),
        col(yes("cfiadxoper"), 4, "chkfiaxoper"),
        col(yes("cmuesdispo"), 4, "chkdispon"),
        col(yes("caplfecren"), 3, "chkcaplfecren"),
        col(chars("cRepCorreo", 10, "PRGESTCTA5"), 4, "cmbFormatoCorreo").reading(R::MailRoutine).writing(W::MailRoutine),
        col(chars("cRepoClave", 30), 4, "TxtFormatoClave").reading(R::KeyFormat).writing(W::KeyFormat),
        col(yes("cutiempres"), 1, "Chkcutiempres"),
        col(number("nidempresa"), 1, "Txtnidempresa").when(QStringLiteral("cutiempres")),
        col(yes("cutidatcre"), 3, "Chkcutidatcre"),
        col(chars("cmensajead", 350), 3, "edtMensaje").reading(R::Message).writing(W::Message),
        col(number("nnumcclave", 4), 4, "Spnncaractere"),
        col(yes("cvacaminst"), 3, "chkcambinst"),
        col(chars("cprocusoEX", 4), 3, "cmbcprocusoEX").writing(W::Trimmed),
        col(chars("cprocusdEX", 4), 3, "cmbcprocusdEX").writing(W::Trimmed),
        col(chars("crutasalid", 250), 4, "txtCRUTASALID").writing(W::Trimmed),
        // Members' e-mails and the statement comment.
        col(chars("ccommemail", 1000), 1, "edtccommemail").reading(R::Trimmed).writing(W::Plain),
        col(chars("cnombmail1", 30), 1, "txtnombre1").writing(W::Trimmed),
        col(chars("cpuesmail1", 30), 1, "txtpuesto1").writing(W::Trimmed),
        col(chars("cnombmail2", 30), 1, "txtnombre2").writing(W::Trimmed),
        col(chars("cpuesmail2", 30), 1, "Txtpuesto2").writing(W::Trimmed),
        col(chars("ccomentari", 250), 4, "txtDescrip").reading(R::Comment).writing(W::CommentFirst),
        col(chars("crutaenvmo", 250), 4, "txtcrutaenvmo").writing(W::PathStem),
        // The second cheque and the liquidation's ledger accounts.
        col(yes("cgendosche"), 3, "chkdoscheq"),
        col(chars("ccuentacon", 35), 3, "ccuentacon").reading(R::TempAccount).writing(W::TempAccount),
        col(chars("ccodbanche", 4), 3, "CboInstBancaria").writing(W::Trimmed),
        col(chars("cctabanche", 35), 3, "CboCtaBancaria").writing(W::Trimmed),
        col(chars("ccomentar2", 250), 0, "").reading(R::NoControl).writing(W::CommentSecond),
        col(yes("ccambliqut"), 3, "chkccambliqut"),
        col(chars("ccuentaliq", 35), 3, "ccuentaliq").when(QStringLiteral("ccambliqut")),
        col(yes("cutfeliqin"), 3, "chkcutfeliqin"),
        col(yes("cusactains"), 3, "chkcusactains"),
        // Switches of the member master, the web and the liquidation interest.
        col(yes("cencripcla"), 1, "chkEncriptCla"),
        col(yes("cbloqtrans"), 1, "chkBloqtrans"),
        col(yes("cusafepare"), 3, "chkcusafepare"),
        col(yes("cImpTabPag"), 1, "ChkImpTabPag"),
        col(yes("cUsaUltDia"), 3, "chkcusaultdia"),
        col(yes("permodfech"), 1, "chkingaso"),
        col(yes("cmuestfoto"), 1, "chk_foto"),
        col(chars("cemailcome", 1000), 4, "cemailcome").reading(R::Trimmed).writing(W::Trimmed),
        col(yes("cusamaspcu"), 3, "chkusamasprocu"),
        col(number("ntimertime"), 4, "ntimertime"),
        col(number("nbloquemai"), 4, "nbloquemai"),
        col(yes("cajuplazca"), 3, "chkajusplaz").onlyFor({QStringLiteral("0090")}),
        col(yes("cliqcuentr"), 3, "chkliquicuenttransi"),
        col(yes("crecaintcr"), 3, "chkcrecaintcr"),
        col(yes("chabcampca"), 1, "chk_chabcampca"),
        col(chars("crutaimage", 255), 1, "txtImagen").writing(W::Trimmed).onlyFor({QStringLiteral("0362"), QStringLiteral("0435")}),
        // Columns that some databases lack.
        col(yes("ccleyusura"), 1, "Chkccleyusura").onlyWith(S::ActuSalario),
        col(yes("cpermeneda"), 1, "chkcpermeneda").onlyWith(S::AfiliadosMenores),
        col(yes("chabautliq"), 3, "chabautliq").onlyWith(S::Habilita4294),
        col(chars("ccuentadon", 35), 4, "txtccuentadon").writing(W::Trimmed).onlyWith(S::ExDonacion),
        col(chars("ctitubolet", 100), 1, "txt_titboleta").writing(W::Trimmed).onlyWith(S::TitBoleta),
        col(chars("crutaadici", 250), 4, "txtcrutaadicional").writing(W::Trimmed).onlyWith(S::ClienteCampo),
        col(yes("cajusplazo"), 3, "chkcajusplazo").onlyWith(S::CajusPlazo),
        col(chars("ccorreoliq", 100), 3, "txtdetacorreo").writing(W::Trimmed).onlyWith(S::CorreoLiqui),
        col(yes("creingcust"), 3, "Chkcreingcust").onlyWith(S::CReingCust),
        col(number("ncantreing"), 3, "txtncantreing").writing(W::Count).onlyWith(S::CReingCust),
        col(date(l1("dfecreingr")), 3, "txtdfecreingr").dateWhen(QStringLiteral("creingcust")).onlyWith(S::CReingCust),
        col(yes("cusapriori"), 3, "Chkcusapriori").onlyWith(S::CusaPriori),
        col(yes("cnocusrenu"), 3, "Chkcnocusrenu").onlyWith(S::CusaPriori),
        col(yes("cUsaCorPen"), 3, "ChkcUsaCorPen").onlyWith(S::CusaCorPen),
        col(yes("cManTraLiq"), 3, "ChkcManTraLiq").onlyWith(S::Cactu13404),
        col(yes("cIntCorLiq"), 3, "ChkcIntCorLiq").onlyWith(S::Cactu13404),
        col(yes("cbloqueinf"), 1, "chkcbloqueinf").onlyWith(S::CBloqueInf),
        col(yes("ccapacespe"), 1, "CHK_ccapacespe").onlyWith(S::CapacidadEspecial),
    };
    return v;
}

// Gives the table.column form used in the switch list: p("ccuentadon") becomes
// "asparamete.ccuentadon". Columns of other tables, such as asliquidac.cidasociad, are written out
// in full there.
QString p(const char* column) { return QStringLiteral("asparamete.") + l1(column); }

}  // namespace

// A switch may need several objects at once: Habilita4294 lists two columns, one of them in
// another table, and three procedures. CMensajLiq lists a procedure and no column, so no entry of
// the column table refers to it.
const std::vector<SwitchDef>& switches() {
    static const std::vector<SwitchDef> list = {
        {Switch::ExDonacion, QStringLiteral("prp_exdonacion"), {QStringLiteral("0022")}, {p("ccuentadon")}, {}},
        {Switch::TitBoleta, QStringLiteral("prp_titboleta"), {QStringLiteral("0027")}, {p("ctitubolet")}, {}},
        {Switch::ClienteCampo, QStringLiteral("prp_clientecampo"), {QStringLiteral("0150")}, {p("crutaadici")}, {}},
        {Switch::CajusPlazo, QStringLiteral("prp_cajusplazo"), {QStringLiteral("0087")}, {p("cajusplazo")}, {}},
        {Switch::CorreoLiqui, QStringLiteral("prp_correoliqui"), {QStringLiteral("0272")}, {p("ccorreoliq")}, {}},
        {Switch::ActuSalario, QStringLiteral("prp_actusalario"), {},
         {p("ccleyusura"), QStringLiteral("coparametr.nSalMiniLU"), QStringLiteral("asbitacsal.cidasociad")},
         {QStringLiteral("USP_Gen_ActualizacionSalariosAsociados")}, true},
        {Switch::AfiliadosMenores, QStringLiteral("prp_afiliadosmenores"), {}, {p("cpermeneda")}, {}},
        {Switch::Habilita4294, QStringLiteral("prp_habilita4294"), {QStringLiteral("0035")},
         {p("chabautliq"), QStringLiteral("asliquidac.cidasociad")},
         {QStringLiteral("USP_Gen_Asociados_ProcesaLiquidacion_Filter"), QStringLiteral("USP_Sel_Asociados_LiquidaEnTransito_Filter"),
          QStringLiteral("USP_Sel_Asociados_SolicitudLiquidac_Filter")}},
        {Switch::CBloqueInf, QStringLiteral("prp_cbloqueinf"), {}, {p("cbloqueinf")}, {}},
        {Switch::CapacidadEspecial, QStringLiteral("prp_capacidadespecial"), {}, {p("ccapacespe")}, {}},
        // The rule's count and date are probed with it: a database without them never has
        // them read or written.
        {Switch::CReingCust, QStringLiteral("prp_creingcust"), {}, {p("creingcust"), p("ncantreing"), p("dfecreingr")},
         {QStringLiteral("Usp_Sel_Asociados_ValidarRenuAsoc_Filter")}},
        {Switch::CusaPriori, QStringLiteral("prp_cusapriori"), {}, {p("cusapriori"), p("cnocusrenu")}, {}},
        {Switch::CusaCorPen, QStringLiteral("prp_cusacorpen"), {}, {p("cUsaCorPen")}, {}},
        {Switch::Cactu13404, QStringLiteral("prp_cactu13404"), {}, {p("cManTraLiq"), p("cIntCorLiq")}, {}},
        {Switch::CMensajLiq, QStringLiteral("prp_cmensajliq"), {QStringLiteral("0094")}, {},
         {QStringLiteral("USP_Sel_Asociados_GetMensaLiquAso_Filter")}},
    };
    return list;
}

// Gives a valid reference for every value. Switch::None, or a value without an entry in the list,
// falls through to an empty definition, so callers need no null check but must expect empty lists.
const SwitchDef& switchDef(Switch sw) {
    for (const SwitchDef& d : switches())
        if (d.sw == sw) return d;
    // Static because the function returns a reference; a local object would be gone by the time
    // the caller reads it.
    static const SwitchDef none{Switch::None, {}, {}, {}, {}};
    return none;
}

// The list is const after its first build and never reallocates, which is what keeps the pointers
// handed out by column() valid.
const std::vector<MemberParamColumn>& columns() {
    static const std::vector<MemberParamColumn> list = build();
    return list;
}

// Same order and length as columns(), so position i in one is position i in the other. Nothing is
// filtered: columns that depend on a switch or on a client code are included too, and a caller
// that must skip them has to look at columns() instead.
const std::vector<ColumnDef>& columnDefs() {
    static const std::vector<ColumnDef> defs = [] {
        std::vector<ColumnDef> d;
        for (const MemberParamColumn& c : columns()) d.push_back(c.def);
        return d;
    }();
    return defs;
}

// Case is ignored because the table mixes spellings such as cIgnoraVal and cprocusoEX, so
// "cignoraval" finds the first of these. The name is not trimmed, and an unknown one gives
// nullptr, which the caller must check.
const MemberParamColumn* column(const QString& name) {
    for (const MemberParamColumn& c : columns())
        if (c.def.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

namespace {
// Returns the list's own spelling, not the stored one, so callers can compare the result exactly.
// Stored " PRGESTCTA5 " is trimmed, matched without regard to case and comes back as "prgestcta5";
// a name outside the list gives an empty string.
QString inList(const QStringList& list, const QString& stored) {
    const QString name = stored.trimmed();
    for (const QString& n : list)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    return {};
}
}  // namespace

// A name added here has to fit cRepCorreo, which is 10 characters wide; the five present ones fill
// it exactly.
const QStringList& mailStatementRoutines() {
    static const QStringList list{QStringLiteral("prgestcpdf"), QStringLiteral("prgestcta5"), QStringLiteral("prgestcta6"),
                                  QStringLiteral("prgestctr3"), QStringLiteral("prgecta5mp")};
    return list;
}

// The column's default, "PRGESTCTA5", is in capitals and the list in small letters, so a stored
// value should pass through here before it is compared with an entry of the list. An empty result
// means the stored name is not one of the five.
QString mailStatementRoutine(const QString& stored) { return inList(mailStatementRoutines(), stored); }

const QStringList& keyLetterFormats() {
    static const QStringList list;
    return list;
}

QString keyLetterFormat(const QString& stored) { return inList(keyLetterFormats(), stored); }

}  // namespace schema::memberparams
