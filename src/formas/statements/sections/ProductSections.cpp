#include "ProductSections.h"

#include "PerLineRows.h"

#include "db/BoundList.h"
#include "db/Connection.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The sections: 1 the movements of movement mode, 21 the movements of the statement
// period and 22 the instances without one (the summarised formats), 3 the instances of
// balance mode, 4 the movements of the products that do not accumulate quota.
enum Section { Movements = 1, PeriodMovements = 21, WithoutPeriodMovements = 22, Instances = 3, NotAccumulating = 4 };

// The movement of `alias` on a day of the period.
QString inPeriod(const QString& alias, const StatementPeriod& p, Params& params) {
    QString sql = alias + QStringLiteral(".dfechamovi < ?");
    params.push_back(QDateTime(p.end.addDays(1), QTime(0, 0)));
    if (p.start) {
        sql += QStringLiteral(" AND ") + alias + QStringLiteral(".dfechamovi >= ?");
        params.push_back(QDateTime(*p.start, QTime(0, 0)));
    }
    return sql;
}

QString productTable(const RunOptions& o) {
    return o.sections.history ? s("dehdeducas") : s("dededucaso");
}

// The columns of every product line, from the instance i, its product b, the product's
// group gr, its currency m, its rate tier tr, its charges ch and its pending payroll pe.
Filled productColumns() {
    return {
        {"aso", s("i.cidasociad || 'D'")},  {"asociado", s("i.cidasociad")},
        {"operacion", s("i.cnumdeducc")},    {"principal", s("i.nmtoprinci")},
        {"cuota", s("i.nmtocuotas")},        {"intere", s("coalesce(i.nmtointere, 0)")},
        {"tasa", s("i.nmtoporcen")},         {"pagos", s("i.cnumepagos")},
        {"n_cuotas", s("i.nplazodedu")},     {"fecha_form", s("i.dfechainic")},
        {"descripci", s("b.cdesdeducc")},    {"grupo", s("b.cgrupdeduc")},
        {"des_grupo", s("coalesce(gr.cdescripci, '')")}, {"deducc", s("i.ccoddeducc")},
        {"prioridad1", s("b.cprioridad")},   {"status", s("b.cmanestatu")},
        {"prioridad", s("coalesce(gr.cprioridad, '0')")}, {"moneda", s("coalesce(m.cdescmoned, '')")},
        {"codmoneda", s("b.ccodmoneda")},    {"gestion", s("coalesce(i.ccodigoges, '0000')")},
        {"solcre", s("'N'")},                {"conge", s("i.cprodconge")},
        {"activo", s("b.cactivoaso")},       {"cobligaded", s("b.cobligaded")},
        {"cnumtarjet", s("i.cnumtarjet")},   {"nmontopend", s("coalesce(pe.npend, 0)")},
        {"tipo_a", s("'D'")},                {"tipo_b", s("'D'")},
    };
}

// The columns of a product line its product alone gives (the product b, its group gr and
// its currency m: each joined by its key, one row at most), by name.
const char* const kProductOwnColumns[] = {"descripci", "grupo",  "des_grupo", "prioridad1", "status",
                                          "prioridad", "moneda", "codmoneda", "activo",     "cobligaded"};

bool productOwn(const char* column) {
    return std::any_of(std::begin(kProductOwnColumns), std::end(kProductOwnColumns),
                       [&](const char* own) { return QLatin1String(own) == QLatin1String(column); });
}

// The summarised formats' sections take their product's own columns from the block's
// product catalogue (productCatalogueRead) instead of reading them again on each
// instance's row: on SQLite the cost of a read is mostly its values.
bool productsCatalogued(const RunOptions& o, const StatementPeriod* period) { return summarised(o) && period; }

// The product's group and currency, of the product b.
const char* const kProductLookups =
    " LEFT JOIN degrupdedu gr ON gr.ccodigrupo = b.cgrupdeduc LEFT JOIN comoneda m ON m.ccodmoneda = b.ccodmoneda";

