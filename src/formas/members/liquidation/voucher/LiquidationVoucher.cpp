/*
 * Assembles the report of a member's liquidation and shows it. The steps run in a fixed order
 * inside one public method, passing data through the shared context's values, through members of
 * the object and through the result, from which the report is created. Values are gathered into
 * the report variables only after the account, notes, layout and client edits are settled. Reads
 * that the sheet can do without are logged and leave a blank, while the others end the run with a
 * problem text and nothing shown. Showing the report, the insurance note and the settlement
 * document are replaceable callbacks.
 */
#include "LiquidationVoucher.h"

#include "VoucherPdf.h"
#include "VoucherView.h"

#include "formas/members/liquidation/settlement/ProductCheck.h"
#include "formas/members/liquidation/settlement/SettlementDocument.h"

#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/RecordColumns.h"

#include <algorithm>

namespace members::liquidation {

namespace {

const QString kScreen = QStringLiteral("asfpliqaso");
QString s(const char* t) { return QString::fromUtf8(t); }

// Takes the column from the first row of curasmaestras. A missing row, a missing column and a null
// all come back as empty text, so callers need no checks of their own.
QString memberText(const LiquidationContext& ctx, const char* column) {
    if (ctx.curasmaestras.isEmpty() || !ctx.curasmaestras.hasColumn(QString::fromLatin1(column))) return {};
    const Value v = ctx.curasmaestras.value(0, QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString().trimmed();
}

}  // namespace

QString voucherLayout(const Installation& in, const LiquidationSwitches& switches) {
    // Client 0094 stands apart from the table because its layout depends on a switch: "S" in
    // prp_cmensajliq gives asreliqdem, anything else asreliqas1.
    if (in.isClient({"0094"})) return switches.prp_cmensajliq == u"S" ? s("asreliqdem") : s("asreliqas1");
    static const std::vector<std::pair<const char*, const char*>> byClient = {
        {"0114", "asreliqas2"}, {"0186", "asreliqas3"}, {"0208", "asreliqas9"}, {"0027", "asreliqasa"},
        {"0108", "asreliqa92"}, {"0008", "asreliqas4"}, {"0272", "asreliqaen"},
    };
    for (const auto& [client, layout] : byClient)
        if (in.isClient({client})) return QString::fromLatin1(layout);
    // Reached only by clients without a layout of their own. The name asreliqaso matters later
    // too, since client 0044's footnote is written only under it.
    return switches.multiCustody() ? s("asreliqa93") : s("asreliqaso");
}

QString insuranceNoteText(const QString& telephone) {
    return s("*Atención!!: Para continuar con sus trámites de seguros comunicarse directamente con la Comercializadora al"
             " Tél ") +
           telephone + s(".*");
}

// The two default callbacks capture this, so they work on this object's context and inputs; a
// copied object's callbacks would still point at the original. A caller may replace either of them
// before producing the voucher.
LiquidationVoucher::LiquidationVoucher(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions,
                                       Installation in, QDate workingDate, VoucherInputs inputs)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate), m_inputs(std::move(inputs)) {
    met_finiquito = [this](const QString& member) {
        SettlementDocument document(m_conn, m_ctx, m_questions, m_in, m_today);
        // showReport is read when the callback runs, not when it is built, so a function assigned
        // after construction also serves the settlement document.
        document.showReport = showReport;
        return document.met_finiquito(member);
    };
    insuranceNote = [this] {
        ProductCheck check(m_conn, m_ctx, m_questions, m_in, m_today);
        check.met_validprodparametrizados(member());
        return check.notePrinted() ? insuranceNoteText(m_inputs.insuranceTelephone) : QString();
    };
}

// Logs the database error first, then keeps the text in the result and tells the user. It returns
// false in every case, so that a step returning bool can log, report and stop in one statement.
bool LiquidationVoucher::fail(VoucherResult& r, const QString& text, const QString& title) {
    errorlog::recordLast(kScreen, m_conn);
    r.problem = text;
    m_questions.refuse(text, title, Dialogs::Icon::Stop);
    return false;
}

// Step 1: the member's values as the main form and the member row give them.
void LiquidationVoucher::memberValues() {
    // These fields belong to the shared context, not to this object, so they outlive the voucher.
    LiquidationValues& v = m_ctx.values;
    v.vpbc_accionpers = m_inputs.txtaccion.trimmed();
    v.vpbc_cnombreaso = m_inputs.memberName.trimmed();
    v.vpbd_dfechasali = m_today.toString(s("dd/MM/yyyy")) + u' ' + m_inputs.time;
    v.vpbc_cnombconda = memberText(m_ctx, "cnombconda");
    v.vpbc_cnombcondl = memberText(m_ctx, "cnombcondl");
    v.vpb_ccondlabor = memberText(m_ctx, "ccondlabor");
    // Cleared because the later steps fill the footnote only for one client; text left from an
    // earlier voucher on the same context would otherwise be printed again.
    v.vpbc_sobrante.clear();
    v.vpbc_notapie.clear();
}

// Step 2: the reason for leaving; empty when it cannot be read.
void LiquidationVoucher::reason() {
    // Both texts are emptied before the read, so a failed statement or a member without a row
    // leaves blanks and not the reason of an earlier run. The voucher goes on either way.
    m_ctx.values.vpbc_motivo.clear();
    m_codmotivo.clear();
    Cursor r;
    // The LEFT JOIN keeps the member's reason code even when asmotivliq has no row for it; the
    // description is then null and becomes empty text.
    if (!m_conn.exec(s("SELECT m.ccodigomot, t.cdescripli FROM asmaestras m LEFT JOIN asmotivliq t ON t.ccodigomot = m.ccodigomot"
                       " WHERE m.cidasociad = ?"),
                     {member()}, &r)) {
        errorlog::recordLast(kScreen, m_conn);
        return;
    }
    if (r.isEmpty()) return;
    m_codmotivo = r.value(0, 0).toString().trimmed();
    const Value d = r.value(0, 1);
    m_ctx.values.vpbc_motivo = d.isNull() ? QString() : d.toString().trimmed();
}

// Step 5 and the line edits of step 8: charge lines of 0.00 out, kinds descending
// (products, charges, loans), each line kept in its place among its kind. Client 0379
// shows every line: two equal lines are two settlements, and dropping one would make
// the voucher's total differ from the entry's.
std::vector<SettlementLine> LiquidationVoucher::lines() {
    std::vector<SettlementLine> out;
    // Both conditions must hold for a line to go: a "CRG" line of 0.00 is dropped, while a "PRO"
    // line of 0.00 stays.
    for (const SettlementLine& l : voucherView(m_ctx, m_today))
        if (!(l.ctipo.trimmed() == u"CRG" && l.nmtoprinci.isZero())) out.push_back(l);
    // The descending order is plain text order on the kind: "PRO" > "CRG" > "CRE". A new kind code
    // would take its place by spelling. The sort has to be stable, as the comparison sees nothing
    // but the kind and an ordinary sort could shuffle lines within it.
    std::stable_sort(out.begin(), out.end(),
                     [](const SettlementLine& a, const SettlementLine& b) { return a.ctipo.trimmed() > b.ctipo.trimmed(); });
    // Client 0108's sheet leaves out lines whose custody is "O" or "D", whatever their kind;
    // remove_if keeps the order just established.
    if (m_in.isClient({"0108"}))
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [](const SettlementLine& l) {
                                     const QString c = l.ccustodia.trimmed();
                                     return c == u"O" || c == u"D";
                                 }),
                  out.end());
    if (m_in.isClient({"0343"})) approvedAmounts(out);
    return out;
}

