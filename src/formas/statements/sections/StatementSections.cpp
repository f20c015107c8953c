#include "StatementSections.h"

#include "LaterDisposal.h"
#include "LoanSections.h"
#include "ProductSections.h"

#include "formas/statements/gathering/FigureRules.h"
#include "formas/statements/gathering/LineAdjustments.h"
#include "formas/statements/gathering/StatementPeriod.h"
#include "formas/statements/selection/RunLists.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "db/ReadsAhead.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <tuple>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A section's statement: its select list, the member each row belongs to, and the rest.
SectionStatement section(QChar type, const Filled& filled, const QString& member, const QString& from,
                         const SqlFilter& members, const QString& where = {}, const Params& params = {}) {
    SectionStatement st{type, s("SELECT ") + readList(filled) + s(", ") + member + s(" AS cmiembro") + from +
                                  s(" WHERE ") + members.sql + (where.isEmpty() ? QString() : s(" AND ") + where),
                        members.params};
    st.params.insert(st.params.end(), params.begin(), params.end());
    return st;
}

// Y: the member's beneficiaries, every one under the same aso; the name's three fixed
// fields (1-12, 13-24, 25-42) each without trailing blanks, joined by one blank.
SectionStatement beneficiaries(const Connection& c, const QStringList& ids) {
    const Filled f = {
        {"aso", s("'999999999Y'")},
        {"operacion", s("f.cidfamiben")},
        {"familiar", s("rtrim(substr(f.cnombrfabe, 1, 12)) || ' ' || rtrim(substr(f.cnombrfabe, 13, 12)) || ' ' ||"
                       " rtrim(substr(f.cnombrfabe, 25, 18))")},
        {"parentesco", s("f.ccodparent || ' ' || coalesce(p.cdescparen, '')")},
        {"nporcbenef", s("f.nporcbenef")},
        {"solcre", s("'N'")},
        {"tipo_a", s("'Y'")},
        {"tipo_b", s("'Y'")},
    };
    return section(u'Y', f, s("f.cidasociad"),
                   s(" FROM asfamibene f LEFT JOIN asparentes p ON p.ccodparent = f.ccodparent"),
                   boundlist::inTexts(c, s("f.cidasociad"), ids), s("f.cindibenef = 'S'"));
}

// V: every bank account of the member, with its type and bank. Narrow: the columns a line
// that the summary rows replace is read for (droppedLinesNarrow).
SectionStatement bankAccounts(const Connection& c, const QStringList& ids, bool narrow) {
    Filled f = {
        {"aso", s("a.cidasociad || 'V'")},       {"asociado", s("a.cidasociad")},
        {"operacion", s("a.cctabancas")},        {"descripci", s("coalesce(t.cdesctipob, '')")},
        {"codmoneda", s("a.ccodmoneda")},
        // One blank in the record, kept as the empty text.
        {"cconseccup", s("''")},                 {"tipo_a", s("'V'")},
        {"tipo_b", s("'V'")},
    };
    QString from = s(" FROM asctasbanc a LEFT JOIN astipoctas t ON t.ctipoctaba = a.ctipoctaba");
    if (!narrow) {
        f.insert(f.end(), {{"cdescripci", s("coalesce(b.cnombinstb, '')")}, {"cnumecupon", s("''")}, {"cestacupon", s("''")}});
        from += s(" LEFT JOIN asinstbanc b ON b.ccodbanca = a.ccodbanca");
    }
    return section(u'V', f, s("a.cidasociad"), from, boundlist::inTexts(c, s("a.cidasociad"), ids));
}

const char* const kCertificateStatus =
    "CASE c.cestinvers WHEN 'N' THEN 'No impreso' WHEN 'I' THEN 'Impreso' WHEN 'P' THEN 'Aplicado' WHEN 'C' THEN 'Cancelado'"
    " WHEN 'A' THEN 'Anulado' WHEN 'R' THEN 'Reversado' WHEN 'D' THEN 'Descontado' ELSE '' END";

