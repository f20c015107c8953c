/*
 * Builds the column lists that cashSetupSteps turns into tables, together with the table and
 * column names of the assignment pairs. Every list is a function-local static: it is built on the
 * first call, and later calls return a reference to the same vector, so callers hold no copy and
 * the data lives until the program ends. The small helpers above the lists turn plain literals
 * into ColumnDef values and supply the defaults. Keys and indexes are not held here;
 * cashSetupSteps names them by column, so renaming a column means changing it there too.
 */
#include "CashRecords.h"

namespace schema::cash {

namespace {

QString s(const char* name) { return QString::fromLatin1(name); }
ColumnDef t(const char* name, int width, const char* def = "") { return text(s(name), width, s(def)); }
// The default may be any single letter, not just S or N: cocupacion passes 'D'.
ColumnDef f(const char* name, char def = 'N') { return flag(s(name), QChar(def)); }
// Fifteen digits with two decimals, unless a caller gives another precision. The helper of the
// same name in CashWindowSchema.cpp uses eighteen.
ColumnDef money(const char* name, int precision = 15) { return amount(s(name), precision, 2); }
// Counters and day counts of up to ten or twelve digits: beyond PostgreSQL's INTEGER.
ColumnDef counter(const char* name, qint64 def = 0) {
    ColumnDef c = bigWhole(s(name));
    // Zero means "keep the default bigWhole sets"; only another value replaces it. So
    // counter("ntranxreci", 1) gets the SQL text 1, while counter("ndiareimpr") is left as
    // bigWhole made it.
    if (def != 0) c.defaultSql = QString::number(def);
    return c;
}

}  // namespace

const std::vector<ColumnDef>& deskColumns() {
    // A new desk is free ("D"): the sign-in offers only free desks.
    static const std::vector<ColumnDef> c = {
        t("ccodigocaj", 3),  t("cdetalleca", 30), t("ctipasient", 3),   f("ccierredia", 'S'),
        f("cmanegiros", 'S'), f("cutilgloba"),    counter("nnumrecibo"), f("cautocanje"),
        f("ccajaseca"),      f("cdepofondo"),     f("cretifondo", 'S'), t("ctipotrans", 1, "T"),
        f("cpermovext", 'S'), whole(s("ctiporepor"), 1), t("cnombrepor", 250), f("carqueacaj"),
        f("cmuestprev"),     t("ctipcharec", 1, "C"), f("cconsecman"),
        f("cutilmoned"),     t("ccodmoneda", 3),  f("cusefechas"),      f("cusefechpr"),
        f("cocupacion", 'D'), t("ccodigousu", 20), date(s("dfeccierre")),
    };
    return c;
}

const std::vector<ColumnDef>& deskCurrencyColumns() {
    static const std::vector<ColumnDef> c = {
        t("ccodigocaj", 3),     t("ccodmoneda", 3),    money("nminefecti"), money("nmaxefecti"),
        money("nmaxdocume"),    money("nmaxretira"),   money("nmontoidea"), t("ccuentacon", 35),
        date(s("dfechacrea")),  t("ccuentaret", 35),
    };
    return c;
}

const std::vector<ColumnDef>& cashierColumns() {
    // The password is stored as the encoded hash of passwords::hash (algorithm, salt and
    // parameters inside it), never the typed text.
    static const std::vector<ColumnDef> c = {
        t("ccodusuaca", 20), t("cclaveusua", 255), t("ctipousuar", 1, "C"), f("creimprime"), f("ctransmora"),
        f("cvedetprod"),     f("cvedetcred"),      f("cmanfectra"),         f("cimpricara"),
    };
    return c;
}

const std::vector<ColumnDef>& extraordinaryConceptColumns() {
    static const std::vector<ColumnDef> c = {
        t("ccodconcep", 4),   t("cdetaconce", 30),  f("cnormaglob", 'S'), counter("nconsecnom"),
        t("ccuentacon", 35),  t("cnumeconse", 10),  timestamp(s("dfechacrea")), timestamp(s("dfechamodi")),
        t("ccodoperad", 1, "D"), f("cusaimpues", 'S'), amount(s("nimpuestos"), 5, 2), t("ccuentaimp", 35),
        f("cmodicuent"),      f("cgeneracxp"),      t("ccodprovee", 20),  f("cesungasto"),
        t("creintegro", 1, "0"), t("cfactoreos", 1, "N"), f("cligasocio"), t("ccodcentro", 4),
        t("ccodformpa", 2),   t("ccodsisext", 10),
    };
    return c;
}

// The seeding step inserts into these columns by name and needs ccodformpa as the key for its ON
// CONFLICT. Its longest name, "Documento con fecha anterior", takes 28 of the 30 characters of
// cdetformpa.
const std::vector<ColumnDef>& paymentFormColumns() {
    static const std::vector<ColumnDef> c = {
        t("ccodformpa", 2), t("cdetformpa", 30), t("cdetacorto", 10), t("cformefect", 1), f("cutilcajas", 'S'),
    };
    return c;
}

const std::vector<ColumnDef>& cashParameterColumns() {
    // Counters that hold "1 or more" start at 1.
    static const std::vector<ColumnDef> c = {
        counter("ndiareimpr"), t("cretirinte", 1, "I"), counter("ndiasinret"), counter("ntranxreci", 1),
        t("ccoddeducc", 4),    money("nconsdepos"),     t("cconcingre", 4),    t("cconcegres", 4),
        t("cmoviingre", 4),    t("cmoviegres", 4),      t("cconeingre", 4),    t("cconeegres", 4),
        t("ctipasient", 3),    t("ctipmovcie", 4),      t("ctipasicie", 3),    counter("nnumrecibo", 1),
        t("cdetextdep", 60),   t("ccoddeduc1", 4),      t("ccodmovimi", 4),    f("cdeporesum"),
        f("cdepolibre"),       t("cmensreci1", 120),    f("cutictadif"),       counter("nconstraef", 1),
        f("cuticotref"),       f("canulahist"),         f("caplgirusu"),
    };
    return c;
}

// ndiastrans is the one nullable column in these lists, so a reader must tell a missing number of
// days from 0.
const std::vector<ColumnDef>& deskBankColumns() {
    static const std::vector<ColumnDef> c = {
        t("ccodibanca", 4),  t("cnombbanca", 60),  t("cdirebanca", 35),  t("ctelebanca", 10),
        t("ctfaxbanca", 10), f("cbanactivo", 'S'), money("nmontomaxi"), money("nmontomini"),
        money("nvueltomax"), nullable(whole(s("ndiastrans"))), t("cbancorefe", 4), f("cdesconaut"),
    };
    return c;
}

const std::vector<ColumnDef>& authorisedPersonColumns() {
    static const std::vector<ColumnDef> c = {
        t("cidasociad", 20), t("ccedulaaut", 20), t("cnombreaut", 50), date(s("dfechacrea")),
        t("ccodparent", 4),  t("cdireccion", 20), t("cobservaci", 20), t("crutafirma", 250),
    };
    return c;
}

// The table gets an index on member and person but no key, so one authorised person can hold
// several rows, told apart by ccoddeducc and cnumdeducc.
const std::vector<ColumnDef>& withdrawalAuthorisationColumns() {
    static const std::vector<ColumnDef> c = {
        t("cidasociad", 20),   t("ccedulaaut", 20),   t("ccoddeducc", 4),  t("cnumdeducc", 3),
        money("nmontomaxi"),   date(s("dfechainic")), date(s("dfechafina")), t("cobservaci", 250),
    };
    return c;
}

// The key is ccoddeducc with cconsecuti, which lets one ccoddeducc have several periods.
const std::vector<ColumnDef>& withdrawalPeriodColumns() {
    static const std::vector<ColumnDef> c = {
        t("ccoddeducc", 4), timestamp(s("dfechainic")), timestamp(s("dfechafina")), t("cconsecuti", 2),
    };
    return c;
}

// Keyed by currency alone: one account per currency, shared by all desks.
const std::vector<ColumnDef>& transitAccountColumns() {
    static const std::vector<ColumnDef> c = {t("ccodmoneda", 3), t("ccuentacon", 35)};
    return c;
}

const std::vector<ColumnDef>& externalSystemColumns() {
    static const std::vector<ColumnDef> c = {t("ccodsisext", 10), t("cnomsisext", 60), t("cestsisext", 1, "A")};
    return c;
}

const std::vector<ColumnDef>& paymentTypeColumns() {
    static const std::vector<ColumnDef> c = {
        t("ccodtipabo", 4), t("cdetatipab", 30), t("cquienutil", 1), t("ccodoperad", 1, "+"), f("cconatraso"),
    };
    return c;
}

// cashSetupSteps creates one table per entry, with both columns as its key in this order. Widths
// come from pairWidth by column name: causrxcaja gets 20 and 3, caderconce 20 and 4. A column name
// pairWidth does not list gets 4, so a new pair with a wider code needs a case there. A pair that
// ends in ccodigocaj is also named in that function's index list, because a key led by the other
// column does not serve a search by desk.
const std::vector<PairTable>& assignmentTables() {
    static const std::vector<PairTable> p = {
        {"causrxcaja", "ccodusuaca", "ccodigocaj"}, {"caprodxcaj", "ccoddeducc", "ccodigocaj"},
        {"calinxcaja", "ccodigolin", "ccodigocaj"}, {"cadeusuabo", "ccodtipabo", "ccodusuaca"},
        {"caderconce", "ccodusuaca", "ccodconcep"}, {"caderconex", "ccodusuaca", "ccodconcep"},
        {"cadertipmo", "ccodusuaca", "ccodmovimi"}, {"cainstxcaj", "ccodusuaca", "cinstasoc"},
    };
    return p;
}

}  // namespace schema::cash