// Client 0343: each loan line carries its loan's approved amount, all read at once.
void LiquidationVoucher::approvedAmounts(std::vector<SettlementLine>& lines) {
    // The loans are fetched with one statement and matched in memory. If the read fails, the lines
    // keep the nprincapro they came with and the voucher continues.
    Cursor loans;
    if (!m_conn.exec(s("SELECT cnumoperac, nmontoapro FROM crprestamo WHERE cidasociad = ?"), {member()}, &loans)) {
        errorlog::recordLast(kScreen, m_conn);
        return;
    }
    for (SettlementLine& l : lines) {
        if (l.ctipo.trimmed() != u"CRE") continue;
        // Numbers are compared trimmed on both sides and the first match wins. A loan line without
        // a match is left as it was.
        for (int r = 0; r < loans.rowCount(); ++r)
            if (loans.value(r, 0).toString().trimmed() == l.cnumoperac.trimmed()) {
                l.nprincapro = Decimal::fromString(loans.value(r, 1).toString());
                break;
            }
    }
}

// Step 9: client 0044's authorisation footnote under the standard layout.
void LiquidationVoucher::footnote() {
    // A failed read is only logged, leaving the company name blank in the sentence; the footnote
    // is still written.
    Cursor company;
    if (!m_conn.exec(s("SELECT cdetalle FROM gecompania"), {}, &company)) errorlog::recordLast(kScreen, m_conn);
    const QString name = company.isEmpty() ? QString() : company.value(0, 0).toString().trimmed();
    // Relies on step 7 having stored vpbc_nombanco. With the accounting-account option ticked, the
    // member's default account replaces it, joined to its bank by a hyphen: account 123 at bank
    // ABC reads "123-ABC".
    QString account = m_ctx.values.vpbc_nombanco;
    if (m_inputs.payout.chkctaconta) {
        const MemberAccount a = defaultMemberAccount(m_conn, member());
        account = a.account + u'-' + a.bank;
    }
    m_ctx.values.vpbc_notapie = s("Por este medio me permito autorizar a ") + name + s(" para depositar en mi cuenta personal ") +
                                account + s(" el monto correspondiente de mis ahorros, beneficios,") +
                                s(" rendimientos y similares generados en la asociación durante el tiempo que fui asociado.");
}