// T: the member's deposit certificates, or with the coupons shown one line per coupon.
// Narrow: the columns a line that the summary rows replace is read for
// (droppedLinesNarrow), a line a coupon still.
SectionStatement certificates(const Connection& c, const RunOptions& o, const QStringList& ids, bool narrow) {
    Filled f = {
        {"aso", s("c.cidasociad || 'T'")},   {"asociado", s("c.cidasociad")},
        {"operacion", s("c.cnuminvers")},    {"descripci", s("c.ccuepuesto")},
        {"codmoneda", s("c.ccodmoneda")},    {"fechaord", s("c.dfechvenci")},
        {"solcre", s("'N'")},                {"tipo_a", s("'T'")},
        {"tipo_b", s("'T'")},
    };
    QString from = s(" FROM ivcerdeppl c");
    if (!narrow) {
        f.insert(f.end(), {
                              {"tasa", s("c.ntasainter")},
                              {"fecha_form", s("c.dfechinver")},
                              {"des_grupo", s("coalesce(p.cdespuesto, '')")},
                              {"status", s(kCertificateStatus)},
                              {"moneda", s("coalesce(m.cdescmoned, '')")},
                              {"fecha", s("c.dfechvenci")},
                              {"dfecha", s("c.dfechvenci")},
                              // The consecutives are zero-padded texts: the highest text is the highest number.
                              {"nnumcupone", s("coalesce((SELECT max(x.cconseccup) FROM ivcupcerdp x WHERE x.ccuepuesto ="
                                               " c.ccuepuesto AND x.ccodmoneda = c.ccodmoneda AND x.cnuminvers = c.cnuminvers), '0')")},
                          });
        from += s(" LEFT JOIN ivcuenpues u ON u.ccuepuesto = c.ccuepuesto LEFT JOIN ivpuestbol p ON p.ccodpuesto = u.ccodpuesto"
                  " LEFT JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda");
    }
    if (o.sections.coupons) {
        f.push_back({"cconseccup", s("k.cconseccup")});
        if (!narrow)
            f.insert(f.end(), {
                                  {"principal", s("CASE WHEN k.cconseccup = '01' THEN c.nmontoinve ELSE 0 END")},
                                  {"cnumecupon", s("k.cnumecupon")},
                                  {"nmontinter", s("k.nmontinter")},
                                  {"dfechavenc", s("k.dfechavenc")},
                                  {"cestacupon", s("CASE k.cestacupon WHEN 'I' THEN 'Impreso' WHEN 'N' THEN 'No Impreso' ELSE '' END")},
                                  {"cdescripci", s("'Cupón'")},
                              });
        from += s(" INNER JOIN ivcupcerdp k ON k.ccuepuesto = c.ccuepuesto AND k.ccodmoneda = c.ccodmoneda"
                  " AND k.cnuminvers = c.cnuminvers");
    } else if (!narrow) {
        f.push_back({"principal", s("c.nmontoinve")});
    }
    const bool all = o.sections.cdpStatus.trimmed() == QLatin1String("T");
    return section(u'T', f, s("c.cidasociad"), from, boundlist::inTexts(c, s("c.cidasociad"), ids),
                   all ? QString() : s("c.cestinvers = ?"), all ? Params{} : Params{o.sections.cdpStatus.trimmed()});
}

// Loan requests: P for those in status 6 (on every statement), S for the chosen status.
SectionStatement requests(const Connection& c, const QStringList& ids, QChar type, int status) {
    const QString letter = QString(type);
    const Filled f = {
        {"aso", s("r.cidasociad || '") + letter + s("'")},   {"asociado", s("r.cidasociad")},
        {"operac", s("r.ccodigolin")},                      {"operacion", s("r.cnumoperac")},
        {"principal", s("r.nmontoapro")},                   {"cuota", s("r.ncuotapres")},
        {"tasa", s("r.ntasainter")},                        {"n_cuotas", s("r.nnumcuotas")},
        {"fecha_form", s("r.dfechaform")},                  {"descripci", s("coalesce(l.cdetalleli, '')")},
        {"grupo", s("coalesce(l.ccodiclasi, '')")},         {"des_grupo", s("coalesce(g.cdetaclasi, '')")},
        {"moneda", s("coalesce(m.cdescmoned, '')")},        {"codmoneda", s("coalesce(l.ccodmoneda, '')")},
        {"dfechavenc", s("r.dfechavenc")},                  {"tipo_a", s("'") + letter + s("'")},
        {"tipo_b", s("'") + letter + s("'")},               {"solcre", type == u'P' ? s("'S'") : s("'N'")},
    };
    return section(type, f, s("r.cidasociad"),
                   s(" FROM crsolicred r LEFT JOIN crcodlinea l ON l.ccodigolin = r.ccodigolin"
                     " LEFT JOIN crclasilin g ON g.ccodiclasi = l.ccodiclasi LEFT JOIN comoneda m ON m.ccodmoneda = l.ccodmoneda"),
                   boundlist::inTexts(c, s("r.cidasociad"), ids), s("r.nstatusoli = ?"), {status});
}

// The block's members, each once, as the derived table x (cid).
QString distinctMembers(const Connection& c) {
    return c.isPostgres() ? QStringLiteral("(SELECT DISTINCT json_array_elements_text(CAST(? AS json)) AS cid) x")
                          : QStringLiteral("(SELECT DISTINCT value AS cid FROM json_each(?)) x");
}

}  // namespace