// The movement columns, each movement with its type; its own instance's movements only.
Filled movementColumns() {
    return {
        {"deducci", s("h.ccoddeducc")},    {"numerador", s("h.cnumdeducc")},
        {"origen", s("h.corigmovim")},     {"fecha", s("h.dfechamovi")},
        {"dfecha", s("h.dfechamovi")},     {"fechaord", s("h.dfechamovi")},
        {"monto_inter", s("CASE WHEN h.nmontomovi = 0 THEN h.nintermovi ELSE h.nmontomovi * CASE WHEN t.coperadora = '+'"
                          " THEN 1 ELSE -1 END END")},
        {"recibo", s("h.cnumrecibo")},     {"asiento", s("h.casientafe")},
        {"intercor", s("h.nsaldinter")},   {"nsaldomovi", s("h.nsaldprinc")},
        {"cdescripci", s("t.cdescripci")}, {"ccodoperad", s("coalesce(t.coperadora, '')")},
        {"nporcetasa", s("coalesce(tr.nporcetasa, 0)")},
    };
}

// The movement columns the rows beside their instances carry once: the day's copies
// (dfecha and fechaord hold the day fecha holds) and the instance's product and number,
// which the rows already carry as their key. Each is set from the column read, as the
// same expression read apart would set it.
const std::vector<std::pair<const char*, const char*>> kMovementSameAs = {
    {"dfecha", "fecha"}, {"fechaord", "fecha"}, {"deducci", "xdeducc"}, {"numerador", "xnumero"}};

bool readOnceBeside(const char* column) {
    return std::any_of(kMovementSameAs.begin(), kMovementSameAs.end(),
                       [&](const auto& same) { return QLatin1String(same.first) == QLatin1String(column); });
}

struct Text {
    QString sql;
    Params params;
    void add(const QString& text, const Params& values = {}) {
        sql += text;
        params.insert(params.end(), values.begin(), values.end());
    }
    void add(const SqlFilter& f) { add(f.sql, f.params); }
};

// The movements read beside their instances: each instance's own, of movement mode's
// range or of the statement period, with their type, by instance (cmiembro, xdeducc,
// xnumero), day and sequence. Movements of instances the instances' read does not show
// are matched to none.
Text movementRows(const Connection& c, const RunOptions& o, const QStringList& ids, const Filled& columns,
                  const StatementPeriod* period) {
    Text r;
    r.add(s("SELECT ") + readList(columns) + s(", h.cidasociad AS cmiembro, h.ccoddeducc AS xdeducc, h.cnumdeducc AS xnumero FROM "));
    if (period && c.isPostgres()) {
        // Each member's movements found through the member's index and the period tested
        // on them: on statistics taken before the rows were loaded, the period as a
        // condition of the read let the day's index read every member's movements of the
        // period for each block (the OFFSET keeps the member's read apart).
        r.add(keysInOrder() + s(" CROSS JOIN LATERAL (SELECT * FROM dehistosoc y WHERE y.cidasociad = x.cid OFFSET 0) h"),
              {boundlist::jsonArray(ids)});
    } else {
        r.add(blockMembersByIndex(c, ids, s("dehistosoc"), s("h")));
    }
    r.add(s(" INNER JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim WHERE "));
    if (period) {
        Params values;
        const QString sql = inPeriod(s("h"), *period, values);
        r.add(sql, values);
    } else {
        r.add(s("h.dfechamovi >= ? AND h.dfechamovi < ?"),
              {QDateTime(o.sections.movementsFrom, QTime(0, 0)), QDateTime(o.sections.movementsTo.addDays(1), QTime(0, 0))});
    }
    // Each member's movements sorted as they come on PostgreSQL (blockMemberOrder): sorted
    // as the block's whole, movement mode's 48,000 rows a block of 2,000 spilled the sort
    // to disk.
    r.add(s(" ORDER BY ") + blockMemberOrder(c, s("h")) + s(", h.ccoddeducc, h.cnumdeducc, h.dfechamovi, h.nnumconsec"));
    return r;
}