// Step 10: client 0272's total of the products kept, without the 0017 lines, and its
// company and e-mail texts.
bool LiquidationVoucher::client0272(VoucherResult& r, std::vector<SettlementLine>& lines) {
    auto is0017 = [](const SettlementLine& l) { return l.cnumoperac.trimmed().startsWith(u"0017"); };
    // The sum starts from zero and is taken before the erase, over product lines only, whereas the
    // erase drops 0017 lines of every kind. With products of 100.00 and 50.00, the second numbered
    // 0017…, and a loan of 30.00, the total is 100.00 and the first product and the loan remain.
    m_sumatoria = Decimal();
    for (const SettlementLine& l : lines)
        if (l.ctipo.trimmed() == u"PRO" && !is0017(l)) m_sumatoria += l.nmtoprinci;
    lines.erase(std::remove_if(lines.begin(), lines.end(), is0017), lines.end());
    Cursor company, parameters;
    // Unlike the same read in the footnote, a failure here ends the voucher. A table without rows
    // is no failure and gives an empty name.
    if (!m_conn.exec(s("SELECT cdetalle FROM gecompania"), {}, &company))
        return fail(r, s("no se pudo acceder a la tabla gecompania"), s("Mensaje del sistema"));
    m_compania = company.isEmpty() ? QString() : company.value(0, 0).toString().trimmed();
    if (!m_conn.exec(s("SELECT ccorreoliq FROM asparamete"), {}, &parameters))
        return fail(r, s("no se pudo acceder a los parámetros de los asociados"), s("Mensaje del sistema"));
    m_correoliq = parameters.isEmpty() ? QString() : parameters.value(0, 0).toString().trimmed();
    return true;
}