QString keysInOrder() {
    return QStringLiteral("(SELECT DISTINCT json_array_elements_text(CAST(? AS json)) AS cid ORDER BY 1) x");
}

QString blockMemberOrder(const Connection& c, const QString& alias) {
    return c.isPostgres() ? QStringLiteral("x.cid") : alias + QStringLiteral(".cidasociad");
}

SqlFilter blockMembers(const Connection& c, const QStringList& ids, const QString& table, const QString& alias) {
    const QString json = boundlist::jsonArray(ids);
    const QString join = c.isPostgres() ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" CROSS JOIN ");
    return {distinctMembers(c) + join + table + QLatin1Char(' ') + alias + QStringLiteral(" ON ") +
                alias + QStringLiteral(".cidasociad = x.cid"),
            {json}};
}

SqlFilter blockMembersByKey(const Connection& c, const QStringList& ids, const QString& table, const QString& alias) {
    if (!c.isPostgres()) return blockMembers(c, ids, table, alias);
    return listedByKey(c, ids, table, alias, QStringLiteral("cidasociad"));
}

SqlFilter blockMembersByIndex(const Connection& c, const QStringList& ids, const QString& table, const QString& alias) {
    return listedByKey(c, ids, table, alias, QStringLiteral("cidasociad"));
}

SqlFilter listedByKey(const Connection& c, const QStringList& keys, const QString& table, const QString& alias, const QString& key,
                      const SqlFilter& within) {
    const QString more = within.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + within.sql;
    const QString rows = QStringLiteral("(SELECT * FROM ") + table + QLatin1Char(' ') + alias + QStringLiteral(" WHERE ") + alias +
                         QLatin1Char('.') + key +
                         (c.isPostgres() ? QStringLiteral(" = x.cid") + more + QStringLiteral(" OFFSET 0) ")
                                         : QStringLiteral(" IN (SELECT value FROM json_each(?))") + more + QStringLiteral(") ")) +
                         alias;
    SqlFilter out{c.isPostgres() ? keysInOrder() + QStringLiteral(" CROSS JOIN LATERAL ") + rows : rows, {boundlist::jsonArray(keys)}};
    out.params.insert(out.params.end(), within.params.begin(), within.params.end());
    return out;
}

bool droppedLinesNarrow(const RunOptions& o, DroppedLines lines) {
    return lines == DroppedLines::Narrow && summarisedFormat(o.format) && !availabilityOn(o);
}

std::vector<SectionStatement> sectionStatements(const Connection& c, const RunOptions& o, const QStringList& ids,
                                                DroppedLines lines) {
    const bool narrow = droppedLinesNarrow(o, lines);
    std::vector<SectionStatement> out;
    if (o.sections.beneficiaries) out.push_back(beneficiaries(c, ids));
    out.push_back(requests(c, ids, u'P', 6));
    if (o.sections.requests) out.push_back(requests(c, ids, u'S', o.sections.requestStatus));
    out.push_back(certificates(c, o, ids, narrow));
    if (o.sections.bankAccounts) out.push_back(bankAccounts(c, ids, narrow));
    return out;
}

bool readSection(Connection& c, SectionStatement st, SectionRead& out, QString* error) {
    out.statement = std::move(st);
    const SectionStatement& read = out.statement;
    if (!c.exec(read.sql, read.params, &out.head) ||
        (out.hasBeside() && !c.exec(read.perLineSql, read.perLineParams, &out.beside))) {
        if (error) *error = c.lastError();
        return false;
    }
    return true;
}

namespace {

using MemberRowCounts = QHash<QString, size_t>;

// A row's member is `id` as Value::toString gives it (without trailing blanks), a text
// seen where it stands.
bool isMember(const Value& v, const QString& id) {
    return v.isText() ? withoutTrailingBlanks(v.textView()) == id : v.toString() == id;
}

void countMembers(const Cursor& read, MemberRowCounts& counts) {
    const int member = read.columnIndex(QStringLiteral("cmiembro"));
    if (member < 0) return;
    // The rows come by member: each run of one member's rows counted at once.
    for (int r = 0; r < read.rowCount();) {
        const QString id = read.row(r)[size_t(member)].toString();
        int to = r + 1;
        while (to < read.rowCount() && isMember(read.row(to)[size_t(member)], id)) ++to;
        counts[id] += size_t(to - r);
        r = to;
    }
}

}  // namespace

