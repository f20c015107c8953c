// The column metadata of members' products and the migration built from it.
#include "MemberProductRecords.h"

#include "schema/ColumnUpgrade.h"

namespace schema::memberproducts {

namespace {

// A call without defaultText hands text() a null QString. Three columns in these records pass a
// default: the two ccodigoges columns that take kNoProcedure, and ccolorgest with "0".
ColumnDef chars(const char* name, int width, const char* defaultText = nullptr) {
    return text(QString::fromLatin1(name), width, defaultText ? QString::fromLatin1(defaultText) : QString());
}
ColumnDef yesNo(const char* name) { return flag(QString::fromLatin1(name)); }
// Fifteen digits in all with two after the point, so thirteen are left for the integer part.
ColumnDef money(const char* name) { return amount(QString::fromLatin1(name), 15, 2); }
// Interest keeps fractions of a cent.
ColumnDef interest(const char* name) { return amount(QString::fromLatin1(name), 18, 5); }
// Five digits with two decimals: 100.00 fits, and the largest value the column holds is 999.99.
ColumnDef percent(const char* name) { return amount(QString::fromLatin1(name), 5, 2); }
ColumnDef number(const char* name) { return whole(QString::fromLatin1(name)); }
ColumnDef stamp(const char* name) { return timestamp(QString::fromLatin1(name)); }
ColumnDef day(const char* name) { return date(QString::fromLatin1(name)); }
// Wraps any of the helpers above, as in orNull(money("nmontomovi")). The definition is taken by
// value and moved on, so no shared column is altered.
ColumnDef orNull(ColumnDef c) { return nullable(std::move(c)); }

// Keeps the order of the list, which matters because the results serve as keys and index columns:
// the leading names decide which searches an index can serve.
QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. It is const and shared: whoever needs more columns copies it first, as the snapshot
// does. A column added here also reaches the snapshot table, since both tables are made from this
// list.
const std::vector<ColumnDef>& instanceRecord() {
    static const std::vector<ColumnDef> columns = {
        chars("cidasociad", 20),
        chars("ccoddeducc", 4),
        chars("cnumdeducc", 3),
        money("nmtocuotas"),
        money("nmtoporcen"),
        number("nplazodedu"),
        stamp("dfechainic"),
        stamp("dfechafina"),
        chars("cnumepagos", 4),
        chars("cdescripci", 30),
        chars("cnombalias", 20),
        chars("cnombusuar", 20),
        chars("ccuentacon", 35),
        chars("ccuentaint", 35),
        money("nmtoprinci"),
        interest("nmtointere"),
        money("nmtopendie"),
        money("nmtotransi"),
        money("ncuotatran"),
        money("ncargoactu"),
        money("ncargopend"),
        money("nultsalcal"),
        // Client 0354 (the accumulated interest of its product 0009) and client 0010
        // (the cash desk's block); the columns exist everywhere.
        money("ninteracum"),
        stamp("dfecactman"),
        stamp("dfecactpla"),
        stamp("dfecultenv"),
        stamp("dfecultcap"),
        stamp("dfepagreal"),
        yesNo("cprodconge"),
        chars("ctipoconge", 1),
        stamp("dfechconge"),
        stamp("dfechlimit"),
        stamp("dfechdesco"),
        yesNo("cpagocuota"),
        chars("ccodigoges", 4, kNoProcedure),
        yesNo("cbloqueore"),
        chars("cnumtarjet", 20),
        chars("cnumpoliza", 20),
        amount(QStringLiteral("ntasainter"), 9, 4),
        chars("cnumoperac", 20),
    };
    return columns;
}

const std::vector<ColumnDef>& instanceSnapshotRecord() {
    // The lambda runs once, on the first call, and lets the vector be assembled in steps while the
    // static itself stays const.
    static const std::vector<ColumnDef> columns = [] {
        std::vector<ColumnDef> c{stamp("dpercierre")};
        // Copies the instance columns behind dpercierre, so the two records can't drift apart:
        // forty instance columns give a snapshot of forty-one. Anything that copies instances into
        // the snapshot by position can count on this offset of one.
        c.insert(c.end(), instanceRecord().begin(), instanceRecord().end());
        return c;
    }();
    return columns;
}

// The migration uses these three columns in this order as the key of dededucaso, as the tail of
// the snapshot's key and as the leading columns of the movements' index. The freezes and the quota
// changes are indexed by them too, so those tables must keep the same three names.
QStringList instanceKey() { return names({"cidasociad", "ccoddeducc", "cnumdeducc"}); }

// The migration gives this table no key, only two plain indexes, so the database itself doesn't
// refuse a repeated nnumconsec. Balances after the movement are split as in the instance:
// principal with two decimals, interest with five.
const std::vector<ColumnDef>& movementRecord() {
    static const std::vector<ColumnDef> columns = {
        chars("cidasociad", 20),
        chars("ccoddeducc", 4),
        chars("cnumdeducc", 3),
        orNull(money("nmontomovi")),
        orNull(money("nintermovi")),
        orNull(money("nmtocargos")),
        orNull(money("ncuoadmisi")),
        bigWhole(QStringLiteral("nnumconsec")),
        stamp("dfechamovi"),
        chars("ctipomovim", 4),
        orNull(chars("cstatusmov", 1)),
        orNull(chars("casientafe", 4)),
        stamp("dfechaasie"),
        orNull(chars("cusuarmovi", 20)),
        orNull(chars("cnumpagos", 4)),
        orNull(money("nsaldprinc")),
        orNull(interest("nsaldinter")),
        orNull(chars("corigmovim", 2)),
        orNull(money("ncomisinte")),
        orNull(chars("cmovianula", 1)),
        orNull(chars("ctipasient", 3)),
        orNull(chars("cnumasient", 10)),
        orNull(chars("cnumrecibo", 14)),
        orNull(chars("cctabancar", 35)),
        orNull(bigWhole(QStringLiteral("nnumdocume"))),
        orNull(chars("ctipodocum", 3)),
        day("dfechacort"),
        orNull(chars("cnumoperac", 10)),
        orNull(chars("cconsprotr", 1)),
    };
    return columns;
}

const std::vector<ColumnDef>& parametersRecord() {
    // Assembled in three pieces, because the ten numbered counters sit in the middle of the record
    // and are generated by a loop: 7 columns, then 10, then 40, which makes 57. A column moved
    // from one piece to another changes the order in which the record is read.
    static const std::vector<ColumnDef> columns = [] {
        std::vector<ColumnDef> c = {
            chars("ccamprodep", 4), chars("ccamproret", 4), stamp("dfeccalint"), chars("ccalmovdia", 10),
            chars("ccodmovegr", 4), chars("ccodmoving", 4), chars("ccodinting", 4),
        };
        // The number is padded to two digits with zeros: i = 1 gives nconsecu01 and i = 10 gives
        // nconsecu10. Without the padding the first nine names would not match their columns.
        for (int i = 1; i <= 10; ++i) {
            ColumnDef counter = bigWhole(QStringLiteral("nconsecu%1").arg(i, 2, 10, QLatin1Char('0')));
            // Set after bigWhole() has built the column, so it replaces whatever default came with
            // it. A parameters row inserted without naming the counters starts each of them at 1.
            counter.defaultSql = QStringLiteral("1");   // the next number to hand out
            c.push_back(counter);
        }
        const std::vector<ColumnDef> rest = {
            chars("ccodmovliq", 4),
            chars("ccodexcpos", 4),
            chars("ccodexcneg", 4),
            chars("ccodexccap", 4),
            chars("ccodtipacc", 4),
            number("ndiasnocal"),
            number("ndiasanula"),
            chars("ctipasiint", 3),
            yesNo("cestadoact"),
            yesNo("cestadoliq"),
            yesNo("cestadoren"),
            chars("ccodcapexc", 4),
            chars("ccodexcede", 4),
            orNull(chars("ccodmovpro", 4)),
            chars("ccodigoges", 4, kNoProcedure),
            orNull(chars("ccodmovper", 4)),
            yesNo("ccalintpro"),
            chars("ctipasiliq", 3),
            yesNo("cactprpoli"),
            yesNo("cvalmovtra"),
            chars("cprodtrans", 4),
            chars("cusumovtra", 10),
            orNull(chars("cprodtexce", 4)),
            orNull(number("nperiodoex")),
            orNull(number("nporceexce")),
            percent("nporcobrer"),
            yesNo("cvalidausu"),
            chars("ccodimprta", 4),
            orNull(chars("cmovingrta", 4)),
            yesNo("ccalcrenin"),
            yesNo("cdnoconliq"),
            number("ndnoconliq"),
            yesNo("ccalexcepe"),
            yesNo("clicuetran"),
            yesNo("creconstru"),
            yesNo("cusaporAPR"),
            percent("nporcenAPR"),
            yesNo("cusaporALP"),
            percent("nporcenALP"),
            yesNo("ccalculaap"),
        };
        // The closing piece goes in after the counters, which keeps nconsecu10 directly before
        // ccodmovliq.
        c.insert(c.end(), rest.begin(), rest.end());
        return c;
    }();
    return columns;
}

// Kept apart from the 57 so that code reading a database can tell which columns may be absent. The
// migration joins both lists, so it asks for 66 columns in deparamgen.
const std::vector<ColumnDef>& parametersOptionalRecord() {
    static const std::vector<ColumnDef> columns = {
        chars("ctipasiisr", 3), yesNo("cexcplaisr"), yesNo("cnewlogpla"), number("ndiasvenap"), chars("cproddesap", 4),
        chars("cprodesdol", 4), yesNo("cmansalcus"), chars("ccodeductm", 4), yesNo("comitinter"),
    };
    return columns;
}

// The migration inserts the "0000" row naming only the code, the description and ncuotaspen. A
// column added here must therefore have a default or accept null, or that insert fails on a new
// database.
const std::vector<ColumnDef>& collectionProcedureRecord() {
    static const std::vector<ColumnDef> columns = {
        chars("ccodigoges", 4),  chars("cdetagesti", 30), number("ncuotaspen"),     yesNo("cenviplani"),
        yesNo("cimptablas"),     yesNo("cmantieneg"),     yesNo("cdocumemit"),      chars("crutadoc01", 254),
        chars("crutadoc02", 254), chars("ccolorgest", 1, "0"), stamp("dfechacrea"), stamp("dfechamodi"),
    };
    return columns;
}

// Several ranges may belong to one procedure: the key is ccodigoges with cnumerador. With
// amount(8, 2) the highest limit a range can hold is 999999.99, well below what a money() column
// takes.
const std::vector<ColumnDef>& collectionRangeRecord() {
    // Six integer digits and two decimals.
    static const std::vector<ColumnDef> columns = {
        chars("ccodigoges", 4), chars("cnumerador", 4), amount(QStringLiteral("nmontoinic"), 8, 2),
        amount(QStringLiteral("nmontofina"), 8, 2), number("icuotadivi"),
    };
    return columns;
}

// The key nconsecuti is not in this list, because the database numbers it; ensureNumberedTable
// puts it in front when it creates the table. An instance can have several freeze rows, since the
// index on the instance columns is not unique.
const std::vector<ColumnDef>& freezeRecord() {
    static const std::vector<ColumnDef> columns = {
        chars("cidasociad", 20), chars("ccoddeducc", 4), chars("cnumdeducc", 3), chars("ctipconged", 1),
        chars("cproconged", 1),  stamp("dfecconged"),    stamp("dfeclimitd"),    stamp("dfecdescod"),
        chars("ccodigousu", 10), orNull(money("nmontocong")),
    };
    return columns;
}

// Both columns together are the key, so a row is nothing but the pair, and the same product can't
// be given twice to one user.
const std::vector<ColumnDef>& userProductRecord() {
    static const std::vector<ColumnDef> columns = {chars("ccodigousu", 10), chars("ccoddeducc", 4)};
    return columns;
}

// One row holds both sides of a change: the columns ending in 1 and those ending in 2 each carry a
// product, its instance number, its movement's consecutive and type, and its balances and amounts.
// Interest has five decimals on both sides, as in the instance, so storing it here doesn't round
// it to cents.
const std::vector<ColumnDef>& productChangeRecord() {
    static const std::vector<ColumnDef> columns = {
        chars("cidasociad", 20), chars("ccoddeduc1", 4), chars("cnumdeduc1", 3), bigWhole(QStringLiteral("nnumconse1")),
        chars("ctipomovi1", 4),  stamp("dfechamovi"),    chars("ctipasient", 3), chars("cnumasient", 10),
        chars("cobsevaci", 250), yesNo("capitaliza"),    money("nsaldopri1"),    interest("nsaldoint1"),
        money("nmtoprinc1"),     interest("nmtointer1"), chars("ccoddeduc2", 4), chars("cnumdeduc2", 3),
        bigWhole(QStringLiteral("nnumconse2")), chars("ctipomovi2", 4), money("nsaldopri2"), interest("nsaldoint2"),
        money("nmtoprinc2"),     interest("nmtointer2"),
    };
    return columns;
}

// dfecinicio keeps the time of day while dfectramit is a plain date, so comparing the two needs
// the time put aside.
const std::vector<ColumnDef>& quotaChangeRecord() {
    static const std::vector<ColumnDef> columns = {
        chars("cidasociad", 20), chars("ccoddeducc", 4), chars("cnumdeducc", 3), stamp("dfecinicio"),
        money("nmtocuotas"),     money("nmtocuoant"),    money("nporcuotas"),    money("nporcuoant"),
        day("dfectramit"),       chars("cidusuario", 10), chars("cdescripci", 60),
    };
    return columns;
}

// The table is made without a key; what keeps its rows apart is the unique index over
// collectionLogKey().
const std::vector<ColumnDef>& collectionLogRecord() {
    static const std::vector<ColumnDef> columns = {
        chars("cidasociad", 20), chars("cnumoperac", 20), chars("ccodigoges", 4), chars("ccodtipacc", 4),
        chars("cconsegges", 3),  day("dfechacrea"),       chars("cdetallege", 250), chars("cidusuario", 10),
        chars("corigescob", 1),  chars("cdocuimpre", 254),
    };
    return columns;
}

// cconsegges comes last and tells apart entries that agree in the other four columns. A writer
// must pick one not yet used for that member, operation, procedure and action type, or the unique
// index rejects the row.
QStringList collectionLogKey() { return names({"cidasociad", "cnumoperac", "ccodigoges", "ccodtipacc", "cconsegges"}); }

// A charge finds its movement by ctipomovim and nnumconsec, declared with the same types as in
// dehistosoc, so change them in both records together. One movement may have several charges: the
// index on the pair is not unique.
const std::vector<ColumnDef>& movementChargeRecord() {
    static const std::vector<ColumnDef> columns = {chars("ctipomovim", 4), bigWhole(QStringLiteral("nnumconsec")),
                                                   chars("ccodigocar", 4), money("nmontocar")};
    return columns;
}

// All three columns form the key, so the same employer and product may appear once for each value
// of cblocreoli.
const std::vector<ColumnDef>& exitFreezeRecord() {
    static const std::vector<ColumnDef> columns = {chars("cinstuasoc", 10), chars("ccoddeducc", 4), chars("cblocreoli", 1)};
    return columns;
}

const std::vector<ColumnDef>& formSwitchRecord() {
    static const std::vector<ColumnDef> columns = {chars("cformopcio", 30), yesNo("cformhabil")};
    return columns;
}

// The months are whole numbers, and the table has neither key nor index: nothing in the database
// stops two ranges from overlapping.
const std::vector<ColumnDef>& timeRangeRecord() {
    static const std::vector<ColumnDef> columns = {chars("ccodeductm", 4), number("nmesdesde"), number("nmeshasta"),
                                                   percent("nporcentaj")};
    return columns;
}

namespace {

// A table whose first column the database numbers itself: created with that key, or
// grown with the other columns when it exists.
Step ensureNumberedTable(const QString& table, const QString& keyColumn, const std::vector<ColumnDef>& columns) {
    // The table name, key and columns are captured by value, because the step runs later, when the
    // arguments of this call no longer exist.
    return Step([table, keyColumn, columns](Connection& c, QString* error) {
        // The key column is not in `columns`, so an existing table gets only the others and is
        // expected to have its numbered key already.
        if (c.tableExists(table)) return ensureTable(table, columns).run(c, error);
        // {{ID}} is a mark, not SQL: the statement must pass through ddl() before it is executed.
        // For the freezes the text begins "CREATE TABLE deprodcong (nconsecuti {{ID}}, ...".
        QStringList parts{keyColumn + QStringLiteral(" {{ID}}")};
        for (const ColumnDef& col : columns) parts << columnDdl(col);
        // Both values go in through a single arg() call, so a percent sign inside the column text
        // is not taken for another placeholder.
        const QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(table, parts.join(QStringLiteral(", ")));
        if (c.exec(ddl(c, sql))) return true;
        // The caller may pass no error string. The message adds the statement as it was before
        // ddl(), with the {{ID}} mark still in it.
        if (error) *error = c.lastError() + QStringLiteral("\n") + sql;
        return false;
    });
}

// The instance number of the closings' stub (ten characters) takes its three.
Step narrowInstanceNumber(const QString& table) {
    // A table just created from instanceRecord() already has the three characters; the step
    // matters where the table existed before with the wider column.
    return Step([table](Connection& c, QString* error) {
        return changeColumnTypes(c, table, {QStringLiteral("cnumdeducc")}, QStringLiteral("VARCHAR(3)"), error);
    });
}

}  // namespace

// Only builds the list of steps; the database is touched when they run. The order counts: each
// table comes before its indexes, its type change and the rows inserted into it.
Migration memberProductsMigration(int version) {
    Migration m{version, {}};
    auto& s = m.statements;
    const QString instances = QStringLiteral("dededucaso");
    const QString snapshots = QStringLiteral("dehdeducas");
    s.push_back(ensureTable(instances, instanceRecord(), instanceKey()));
    // Comes before the product index below, which includes cnumdeducc, so on a first run the
    // column has its final type when that index is made.
    s.push_back(narrowInstanceNumber(instances));
    // The collection procedure's delete check and the product lists read by these.
    s.push_back(ensureIndex(QStringLiteral("dededucaso_gestion"), instances, {QStringLiteral("ccodigoges")}));
    s.push_back(ensureIndex(QStringLiteral("dededucaso_producto"), instances,
                            {QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc")}));
    // With the close date leading, the key allows one copy of an instance per close, and the rows
    // of one close can be found by the key's first column.
    s.push_back(ensureTable(snapshots, instanceSnapshotRecord(),
                            QStringList{QStringLiteral("dpercierre")} + instanceKey()));
    s.push_back(narrowInstanceNumber(snapshots));

    const QString movements = QStringLiteral("dehistosoc");
    s.push_back(ensureTable(movements, movementRecord()));
    // Serves the history of one instance, since its rows lie in order of nnumconsec. As cidasociad
    // leads, it also serves a search by member alone.
    s.push_back(ensureIndex(QStringLiteral("dehistosoc_instancia"), movements,
                            instanceKey() + QStringList{QStringLiteral("nnumconsec")}));
    // Finds a movement from its type and consecutive without knowing the instance, which is the
    // pair a decargotra row carries.
    s.push_back(ensureIndex(QStringLiteral("dehistosoc_tipoconsec"), movements,
                            {QStringLiteral("ctipomovim"), QStringLiteral("nnumconsec")}));

    // A copy, since the list behind parametersRecord() is shared and const. The optional columns
    // follow the 57, so the positions of those don't change.
    std::vector<ColumnDef> parameters = parametersRecord();
    parameters.insert(parameters.end(), parametersOptionalRecord().begin(), parametersOptionalRecord().end());
    s.push_back(ensureTable(QStringLiteral("deparamgen"), parameters));

    s.push_back(ensureTable(QStringLiteral("plgestione"), collectionProcedureRecord(), {QStringLiteral("ccodigoges")}));
    // The condition makes the insert repeatable: where a "0000" row exists, it stays as it is,
    // even with another description. The literal must equal kNoProcedure, which is the default of
    // ccodigoges in instances and parameters; otherwise a new instance would point to a procedure
    // without a row.
    s.push_back(QStringLiteral("INSERT INTO plgestione (ccodigoges, cdetagesti, ncuotaspen) SELECT '0000', 'SIN GESTION', 0"
                               " WHERE NOT EXISTS (SELECT 1 FROM plgestione WHERE ccodigoges = '0000')"));
    s.push_back(ensureTable(QStringLiteral("placciones"), collectionRangeRecord(),
                            {QStringLiteral("ccodigoges"), QStringLiteral("cnumerador")}));

    s.push_back(ensureNumberedTable(QStringLiteral("deprodcong"), QStringLiteral("nconsecuti"), freezeRecord()));
    s.push_back(ensureIndex(QStringLiteral("deprodcong_instancia"), QStringLiteral("deprodcong"), instanceKey()));
    s.push_back(ensureTable(QStringLiteral("deprodusua"), userProductRecord(),
                            {QStringLiteral("ccodigousu"), QStringLiteral("ccoddeducc")}));

    s.push_back(ensureTable(QStringLiteral("decambprod"), productChangeRecord()));
    s.push_back(ensureIndex(QStringLiteral("decambprod_asociado"), QStringLiteral("decambprod"), {QStringLiteral("cidasociad")}));
    s.push_back(ensureTable(QStringLiteral("decamcuota"), quotaChangeRecord()));
    s.push_back(ensureIndex(QStringLiteral("decamcuota_instancia"), QStringLiteral("decamcuota"), instanceKey()));
    s.push_back(ensureTable(QStringLiteral("crbitsegge"), collectionLogRecord()));
    // The last argument makes the index unique. Creating it fails on an existing table that
    // already holds two rows with the same five values.
    s.push_back(ensureIndex(QStringLiteral("ux_crbitsegge"), QStringLiteral("crbitsegge"), collectionLogKey(), true));
    s.push_back(ensureTable(QStringLiteral("decargotra"), movementChargeRecord()));
    s.push_back(ensureIndex(QStringLiteral("decargotra_movimiento"), QStringLiteral("decargotra"),
                            {QStringLiteral("ctipomovim"), QStringLiteral("nnumconsec")}));
    s.push_back(ensureTable(QStringLiteral("deproblock"), exitFreezeRecord(),
                            {QStringLiteral("cinstuasoc"), QStringLiteral("ccoddeducc"), QStringLiteral("cblocreoli")}));
    s.push_back(ensureTable(QStringLiteral("cabitacora"), formSwitchRecord(), {QStringLiteral("cformopcio")}));
    s.push_back(ensureTable(QStringLiteral("deranahorr"), timeRangeRecord()));

    // Neighbour records the screens of members' products read, as far as they read them:
    // the action types of collection management and the credit parameters' kind, the
    // movement origins, and the products related to services.
    s.push_back(ensureTable(QStringLiteral("crtipaccge"), {chars("ccodtipacc", 4), chars("cdescripci", 60)},
                            {QStringLiteral("ccodtipacc")}));
    s.push_back(ensureTable(QStringLiteral("crparametr"),
                            {percent("ndispxsala"), chars("cglosalbru", 1), chars("ccodtipacc", 4)}));
    s.push_back(ensureTable(QStringLiteral("georigmovi"),
                            {chars("corigmovim", 2), chars("ctipomovim", 2), chars("cdescmovim", 60)},
                            {QStringLiteral("corigmovim"), QStringLiteral("ctipomovim")}));
    s.push_back(ensureTable(QStringLiteral("exparametr"), {chars("cCodDeducc", 4), chars("cCodServic", 3)}));
    // The installation's folder of letter templates (the collection procedures' letters),
    // kept with the company row's other installation settings.
    s.push_back(addColumns(QStringLiteral("gecompania"), {chars("crutaplant", 250)}));
    return m;
}

}  // namespace schema::memberproducts