SectionStatement productSection(const Connection& c, const RunOptions& o, const QStringList& ids, Section kind,
                                const StatementPeriod* period = nullptr) {
    const SectionChoices& sc = o.sections;
    Filled f = productColumns();
    const bool movements = kind != Instances;
    // Movement mode and the summarised formats' movements of the period read each
    // instance once with its product's lookups and its movements narrow beside it (the
    // instance's columns repeated on each of its movements' rows cost the engine about as
    // much as the movements themselves, and a join through the member tested every
    // movement of the member under each of its instances); every other section joins the
    // movements to their instances in one statement.
    const bool beside = kind == Movements || kind == PeriodMovements;
    Filled rowColumns;
    if (movements) {
        Filled m = movementColumns();
        if (kind == WithoutPeriodMovements)
            for (auto& [name, expression] : m)
                if (QLatin1String(name) == QLatin1String("monto_inter")) expression = s("coalesce(i.nmtointere, 0)");
        if (kind == WithoutPeriodMovements) m.push_back({"ncomisinte", s("coalesce(h.ncomisinte, 0)")});
        for (auto& column : m) {
            // The rate of the instance's tier is the instance's own.
            const bool ofInstance = QLatin1String(column.first) == QLatin1String("nporcetasa");
            if (beside && !ofInstance && readOnceBeside(column.first)) continue;
            (beside && !ofInstance ? rowColumns : f).push_back(std::move(column));
        }
    }
    const bool charges = (kind == Movements || kind == Instances) && !o.installation.isClient({"0094"});
    if (charges) f.push_back({"nporccomis", s("coalesce(ch.nporc, 0)")});
    const bool catalogued = productsCatalogued(o, period) && (kind == PeriodMovements || kind == WithoutPeriodMovements);
    if (catalogued) std::erase_if(f, [](const auto& column) { return productOwn(column.first); });
    const bool ownDescription = kind == Instances || kind == PeriodMovements || kind == WithoutPeriodMovements;
    if (ownDescription && o.installation.isClient({"0220"})) f.push_back({"cbeneficia", s("i.cdescripci")});
    const bool markedNA = kind == Instances && (o.format == 9 || o.format == 12 || o.format == 38);
    if (markedNA)
        for (auto& [name, expression] : f)
            if (QLatin1String(name) == QLatin1String("descripci"))
                expression = s("CASE WHEN b.cacumcuota = 'N' THEN 'N/A ' || b.cdesdeducc ELSE b.cdesdeducc END");

    Text t;
    t.add(s("SELECT ") + readList(f) + s(", i.cidasociad AS cmiembro, i.nmtocuotas AS xcuotas, %1 AS xseccion").arg(int(kind)) +
          (beside ? s(", i.ccoddeducc AS xdeducc, i.cnumdeducc AS xnumero") : QString()) + s(" FROM "));
    // Whether an instance moved in the period is told by its own movements of the period,
    // which the index of the instance and the day (dehistosoc_instancia_fecha) finds in a
    // few entries. PostgreSQL looks them up once an instance, held there by the LIMIT: a NOT
    // EXISTS was planned, on statistics older than the rows, as a read of the product's
    // movements of the period under every instance, and a set of the block's movements of
    // the period gathered member by member walked each member's every movement.
    Params moved;
    const QString movedSql = kind == WithoutPeriodMovements ? inPeriod(s("z"), *period, moved) : QString();
    const QString ownMovement = s("z.cidasociad = i.cidasociad AND z.ccoddeducc = i.ccoddeducc AND z.cnumdeducc = i.cnumdeducc AND ");
    const QString movement = s("(SELECT 1 AS nmoved FROM dehistosoc z WHERE ") + ownMovement + movedSql + s(" LIMIT 1)");
    // On PostgreSQL the current instances without a movement are told apart inside each
    // member's read of its instances, before their lookups, their charges and their sort:
    // told after them, every instance of the block (the benchmark's 4,000 a block of 2,000,
    // none of them kept) was joined and sorted first.
    const bool movedByKey = kind == WithoutPeriodMovements && c.isPostgres() && !o.sections.history;
    // The instances' key gives their order; the closing snapshots' key starts with the day.
    if (movedByKey) t.add(listedByKey(c, ids, productTable(o), s("i"), s("cidasociad"), {movement + s(" IS NULL"), moved}));
    else if (o.sections.history) t.add(blockMembers(c, ids, productTable(o), s("i")));
    else t.add(blockMembersByIndex(c, ids, productTable(o), s("i")));
    // The group and the currency are joined by their keys and the charges grouped by the
    // product, so that a lookup whose columns the read leaves out changes none of its rows.
    // The summarised formats' sections take from the product only its conditions (its own
    // columns come from the catalogue): on PostgreSQL it is found by each instance's product
    // after the instance, since on statistics of the empty tables the server put the
    // product first, guessed at one row, and read the block's instances (and section 22
    // looked up their movements) once for each product shown.
    if (catalogued && c.isPostgres())
        t.add(s(" CROSS JOIN LATERAL (SELECT * FROM decdeducci b WHERE b.ccoddeducc = i.ccoddeducc OFFSET 0) b"));
    else t.add(s(" INNER JOIN decdeducci b ON b.ccoddeducc = i.ccoddeducc"));
    if (!catalogued) t.add(s(kProductLookups));
    t.add(s(" LEFT JOIN detipotasa tr ON tr.ccoddeducc = i.ccoddeducc AND i.nmtoprinci BETWEEN tr.nrangoinic AND tr.nrangofina"));
    if (charges)
        t.add(s(" LEFT JOIN (SELECT r.ccoddeducc, SUM(k.nmtoporcen) AS nporc FROM dederecarg r INNER JOIN decargosdec k"
                " ON k.ccodcargos = r.ccodcargos GROUP BY r.ccoddeducc) ch ON ch.ccoddeducc = i.ccoddeducc"));
    t.add(s(" LEFT JOIN (SELECT e.cidasociad, e.ccoddeducc, e.cnumdeducc, SUM(e.nsaldoactu) AS npend FROM plenvitran e"
            " WHERE e.cstatuspla = 'P' AND "));
    t.add(boundlist::inTexts(c, s("e.cidasociad"), ids));
    t.add(s(" GROUP BY e.cidasociad, e.ccoddeducc, e.cnumdeducc) pe ON pe.cidasociad = i.cidasociad"
            " AND pe.ccoddeducc = i.ccoddeducc AND pe.cnumdeducc = i.cnumdeducc"));
    // A closing's snapshots on PostgreSQL: the lookup joined beside each instance.
    const bool movedBeside = kind == WithoutPeriodMovements && c.isPostgres() && !movedByKey;
    if (movedBeside) t.add(s(" LEFT JOIN LATERAL ") + movement + s(" mv ON TRUE"), moved);
    if (kind == WithoutPeriodMovements)
        t.add(s(" LEFT JOIN dehistosoc h ON h.cidasociad = i.cidasociad AND h.ccoddeducc = i.ccoddeducc"
                " AND h.cnumdeducc = i.cnumdeducc LEFT JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"));
    else if (movements && !beside)
        t.add(s(" INNER JOIN dehistosoc h ON h.cidasociad = i.cidasociad AND h.ccoddeducc = i.ccoddeducc"
                " AND h.cnumdeducc = i.cnumdeducc INNER JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"));
    t.add(s(" WHERE b.cmuesdeduc = 'S'"));
    if (movedBeside) t.add(s(" AND mv.nmoved IS NULL"));
    else if (kind == WithoutPeriodMovements && !c.isPostgres())
        t.add(s(" AND NOT EXISTS (SELECT 1 FROM dehistosoc z WHERE ") + ownMovement + movedSql + s(")"), moved);
    if (kind == NotAccumulating) t.add(s(" AND b.cacumcuota = 'N'"));
    else if (!markedNA) t.add(s(" AND b.cacumcuota = 'S'"));
    if (movements && !beside && sc.vpbc_opcion == 1)
        t.add(s(" AND h.dfechamovi >= ? AND h.dfechamovi < ?"),
              {QDateTime(sc.movementsFrom, QTime(0, 0)), QDateTime(sc.movementsTo.addDays(1), QTime(0, 0))});
    if (sc.history)
        t.add(s(" AND i.dpercierre >= ? AND i.dpercierre < ?"),
              {QDateTime(sc.closing, QTime(0, 0)), QDateTime(sc.closing.addDays(1), QTime(0, 0))});
    if (!sc.product.trimmed().isEmpty()) t.add(s(" AND i.ccoddeducc = ?"), {sc.product.trimmed()});
    if (!sc.productGroup.trimmed().isEmpty()) t.add(s(" AND b.cgrupdeduc = ?"), {sc.productGroup.trimmed()});
    if (sc.nonZeroProducts && kind != NotAccumulating) t.add(s(" AND coalesce(i.nmtoprinci, 0) + coalesce(i.nmtointere, 0) <> 0"));
    // A member's rows in a fixed order, whichever way the engine joins: by instance, each
    // instance's movements by day and sequence.
    t.add(s(" ORDER BY i.cidasociad, i.ccoddeducc, i.cnumdeducc"));
    if (movements && !beside) t.add(s(", h.dfechamovi, h.nnumconsec"));
    if (!beside) return {u'D', t.sql, t.params};
    const Text rows = movementRows(c, o, ids, rowColumns, kind == PeriodMovements ? period : nullptr);
    SectionStatement st{u'D', t.sql, t.params, false, rows.sql, rows.params};
    st.perLineSameAs = kMovementSameAs;
    return st;
}