void makeRoom(std::initializer_list<const std::vector<SectionRead>*> reads,
              std::map<QString, std::vector<StatementLine>>& out) {
    MemberRowCounts counts;
    for (const std::vector<SectionRead>* sections : reads)
        for (const SectionRead& read : *sections) {
            if (read.hasBeside()) countMembers(read.beside, counts);
            if (!read.hasBeside() || read.statement.perLineKeepsLoan) countMembers(read.head, counts);
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        std::vector<StatementLine>& lines = out[it.key()];
        lines.reserve(lines.size() + it.value());
    }
}

std::vector<StatementLine>& RowMemberLines::of(const Value& member) {
    if (!m_lines || !isMember(member, *m_id)) {
        const auto it = m_out.try_emplace(member.toString()).first;
        m_id = &it->first;
        m_lines = &it->second;
    }
    return *m_lines;
}

void fillSection(const SectionRead& read, std::map<QString, std::vector<StatementLine>>& out) {
    const Cursor& head = read.head;
    const int member = head.columnIndex(QStringLiteral("cmiembro"));
    const LineReader reader(head);
    RowMemberLines lines(out);
    for (int r = 0; r < head.rowCount(); ++r) reader.read(head.row(r), lines.of(head.value(r, member)).emplace_back());
}

namespace {

// The statement period of the summarised formats, read once per run; false with the
// message when it cannot be made.
bool periodOf(Connection& c, const RunOptions& o, std::optional<StatementPeriod>& period, QString* message) {
    PeriodInputs in;
    in.history = o.sections.history;
    in.closing = o.sections.closing;
    in.fromPreviousClosing = o.sections.fromPreviousClosing;
    in.workingDate = o.workingDate;
    if (!readPeriodInputs(c, in, message, o.screen)) return false;
    if (in.fromPreviousClosing) {
        const auto closings = met_llenacierre(c, {}, o.screen);
        if (!closings) {
            if (message) *message = QStringLiteral("Inconsistencia al seleccionar las fechas de cierre\n") + sqlErrorMessage(c);
            return false;
        }
        in.closings = *closings;
    }
    period = statementPeriod(in);
    if (!period && message) *message = QStringLiteral("Ningún período contable contiene la fecha de trabajo.");
    return period.has_value();
}

}  // namespace

namespace {

// The operations of the loan lines (P) the block's section reads can give, each trimmed:
// those their head rows name.
QStringList loanOperations(std::initializer_list<const std::vector<SectionRead>*> reads) {
    QStringList out;
    for (const std::vector<SectionRead>* sections : reads)
        for (const SectionRead& read : *sections) {
            if (read.statement.type != u'P') continue;
            const int operation = read.head.columnIndex(QStringLiteral("operacion"));
            if (operation < 0) continue;
            for (int r = 0; r < read.head.rowCount(); ++r) out << read.head.row(r)[size_t(operation)].toString().trimmed();
        }
    return out;
}

}  // namespace

NextSectionReads sectionReads(const Connection& c, const RunOptions& o, const QStringList& ids, const StatementPeriod* period,
                              CreditRows credits, DroppedLines dropped) {
    NextSectionReads reads;
    const auto add = [](std::vector<std::pair<QString, Params>>& to, std::vector<SectionStatement> parts) {
        for (SectionStatement& st : parts) {
            to.emplace_back(std::move(st.sql), std::move(st.params));
            if (!st.perLineSql.isEmpty()) to.emplace_back(std::move(st.perLineSql), std::move(st.perLineParams));
        }
    };
    // Product sections with rows beside (a line per movement: movement mode, the
    // summarised formats) make most of the fill, which then lasts about as long as the
    // server takes for the next block's product reads; a fill of one line per instance is
    // short, and those reads go after the figures'.
    std::vector<SectionStatement> products = productStatements(c, o, ids, period);
    const bool movementLines =
        std::any_of(products.begin(), products.end(), [](const SectionStatement& st) { return !st.perLineSql.isEmpty(); });
    add(reads.duringFill, sectionStatements(c, o, ids, dropped));
    auto& productReads = movementLines ? reads.duringFill : reads.later;
    // The product catalogue first, as readProductSections makes it.
    if (auto catalogue = productCatalogueRead(o, period)) productReads.push_back(std::move(*catalogue));
    add(productReads, std::move(products));
    // The summarised formats on PostgreSQL send the loans' reads during the fill too. Their
    // transactions beside (a row a transaction, every transaction of the members) are a
    // block's longest read; sent after the fill, behind the block's figures and the next
    // headers, they were nearly all of the run's wait for its reads, while the two reading
    // connections stood idle during the fill.
    std::vector<std::pair<QString, Params>> loans = loanReads(c, o, ids, period, credits);
    auto& loanReadsTo = c.isPostgres() && summarised(o) ? reads.duringFill : reads.later;
    loanReadsTo.insert(loanReadsTo.end(), std::make_move_iterator(loans.begin()), std::make_move_iterator(loans.end()));
    return reads;
}

