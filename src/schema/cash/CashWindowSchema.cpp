// The records of the cashier window, as far as signing in, opening the window, the desk's
// balances, the day's receipts and the documents still to deposit read them: the balance
// row per desk and currency, the receipt header, lines and forms of payment, the card
// types, the invoice-discount parameters and the sign-in's failure count of each
// cash-desk user. The applying of a receipt grows the receipt records further.
#include "CashRecords.h"

#include "schema/payroll/PayrollRecords.h"

namespace schema::cash {

namespace {

QString s(const char* name) { return QString::fromLatin1(name); }
ColumnDef t(const char* name, int width, const char* def = "") { return text(s(name), width, s(def)); }
ColumnDef money(const char* name) { return amount(s(name), 18, 2); }

}  // namespace

const std::vector<ColumnDef>& deskBalanceColumns() {
    static const std::vector<ColumnDef> c = {
        t("ccodigocaj", 3),    t("ccodmoneda", 3),  money("nsaldoinic"),       money("nsaldoefec"),
        money("nsaldodocu"),   t("ccodigousu", 20), timestamp(s("dfeccierre")), timestamp(s("dfechainic")),
    };
    return c;
}

const std::vector<ColumnDef>& receiptPaymentColumns() {
    // Written by position: exactly these fourteen columns in this order.
    static const std::vector<ColumnDef> c = {
        t("cnumrecibo", 10),  t("ccodformpa", 2),  t("ccodmoneda", 3),  t("cdocumento", 30),
        t("cdescripci", 250), money("nmontoreci"), money("nmontoapli"), t("ccuentacon", 35),
        t("ccodibanca", 4),   t("cstatusdoc", 1, "P"), t("cidasociad", 20), date(s("dfechadocu")),
        t("ccodtarjet", 4),   t("ccodigocaj", 3),
    };
    return c;
}

const std::vector<ColumnDef>& discountParameterColumns() {
    static const std::vector<ColumnDef> c = {
        flag(s("cusadescue")), flag(s("caplintret")), t("cctaretenc", 35), t("cctacomisi", 35), t("cctagasdev", 35),
        t("cmonedextr", 3),    t("cctacomis1", 35),   t("cctacomac1", 35), t("cctareten1", 35), t("cctamoros1", 35),
        t("cctacanan1", 35),   t("cctagasde1", 35),   t("cctabanext", 35), bigWhole(s("nconliqret")),
    };
    return c;
}

std::vector<Step> cashWindowSteps() {
    const auto key = [](std::initializer_list<const char*> names) {
        QStringList k;
        for (const char* n : names) k << s(n);
        return k;
    };
    // Header and lines of a receipt: what the day's receipts, the lines of one receipt,
    // the member's withdrawals of the day and the documents list read.
    const std::vector<ColumnDef> header = {
        t("cnumrecibo", 10),  t("ccodigocaj", 3),  t("ccodusuaca", 20), t("cidasociad", 20), t("ccedulaaut", 20),
        t("cegreingre", 1),   timestamp(s("dfechacrea")), money("nmontotota"), t("cstatustra", 1, "I"),
        t("ctipasient", 3),   t("cnumasient", 10), t("ccodmoneda", 3),  t("cnombrecli", 100),
    };
    const std::vector<ColumnDef> lines = {
        t("cnumrecibo", 10), t("ccodigocaj", 3), t("ccodconcep", 4), t("ctipotrans", 2), bigWhole(s("nnumconsec")),
        money("nmontotran"), t("ccodigolin", 10), t("ccoddeducc", 4), t("cnumdeducc", 3), t("cnumoperac", 10),
        t("ccodtipabo", 10), t("ccuentacon", 35), t("cnumasient", 10), t("ctipasient", 3), t("cmovianula", 1, "N"),
        money("nsaldoactu"), money("namorprinc"), money("ninteresco"), money("ninteresmo"), whole(s("nnumecuota")),
        money("nmontotros"), money("nmonpoliza"), money("nsaldinter"), money("ncuotadmin"), t("ccodmoneda", 3),
    };
    return {
        ensureTable(s("casaldocaj"), deskBalanceColumns(), key({"ccodigocaj", "ccodmoneda"})),
        ensureTable(s("caenctrans"), header, key({"cnumrecibo", "ccodigocaj"})),
        ensureIndex(s("ix_caenctrans_caja_fecha"), s("caenctrans"), key({"ccodigocaj", "dfechacrea"})),
        ensureTable(s("catransacc"), lines),
        ensureIndex(s("ix_catransacc_recibo"), s("catransacc"), key({"cnumrecibo", "ccodigocaj"})),
        ensureTable(s("capagotran"), receiptPaymentColumns()),
        ensureIndex(s("ix_capagotran_recibo"), s("capagotran"), key({"cnumrecibo", "ccodigocaj"})),
        ensureTable(s("catarjetas"), {t("ccodtarjet", 4), t("cnombtarje", 60)}, key({"ccodtarjet"})),
        ensureTable(s("separametr"), discountParameterColumns()),
        // The desk sign-in's failed tries of each cash-desk user and the time of the last
        // one: the count outlives the window, a success resets it.
        addColumns(s("causuarios"), {whole(s("nintentos")), timestamp(s("dultintent"))}),
    };
}

std::vector<Step> pendingChargeSteps() {
    // caextraxso: what a member owes under an extraordinary concept, laid on the member
    // outside the cashier window; one or more rows per member and concept. The window offers
    // the rows above 0 summed per concept, and a committed receipt that carries the concept
    // sets them to 0.
    return {
        ensureTable(s("caextraxso"), {t("cidasociad", 20), t("ccodconcep", 4), money("nmontocarg")}),
        ensureIndex(s("ix_caextraxso_socio"), s("caextraxso"), {s("cidasociad"), s("ccodconcep")}),
    };
}

// What the applying of a receipt writes beyond the columns the window's reads needed: the
// receipt header grown to its twenty columns and the apply key, the receipt line grown to
// its thirty-five, the invoice cancellation records of the concepts that pay invoices and
// the payables an extraordinary concept leaves to its supplier.
std::vector<Step> receiptApplySteps() {
    return {
        // The header's remaining columns, and the apply key: the capture's own key, kept in
        // a column of this system's so that one capture never makes two receipts (a double
        // press, a retry after the connection dropped at the commit). Receipts made
        // elsewhere keep it empty; only filled keys must be unique.
        addColumns(s("caenctrans"),
                   {t("cdptousua", 20), t("ccompania", 3), t("csubcompa", 3), t("cobserva01", 250),
                    t("cobserva02", 250), t("cmonecanje", 3), timestamp(s("dfechatran")), t("capplykey", 40)}),
        ensureIndex(s("ux_caenctrans_aplicacion"), s("caenctrans"), {s("capplykey")}, true, s("capplykey <> ''")),
        addColumns(s("catransacc"),
                   {t("corigenmov", 1), t("cconstrans", 10), money("ncomisinte"), t("cdocuextra", 30),
                    bigWhole(s("nconstrans")), t("carregload", 1, "N"), t("cidfiadore", 20), t("ccodcentro", 4),
                    t("cconcgasto", 4), money("ninterevol")}),
        // Invoice cancellations: the counter (the next number, twenty digits), one row per
        // line that pays invoices and the invoices' state.
        ensureTable(s("fcparamete"), {t("ccancelaci", 20)}),
        ensureTable(s("fccancefac"),
                    {nullable(t("cctabancar", 30)), nullable(t("ctipodocum", 2)), nullable(bigWhole(s("nnumdocume"))),
                     t("cfuentefac", 10), t("ccancelaci", 20), t("cprocesado", 1, "S"), t("canulado", 1, "N"),
                     t("cdescripci", 250), t("ccodigocaj", 3), t("cnumrecibo", 10)}),
        ensureTable(s("fcfactura"), {t("cfactura", 20), t("cestado", 1), t("ccancelaci", 20)}, {s("cfactura")}),
        // Payables to suppliers and their projected payments.
        ensureTable(s("cpdocument"),
                    {t("cllavedocu", 60), t("ccodigousu", 20), t("ccodmoneda", 3), t("ccodprovee", 10),
                     t("cnotadocum", 250), t("cnumasient", 10), t("ctipasient", 3), t("cnumdocume", 30),
                     t("cstatdocum", 1), date(s("dfechacrea")), date(s("dfechainic")), date(s("dfechafina")),
                     date(s("dfechapago")), whole(s("nfrecupago")), whole(s("ntotaldias")), money("nmontotota"),
                     money("nsaldodocu"), money("nmontoimpu"), money("nmontoneto"), amount(s("nporceimpu"), 5, 2),
                     money("ntotapagos"), whole(s("nnumepagos")), t("corigmovim", 2)},
                    {s("cllavedocu")}),
        ensureTable(s("cpprojpago"),
                    {t("cllavedocu", 60), date(s("dfechaproj")), money("nmontofalt"), money("nmontoproj"),
                     money("nmontoreal")}),
        ensureIndex(s("ix_cpprojpago_documento"), s("cpprojpago"), {s("cllavedocu")}),
    };
}

// The sixth: the cards accepted at the desk become one row per bank and card, with the
// card's kind ("CR" credit, "DB" debit). The table is rebuilt for its new key; the cards
// already defined keep their code and name with no bank and no kind.
std::vector<Step> cardBankSteps() {
    return {
        ensureTable(s("catarjetas_n"),
                    {t("ccodibanca", 4), t("ccodtarjet", 4), t("ctipotarje", 2), t("cnombtarje", 60)},
                    {s("ccodibanca"), s("ccodtarjet")}),
        s("INSERT INTO catarjetas_n (ccodibanca, ccodtarjet, ctipotarje, cnombtarje)"
          " SELECT '', ccodtarjet, '', cnombtarje FROM catarjetas"),
        s("DROP TABLE catarjetas"),
        s("ALTER TABLE catarjetas_n RENAME TO catarjetas"),
    };
}

// The seventh: a supplier's invoices discounted at the desk in batches (sesesiones, with
// the retained balance and the cheque that paid the batch), their invoices (sefacturas),
// the retentions logged per invoice (fsbitarete) and the debit notes registered under a
// receipt (senotasdeb). The notes keep the desk, so a receipt's notes are those of its
// desk and number: two desks number their receipts apart.
std::vector<Step> invoiceDiscountSteps() {
    return {
        ensureTable(s("sesesiones"),
                    {t("ccodsesion", 20), t("ccodprovee", 20), money("nsaldreten"), t("ctipodocum", 3),
                     t("nnumdocume", 20)},
                    {s("ccodsesion")}),
        ensureTable(s("sefacturas"), {t("cnumfactur", 20), t("ccodsesion", 20), money("nsaldofact")},
                    {s("cnumfactur"), s("ccodsesion")}),
        ensureTable(s("fsbitarete"),
                    {t("ccodsesion", 20), t("cnumfactur", 20), money("nmontorete"), timestamp(s("dfecharegi"))}),
        ensureIndex(s("ix_fsbitarete_factura"), s("fsbitarete"), {s("ccodsesion"), s("cnumfactur")}),
        ensureTable(s("senotasdeb"),
                    {t("ccodigocaj", 3), t("cnumrecibo", 10), t("cnumenota", 20), money("nmontonota")}),
        ensureIndex(s("ix_senotasdeb_recibo"), s("senotasdeb"), {s("ccodigocaj"), s("cnumrecibo")}),
    };
}

// A draft's projected payroll instalments carry the payroll instalment's columns of the
// same names, after the draft's number; one or more rows per draft, read by its number.
std::vector<Step> draftPlanSteps() {
    std::vector<ColumnDef> plan = {bigWhole(s("nconstrans"))};
    for (const char* name : {"cidasociad", "cinstuasoc", "ctipoplani", "ccodigolin", "cnumoperac", "dfechacort",
                             "ncuotareal", "ncuotapaga", "nsaldoactu", "ctipomovim", "corigaplic", "corigdeduc",
                             "cstatuspla", "cidusuario", "nmtocargos", "nmtomorato", "nmtointere", "nmtoamorti",
                             "caplicareg", "ccodtipabo", "cenviaplan", "carregload", "nintnocobr", "nmtointeto"})
        for (const ColumnDef& c : schema::payroll::payrollItemColumns())
            if (c.name == QLatin1String(name)) plan.push_back(c);
    return {
        ensureTable(s("cagiroplan"), plan),
        ensureIndex(s("ix_cagiroplan_giro"), s("cagiroplan"), {s("nconstrans")}),
        ensureTable(s("caparlinot"), {t("ccodigolin", 10)}, {s("ccodigolin")}),
        // "R": a quick-credit line, whose drafts client 0027 may show only to their creator.
        addColumns(s("crcodlinea"), {t("cmodalidad", 1)}),
    };
}

// The ninth: the bank deposits of a desk's payments. The deposit header's history copy
// (cahencadep, the same columns as caencadepo) and the deposit lines (cadetadepo); both
// headers are looked up by bank and deposit number.
std::vector<Step> bankDepositSteps() {
    const std::vector<ColumnDef> header = {
        t("cnumdeposi", 20), amount(s("nconsdepos"), 15, 2), timestamp(s("dfechacrea")), t("ccodigocaj", 3),
        t("ccodibanca", 4),  t("cctabancar", 20),             t("ccodusuaca", 20),        t("cdescripci", 250),
        t("ccodmoneda", 3),
    };
    return {
        ensureTable(s("cahencadep"), header),
        ensureIndex(s("ix_caencadepo_banco"), s("caencadepo"), {s("ccodibanca"), s("cnumdeposi")}),
        ensureIndex(s("ix_cahencadep_banco"), s("cahencadep"), {s("ccodibanca"), s("cnumdeposi")}),
        ensureTable(s("cadetadepo"),
                    {t("cnumdeposi", 20), t("ccodformpa", 2),  t("cdocumento", 30), t("ccodibanca", 4),
                     money("nmontomovi"), t("cdocurefer", 30), t("nnumdocume", 30), t("cstatusdoc", 1),
                     t("cdetalleli", 250), amount(s("ntipocambi"), 18, 4), t("cidasociad", 20), t("ccuentacon", 35),
                     t("ctipomovim", 2),  t("ctipodocum", 3),  t("cnumrecibo", 10), t("cnumasient", 10),
                     t("ctipasient", 3)}),
        ensureIndex(s("ix_cadetadepo_deposito"), s("cadetadepo"), {s("cnumdeposi"), s("ccodibanca")}),
    };
}

// The tenth: the members who receive no savings alert (asnocorreo) and the outcome of
// every notice sent after a receipt's commit (canotienvi): one row per notice, sent ("E")
// or failed ("F") with the reason, under the receipt and desk it followed.
std::vector<Step> noticeSteps() {
    return {
        ensureTable(s("asnocorreo"), {t("cidasociad", 20)}, {s("cidasociad")}),
        ensureTable(s("canotienvi"),
                    {t("cnumrecibo", 10), t("ccodigocaj", 3), t("ctiponotif", 20), t("cidasociad", 20),
                     t("cdestinat", 150), t("cestado", 1), t("cmensaje", 250), timestamp(s("dfechaenvi")),
                     t("ccodigousu", 20)}),
        ensureIndex(s("ix_canotienvi_recibo"), s("canotienvi"), {s("ccodigocaj"), s("cnumrecibo")}),
    };
}

}  // namespace schema::cash