// The currency factor on the amounts each section multiplies.
void applyFactor(StatementLine& line, int section, const Decimal& quota, const Decimal& factor) {
    const auto times = [&factor](const Decimal& v) { return (v * factor).rounded(2); };
    line.principal = times(line.principal);
    line.intere = times(line.intere);
    if (section == NotAccumulating) {
        // The percentage stands where the product has no quota.
        line.cuota = quota.isZero() ? line.tasa : times(quota);
        return;
    }
    line.cuota = times(line.cuota);
    if (section == Movements || section == PeriodMovements || section == WithoutPeriodMovements) {
        line.monto_inter = times(line.monto_inter);
        line.nsaldomovi = times(line.nsaldomovi);
    }
    if (section == PeriodMovements) line.intercor = times(line.intercor);
    if (section == WithoutPeriodMovements) line.ncomisinte = times(line.ncomisinte);
}

// The block's products as the catalogue read gives them, each found by its code as the
// instance's row holds it (the text as stored, as the join matched it).
class ProductCatalogue {
public:
    explicit ProductCatalogue(const Cursor& read) : m_read(read), m_reader(read) {
        const int code = read.columnIndex(s("xproducto"));
        for (int r = 0; r < read.rowCount(); ++r) m_rows.insert(codeOf(read.value(r, code)), r);
    }
    // The product's own columns set on `line`; none for a product the catalogue lacks.
    void fill(const Value& code, StatementLine& line) const {
        const auto it = m_rows.constFind(codeOf(code));
        if (it != m_rows.constEnd()) m_reader.read(m_read.row(*it), line);
    }

private:
    static QString codeOf(const Value& v) { return v.isText() ? v.textView().toString() : v.toString(); }
    const Cursor& m_read;
    const LineReader m_reader;
    QHash<QString, int> m_rows;
};