LineLoader sectionLoader(Connection& c, const RunOptions& o, StatementSupplements* supplements, CreditRows credits,
                         DroppedLines dropped) {
    auto period = std::make_shared<std::optional<StatementPeriod>>();
    const auto order = std::make_shared<const LineOrder>(o);
    // Movement mode on PostgreSQL: the block's reads, once its lines are made, are freed
    // on a thread of their own. With a line a movement and a transaction the run is bound
    // by its own thread there, not by its reads, and giving the reads' cells back took
    // about a tenth of it. The other modes, and SQLite (where the run's wait for its reads
    // made ahead grew instead), free their reads where they are.
    const auto disposal =
        o.sections.vpbc_opcion == 1 && c.isPostgres() ? std::make_shared<LaterDisposal>() : nullptr;
    return [&c, o, period, order, disposal, supplements, credits, dropped](const QStringList& ids, const BlockAhead& ahead,
                                               std::map<QString, std::vector<StatementLine>>& out, QString* message) {
        if (summarised(o) && !period->has_value() && !periodOf(c, o, *period, message)) return false;
        const StatementPeriod* within = period->has_value() ? &**period : nullptr;
        QString engine;
        QString* error = &engine;
        const auto failed = [&] {
            errorlog::recordLast(o.screen, c);
            if (message)
                *message = QStringLiteral("No se pudieron seleccionar los datos del estado de cuenta.\n") + sqlErrorMessage(engine);
            return false;
        };
        // Every section of the block read before any is filled: each member's lines get
        // their room once, for all of them.
        std::vector<SectionRead> sections;
        for (SectionStatement& st : sectionStatements(c, o, ids, dropped))
            if (!readSection(c, std::move(st), sections.emplace_back(), error)) return failed();
        // Client 0240's loans of the previous closing, in a closed period's balance mode
        // (not the summarised formats).
        std::vector<SectionStatement> furtherLoans;
        const bool perLoan = o.sections.vpbc_opcion != 1 && !summarised(o);
        if (supplements && o.installation.isClient({"0240"}) && o.sections.history && perLoan)
            if (auto part = supplements->previousClosingCredits(c, o, ids)) furtherLoans.push_back(std::move(*part));
        ProductReads products;
        LoanReads loans;
        loans.creditRows = credits;
        if (!readProductSections(c, o, ids, products, error, within) ||
            !readLoanSections(c, o, ids, loans, error, within, furtherLoans))
            return failed();
        // The run's reads of the block's loans, told their operations before the lines exist.
        std::vector<std::pair<QString, Params>> forLoans;
        if (ahead.forLoans) forLoans = ahead.forLoans(loanOperations({&sections, &loans.sections}));
        // The reads that follow go to the server now: it makes them while this block's
        // lines are filled and adjusted. Where no reads are taken ahead they are not built.
        if (takesReadsAhead(c)) {
            std::vector<std::pair<QString, Params>> now = ahead.after;
            now.insert(now.end(), std::make_move_iterator(forLoans.begin()), std::make_move_iterator(forLoans.end()));
            if (!ahead.next.isEmpty()) {
                NextSectionReads next = sectionReads(c, o, ahead.next, within, credits, dropped);
                auto& rest = ahead.later ? *ahead.later : now;
                now.insert(now.end(), std::make_move_iterator(next.duringFill.begin()), std::make_move_iterator(next.duringFill.end()));
                rest.insert(rest.end(), std::make_move_iterator(next.later.begin()), std::make_move_iterator(next.later.end()));
            }
            if (!now.empty()) readAhead(c, now);
        }
        makeRoom({&sections, &products.sections, &loans.sections}, out);
        for (const SectionRead& read : sections) fillSection(read, out);
        fillProductSections(o, products, out);
        if (!readSharedCredits(c, o, ids, loans, out, error, within)) return failed();
        fillLoanSections(o, loans, out);
        if (supplements && !supplements->pensions(c, o, ids, out, error)) return failed();
        for (auto& [id, lines] : out) {
            if (ahead.productLinesLast) mergeAndOrderProductsLast(lines, *order);
            else mergeAndOrder(lines, *order);
        }
        if (disposal)
            disposal->hand(std::make_tuple(std::move(sections), std::move(furtherLoans), std::move(products), std::move(loans)));
        return true;
    };
}

}  // namespace statements
