/*
 * Builds the ordered column list of the charge table once and hands it out in two forms.
 * chargeColumns pairs a definition with the condition for using it, and chargeColumnDefs strips
 * the conditions for the table's creation. Both come from build, so a column added there reaches
 * the two lists together and in the same position.
 */
#include "ChargeColumns.h"

namespace schema::credit {

namespace {

ChargeColumn always(ColumnDef d) { return {std::move(d), ChargeCondition::Always, {}}; }
// The condition defaults to Client; a column that must also be present in the table passes
// ClientWithColumn. Client 0462 has one of each kind, cvarpercan and cnocobcero.
ChargeColumn forClient(ColumnDef d, const char* client, ChargeCondition c = ChargeCondition::Client) {
    return {std::move(d), c, QString::fromLatin1(client)};
}
ColumnDef chars(const char* name, int width) { return text(QString::fromLatin1(name), width); }
ColumnDef yesNo(const char* name) { return flag(QString::fromLatin1(name)); }

// The first entry has to keep the name and width of kChargeKey and kChargeKeyWidth, because the
// side tables declare their charge column from those constants. In amount the first number counts
// all digits and the second the decimals: 9 and 6 leave three whole digits, while 14 and 4 leave
// ten, as do 12 and 2 for the minimum.
std::vector<ChargeColumn> build() {
    // Numbers hold what their boxes accept: the percentage "999.999999", the amount
    // "9999,999,999.9999", the minimum the same digits written with two decimals, the
    // deferral "999.99 %", the days "99". Older databases hold nulls in the deferral
    // percentage and account, which read as 0 and empty.
    return {
        always(chars("ccodigocar", 4)),
        always(chars("cdetacargo", 60)),
        always(text(QStringLiteral("caplisobre"), 1, QStringLiteral("A"))),
        always(text(QStringLiteral("ctipoperad"), 1, QStringLiteral("+"))),
        always(text(QStringLiteral("caplicable"), 1, QStringLiteral("P"))),
        always(amount(QStringLiteral("nvalorporc"), 9, 6)),
        always(chars("ccuentacon", 35)),
        always(yesNo("ccapitaliz")),
        always(amount(QStringLiteral("nmontocarg"), 14, 4)),
        always(timestamp(QStringLiteral("dfechacrea"))),
        always(timestamp(QStringLiteral("dfechamodi"))),
        always(chars("ccoddeducc", 4)),
        always(chars("cnumdeducc", 3)),
        always(chars("ccodmovimi", 4)),
        always(chars("cctamovimi", 35)),
        always(yesNo("cutilnumer")),
        always(yesNo("ccalsobpri")),
        always(chars("ccuotsobre", 1)),
        always(yesNo("cmodicargo")),
        always(nullable(amount(QStringLiteral("nporcdifer"), 5, 2))),
        always(nullable(chars("cctadiferi", 35))),
        always(yesNo("cvariaxtie")),
        always(yesNo("cinterprod")),
        always(yesNo("cvariaxcan")),
        always(yesNo("cconfircar")),
        always(yesNo("cactivocar")),
        always(yesNo("cvapormont")),
        always(yesNo("cproyepend")),
        always(yesNo("ccarsobhis")),
        always(yesNo("ccobracobr")),
        always(yesNo("cusarngdes")),
        always(amount(QStringLiteral("nmontomini"), 12, 2)),
        always(yesNo("cinclotrca")),
        always(yesNo("caplisolde")),
        always(yesNo("caplicasti")),
        always(whole(QStringLiteral("ndiaspendi"))),
        always(yesNo("csobinteres")),
        // The optional columns, in their fixed order.
        forClient(yesNo("caplporesc"), "0386"),
        forClient(yesNo("cranedades"), "0335"),
        forClient(yesNo("capliqrenu"), "0414"),
        forClient(yesNo("cvarpercan"), "0462"),
        forClient(yesNo("cnocobcero"), "0462", ChargeCondition::ClientWithColumn),
        forClient(yesNo("cusacrefut"), "0020", ChargeCondition::ClientWithColumn),
        {yesNo("cusacreter"), ChargeCondition::WithColumn, {}},
        {chars("ccodcentro", 4), ChargeCondition::CostCentres, {}},
    };
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Being local, it can also be used while other files' globals are still initialising.
const std::vector<ChargeColumn>& chargeColumns() {
    static const std::vector<ChargeColumn> c = build();
    return c;
}

// Copies the definitions of all 45 columns, optional ones included, so the created table does not
// depend on the installation. The copy is made once.
const std::vector<ColumnDef>& chargeColumnDefs() {
    static const std::vector<ColumnDef> defs = [] {
        std::vector<ColumnDef> d;
        for (const ChargeColumn& c : chargeColumns()) d.push_back(c.def);
        return d;
    }();
    return defs;
}

}  // namespace schema::credit