// The section a read answers (its xseccion), 0 when it has no row.
int sectionOf(const Cursor& read) {
    return read.rowCount() ? int(read.value(0, s("xseccion")).toInt()) : 0;
}

}  // namespace

bool summarised(const RunOptions& o) {
    return o.sections.vpbc_opcion != 1 && (o.format == 16 || o.format == 24 || o.format == 43);
}

std::optional<std::pair<QString, Params>> productCatalogueRead(const RunOptions& o, const StatementPeriod* period) {
    if (!productsCatalogued(o, period)) return std::nullopt;
    Filled own = productColumns();
    std::erase_if(own, [](const auto& column) { return !productOwn(column.first); });
    // The products an instance of these sections can have (the conditions on b they share).
    return std::pair{s("SELECT b.ccoddeducc AS xproducto, ") + readList(own) + s(" FROM decdeducci b") + s(kProductLookups) +
                         s(" WHERE b.cmuesdeduc = 'S' AND b.cacumcuota = 'S'"),
                     Params{}};
}

std::vector<SectionStatement> productStatements(const Connection& c, const RunOptions& o, const QStringList& ids,
                                                const StatementPeriod* period) {
    std::vector<SectionStatement> out;
    if (o.sections.nonAccumulating) out.push_back(productSection(c, o, ids, NotAccumulating));
    if (summarised(o) && period) {
        out.push_back(productSection(c, o, ids, WithoutPeriodMovements, period));
        out.push_back(productSection(c, o, ids, PeriodMovements, period));
        return out;
    }
    out.push_back(productSection(c, o, ids, o.sections.vpbc_opcion == 1 ? Movements : Instances));
    return out;
}