// Maps the context, the inputs and the members set by the steps to the names the layout reads. It
// changes nothing itself, so it must run after every step whose result is to be printed.
ReportVariables LiquidationVoucher::values() const {
    const LiquidationValues& v = m_ctx.values;
    const QDate entry = m_ctx.curasmaestras.isEmpty() || !m_ctx.curasmaestras.hasColumn(s("dfechainga"))
                            ? QDate()
                            : m_ctx.curasmaestras.value(0, s("dfechainga")).toDate();
    ReportVariables r;
    auto text = [&r](const char* name, const QString& value) { r.set(QString::fromLatin1(name), value); };
    // Amounts are rounded to two decimals only on their way into the report; the context keeps
    // them as they were.
    auto money = [&r](const char* name, const Decimal& value) { r.set(QString::fromLatin1(name), value.rounded(2)); };
    text("vpbc_tipoproyec", v.vpbc_tipoproyec);
    r.set(s("vlcl_mostrar"), m_inputs.vlcl_mostrar ? 1 : 0);
    text("vpbc_cidasociad", member());
    text("vpbc_accionpers", v.vpbc_accionpers);
    text("vpbc_cnombreaso", v.vpbc_cnombreaso);
    // A missing or invalid entry date is passed as the literal text "null", not as empty text.
    text("vpbd_dfechainga", entry.isValid() ? entry.toString(s("dd/MM/yyyy")) : s("null"));
    text("vpbd_dfechasali", v.vpbd_dfechasali);
    text("vpbc_cnombconda", v.vpbc_cnombconda);
    text("vpbc_cnombcondl", v.vpbc_cnombcondl);
    text("vpb_ccondlabor", v.vpb_ccondlabor);
    text("vpbc_sobrante", v.vpbc_sobrante);
    text("vpbc_codmotivo", m_codmotivo);
    text("vpbc_motivo", v.vpbc_motivo);
    text("lcmensajead", m_message);
    text("vpbc_nombanco", v.vpbc_nombanco);
    r.set(s("vpbc_emiteleyenda"), v.vpbc_emiteleyenda ? 1 : 0);
    text("vlcc_muestracoment", m_muestracoment);
    text("vpbc_notapie", v.vpbc_notapie);
    text("vlcc_comeasadem", m_comeasadem);
    text("vlcc_lugartrabajo", m_lugartrabajo);
    // Under multi-custody the product text is deliberately passed empty; otherwise it carries
    // vpbc_cprocusdes.
    text("vlcc_prodcust", m_ctx.switches.multiCustody() ? QString() : v.vpbc_cprocusdes);
    text("vlcc_codcliente", m_in.clientCode.left(4));
    money("vlcn_sumatoria", m_sumatoria);
    text("vlcc_compania", m_compania);
    text("vlcc_correoliq", m_correoliq);
    money("vpbn_totalproducto", v.vpbn_totalproducto);
    money("vpbn_cargototal", v.vpbn_cargototal);
    money("vpbn_totalcreditos", v.vpbn_totalcreditos);
    money("vpbn_montodisponible", v.vpbn_montodisponible);
    text("vpbc_destinoplata", v.vpbc_destinoplata);
    text("vpbc_tipodocum", v.vpbc_tipodocum);
    text("vpbc_numdocume", v.vpbc_numdocume);
    text("vpbc_ctabancar", v.vpbc_ctabancar);
    text("vpbc_capliplani", v.vpbc_capliplani);
    return r;
}

