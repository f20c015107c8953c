// The bank and bank-account records as column metadata. The tables themselves come from
// the first migration of the banks area (BanksSchema.cpp); the schema tests hold the two
// to the same columns in the same order.
#include "BankRecords.h"

namespace schema {

namespace {

// Takes the definition whole() builds, with first as its starting value, and changes only the
// kind. On PostgreSQL the table columns get the matching width from widenCounters, which works
// from its own list, kCounters; that list holds the same sixteen names as the counter() entries
// below. A counter added here must go there too, unless its column is already created as BIGINT.
ColumnDef counter(const char* name, qint64 first) {
    ColumnDef c = whole(QString::fromLatin1(name), first);
    // PostgreSQL's INTEGER ends at 2147483647, so a 14-digit document number such as
    // 20000000000001 needs the 64-bit kind.
    c.kind = ColumnKind::BigWhole;
    return c;
}

}  // namespace

// The index bainstbanc_predeterminado admits one row with cescogeban 'S', so moving the default
// means clearing the old bank before marking the new one. ccodformba has the ten characters of the
// key of baformato and baformatc; change these widths together.
const std::vector<ColumnDef>& bankColumns() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Being local, it also does not depend on the order in which source files initialise their
    // globals.
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("ccodibanca"), 4),  text(QStringLiteral("cnombbanca"), 35), text(QStringLiteral("cdirebanca"), 35),
        text(QStringLiteral("ctelebanca"), 10), text(QStringLiteral("ctfaxbanca"), 10), text(QStringLiteral("caparbanca"), 10),
        text(QStringLiteral("cemailbanc"), 30), text(QStringLiteral("ccontaban1"), 30), text(QStringLiteral("ccontaban2"), 30),
        text(QStringLiteral("ccontaban3"), 30), whole(QStringLiteral("nlongcuent")),    text(QStringLiteral("cnumclient"), 6),
        flag(QStringLiteral("cescogeban")),     text(QStringLiteral("cctabancar"), 20), text(QStringLiteral("cnombcorto"), 10),
        text(QStringLiteral("ccodformba"), 10), text(QStringLiteral("ccodcheque"), 10), text(QStringLiteral("cidswiftaba"), 30),
        flag(QStringLiteral("cletrasecb")),
    };
    return columns;
}

// A second argument to counter(), whole() or flag() replaces the usual starting value: most
// counters begin at 1, nconsncinv and nconsndinv at 0, and the reconciliation at month 1 of 1994.
// A flag is a one-character code and not just S or N, as ctipmovdef with its T shows. nnumeroiuc
// goes through nullable(), which keeps a missing number distinct from 0.
const std::vector<ColumnDef>& bankAccountColumns() {
    // The balances are 14,2 while bahctasban archives a month's closing ones at 18,2, so a balance
    // that fits here also fits there; widening these past 18 means widening the archive.
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("ccodibanca"), 4),
        text(QStringLiteral("cctabancar"), 20),
        text(QStringLiteral("ccuentacon"), 35),
        text(QStringLiteral("ccodmoneda"), 3),
        text(QStringLiteral("cbenefbanc"), 50),
        amount(QStringLiteral("nsaldactu"), 14, 2),
        amount(QStringLiteral("nsaldante"), 14, 2),
        amount(QStringLiteral("nsaldtran"), 14, 2),
        amount(QStringLiteral("nsaldlibro"), 14, 2),
        counter("nconseccks", 1),
        counter("nconsecdep", 1),
        counter("nconsecncd", 1),
        counter("nconsecndb", 1),
        counter("nconseorde", 1),
        counter("nconsancks", 1),
        counter("nconsandep", 1),
        counter("nconsanncd", 1),
        counter("nconsanndb", 1),
        counter("nconsanord", 1),
        timestamp(QStringLiteral("dfechacier")),
        flag(QStringLiteral("cformconti")),
        flag(QStringLiteral("ccontorden"), u'S'),
        flag(QStringLiteral("cemicomdep")),
        flag(QStringLiteral("cemicomncr")),
        flag(QStringLiteral("cemicomndb")),
        flag(QStringLiteral("cmodcondep")),
        flag(QStringLiteral("cmodconncr")),
        flag(QStringLiteral("cmodconndb")),
        flag(QStringLiteral("cincfeccks")),
        flag(QStringLiteral("cincfecdep")),
        flag(QStringLiteral("cincfecncr")),
        flag(QStringLiteral("cincfecndb")),
        flag(QStringLiteral("cincfecord")),
        flag(QStringLiteral("cmodfeccks")),
        flag(QStringLiteral("cmodfecdep")),
        flag(QStringLiteral("cmodfecncr")),
        flag(QStringLiteral("cmodfecndb")),
        flag(QStringLiteral("cmodfecord")),
        flag(QStringLiteral("csobregira")),
        flag(QStringLiteral("cautorizar")),
        amount(QStringLiteral("nmontosobr"), 14, 2),
        text(QStringLiteral("ccuentatra"), 35),
        text(QStringLiteral("ccuentasob"), 35),
        amount(QStringLiteral("nmontotran"), 14, 2),
        counter("nconsncinv", 0),
        counter("nconsndinv", 0),
        flag(QStringLiteral("cincinvtem")),
        flag(QStringLiteral("caplasiban")),
        text(QStringLiteral("ctipasient"), 3),
        whole(QStringLiteral("nmesconcil"), 1),
        whole(QStringLiteral("nanoconcil"), 1994),
        flag(QStringLiteral("cgenasicon"), u'S'),
        flag(QStringLiteral("cfechaliqu")),
        flag(QStringLiteral("cdepocajas")),
        text(QStringLiteral("cctabcacom"), 40),
        flag(QStringLiteral("ctransnocu")),
        counter("ncontranfe", 1),
        flag(QStringLiteral("ctipmovdef"), u'T'),
        text(QStringLiteral("cnumclient"), 6),
        counter("nconslotck", 1),
        counter("nconsecomp", 1),
        counter("nconsancom", 1),
        flag(QStringLiteral("cmodconcom")),
        flag(QStringLiteral("cincfeccom")),
        flag(QStringLiteral("cmodfeccom")),
        text(QStringLiteral("ccuentarev"), 35),
        flag(QStringLiteral("cconsmantr")),
        flag(QStringLiteral("comitecons")),
        flag(QStringLiteral("cupdatcons")),
        nullable(bigWhole(QStringLiteral("nnumeroiuc"))),
        flag(QStringLiteral("cusaformat")),
        text(QStringLiteral("cformalote"), 10),
        flag(QStringLiteral("cverifpres")),
        amount(QStringLiteral("nbancosbak"), 14, 2),
        amount(QStringLiteral("nlibrosbak"), 14, 2),
    };
    return columns;
}

}  // namespace schema