bool readProductRates(Connection& c, const QStringList& products, std::map<QString, Decimal>& out, QString* error) {
    const SqlFilter in = boundlist::inTexts(c, s("ccoddeducc"), products);
    Cursor read;
    if (!c.exec(s("SELECT ccoddeducc, nporcetasa FROM detipotasa WHERE ") + in.sql + s(" ORDER BY ccoddeducc, nrangoinic"),
                in.params, &read)) {
        if (error) *error = c.lastError();
        return false;
    }
    for (int r = 0; r < read.rowCount(); ++r) out.emplace(read.value(r, 0).toString(), read.value(r, 1).toDecimal());
    return true;
}

bool readProductSections(Connection& c, const RunOptions& o, const QStringList& ids, ProductReads& out, QString* error,
                         const StatementPeriod* period) {
    if (const auto catalogue = productCatalogueRead(o, period);
        catalogue && !c.exec(catalogue->first, catalogue->second, &out.catalogue)) {
        if (error) *error = c.lastError();
        return false;
    }
    for (SectionStatement& st : productStatements(c, o, ids, period)) {
        SectionRead& read = out.sections.emplace_back();
        if (!readSection(c, std::move(st), read, error)) return false;
        if (sectionOf(read.head) != Instances) continue;
        // The products as the lines hold them (deducc, a text).
        QStringList products;
        if (const int product = read.head.columnIndex(s("deducc")); product >= 0)
            for (int r = 0; r < read.head.rowCount(); ++r) products << read.head.value(r, product).toString();
        products.removeDuplicates();
        if (!readProductRates(c, products, out.rates, error)) return false;
    }
    return true;
}

void fillProductSections(const RunOptions& o, const ProductReads& reads, std::map<QString, std::vector<StatementLine>>& out) {
    std::optional<ProductCatalogue> catalogue;
    if (reads.catalogue.columnCount() > 0) catalogue.emplace(reads.catalogue);
    for (const SectionRead& sr : reads.sections) {
        const Cursor& read = sr.head;
        const PerLineRows expand(read, sr.beside, sr.hasBeside(), {"cmiembro", "xdeducc", "xnumero"}, sr.statement.perLineSameAs);
        const LineReader reader(read);
        const int section = sectionOf(read);
        const int quotas = read.columnIndex(s("xcuotas")), member = read.columnIndex(s("cmiembro"));
        // The sections read without their product's own columns take them from the catalogue.
        const ProductCatalogue* products =
            catalogue && (section == PeriodMovements || section == WithoutPeriodMovements) ? &*catalogue : nullptr;
        const int product = read.columnIndex(s("deducc"));
        const auto readLine = [&](int r, StatementLine& line) {
            reader.read(read.row(r), line);
            if (products) products->fill(read.value(r, product), line);
        };
        const auto finish = [&](StatementLine& line, int r) {
            if (section == Instances) {
                const auto rate = reads.rates.find(line.deducc);
                line.nporcetasa = rate != reads.rates.end() ? rate->second : Decimal(0);
            }
            const auto factor = o.sections.productFactors.find(line.codmoneda);
            if (factor != o.sections.productFactors.end())
                applyFactor(line, section, read.value(r, quotas).toDecimal(), factor->second);
            else if (section == NotAccumulating && read.value(r, quotas).toDecimal().isZero())
                line.cuota = line.tasa;
        };
        // Each line built where it is kept, among its member's lines.
        RowMemberLines members(out);
        for (int r = 0; r < read.rowCount(); ++r) {
            std::vector<StatementLine>& lines = members.of(read.value(r, member));
            if (expand.on) {
                // A line per movement of the instance, none for an instance without one.
                StatementLine instance;
                readLine(r, instance);
                const size_t from = lines.size();
                expand.linesOf(r, instance, lines);
                for (size_t k = from; k < lines.size(); ++k) finish(lines[k], r);
                continue;
            }
            StatementLine& line = lines.emplace_back();
            readLine(r, line);
            finish(line, r);
        }
    }
}

bool loadProductSections(Connection& c, const RunOptions& o, const QStringList& ids,
                         std::map<QString, std::vector<StatementLine>>& out, QString* error, const StatementPeriod* period) {
    ProductReads reads;
    if (!readProductSections(c, o, ids, reads, error, period)) return false;
    makeRoom({&reads.sections}, out);
    fillProductSections(o, reads, out);
    return true;
}

}  // namespace statements