// Needs the lines, layout and values already in the result, so the copy has the same content as
// the report. A failure is shown to the user but not put in r.problem: pdfPath stays empty and the
// voucher is still shown.
void LiquidationVoucher::pdfCopy(VoucherResult& r) {
    const VoucherCopy copy =
        writeVoucherCopy(m_ctx.memberParameter(s("crutasalid")), member(), r.lines, r.layout, r.values);
    if (!copy.problem.isEmpty()) {
        m_questions.refuse(copy.problem, s("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return;
    }
    r.pdfPath = copy.path;
}

VoucherResult LiquidationVoucher::met_generacomprovante(QWidget* parent) {
    VoucherResult r;
    memberValues();
    reason();
    std::vector<SettlementLine> shown = lines();

    // Step 6: the additional message.
    Cursor message;
    if (!m_conn.exec(s("SELECT cmensajead FROM asparamete"), {}, &message)) {
        fail(r, s("Se produjo una inconsistencia al cargar el Mensaje Adicional del Comprobante."), s("Comprobante"));
        return r;
    }
    const QString stored = message.isEmpty() ? QString() : message.value(0, 0).toString();
    // With the switch on, each "-S-" marks a line break, so "A-S-B" prints on two lines, and outer
    // blanks are kept. Otherwise the text is trimmed and any marker stays as typed. The
    // replacement works on a copy because replace changes its string in place.
    m_message = m_ctx.switches.prp_cmensajliq == u"S" ? QString(stored).replace(s("-S-"), s("\r\n")) : stored.trimmed();

    // Step 7: the account of the remainder.
    const RemainderAccount account = remainderAccount(m_conn, m_ctx, m_in, m_inputs.payout);
    if (!account.problem.isEmpty()) {
        fail(r, s("Se produjo una inconsistencia al cargar la cuenta bancaria del asociado."), s("Comprobante"));
        return r;
    }
    // Stored in the context before steps 9 to 11, because the footnote and values() both read the
    // account text from there.
    m_ctx.values.vpbc_nombanco = account.vpbc_nombanco;
    m_ctx.values.vpbc_emiteleyenda = account.vpbc_emiteleyenda;
    m_muestracoment = account.vlcc_muestracoment;
    m_ctx.properties.prp_ctasociado.clear();

    // Step 8: the client notes.
    m_comeasadem = m_in.isClient({"0094"}) ? insuranceNote() : QString();
    m_lugartrabajo = m_in.isClient({"007002"}) ? memberText(m_ctx, "cnombdivis") : QString();

    // Steps 9 and 10.
    r.layout = voucherLayout(m_in, m_ctx.switches);
    // Comes after the layout is chosen and before values() runs; written any later, the footnote
    // would not reach the report.
    if (r.layout == u"asreliqaso" && m_in.isClient({"0044"})) footnote();
    // On failure the result goes back with its problem and layout set, but without lines or
    // values.
    if (m_in.isClient({"0272"}) && !client0272(r, shown)) return r;

    // Step 11: the report object, filed in the digital archive when the company asks.
    r.lines = records::toCursor(settlementLineColumns(), shown);
    r.values = values();
    Cursor archive;
    // When this read fails or finds no row the voucher is simply not archived; the member and
    // option code are filled in only for an "S".
    if (!m_conn.exec(s("SELECT carchidigi FROM gecompania"), {}, &archive)) errorlog::recordLast(kScreen, m_conn);
    Prints_Reportes::Options options;
    // Named by the document, as the statements and cheques are, not by its layout.
    options.documentName = s("Liquidación ") + member().trimmed();
    if (!archive.isEmpty() && archive.value(0, 0).toString().trimmed() == u"S") {
        options.memberId = member();
        options.optionCode = m_inputs.optionCode;
        options.archive = true;
    }
    std::unique_ptr<Prints_Reportes> report =
        Prints_Reportes::create(r.layout, kScreen, s("S"), r.lines, r.values, options);
    if (!report) {
        r.problem = s("No se pudo preparar el comprobante de liquidación.");
        return r;
    }

    // Step 13: client 0272's PDF copy, from the member parameters read again.
    if (m_in.isClient({"0272"})) {
        // Reloads the parameters in the shared context just before pdfCopy asks for the output
        // folder, so a folder changed meanwhile is the one used. A failure here ends the voucher
        // before it is shown.
        if (!m_conn.exec(s("SELECT * FROM asparamete"), {}, &m_ctx.cur_paramsocios)) {
            fail(r, s("Problemas al verificar información en los Parámetros de Asociados"), m_inputs.mainCaption);
            return r;
        }
        pdfCopy(r);
    }

    // Step 14: client 0004's settlement document.
    if (m_in.isClient({"0004"}) && m_questions.confirm(s("¿Desea emitir el documento de FINIQUITO?"), s("Mensaje del sistema")))
        met_finiquito(member());

    // Step 15: the report, with client 0044's footnote until it has been shown.
    r.shown = showReport ? showReport(*report) : report->show(parent);
    // The report's own values were built earlier, so clearing the context affects only what reads
    // it afterwards.
    if (m_in.isClient({"0044"})) m_ctx.values.vpbc_notapie.clear();
    return r;
}

}  // namespace members::liquidation
