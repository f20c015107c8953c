#include "CreditParamSchema.h"

#include "CreditParamColumns.h"
#include "schema/ColumnDef.h"

namespace schema::credit {

namespace {
QString s(const char* n) { return QString::fromLatin1(n); }
}  // namespace

std::vector<Step> creditParamSteps() {
    return {
        // The stub of earlier versions grows into the whole record; its one row takes the
        // neutral value of every new column.
        ensureTable(kParamTable, paramColumnDefs()),
        QStringLiteral("INSERT INTO crparametr (cfechaflex, cgestixlin) SELECT 'N', 'N'"
                       " WHERE NOT EXISTS (SELECT 1 FROM crparametr)"),
        ensureTable(kSurplusTable, surplusColumnDefs()),
        // The payment types through which a credit concept may be collected.
        ensureTable(s("caaboxconc"), {text(s("ccodconcep"), 4), text(s("ccodtipabo"), 4)},
                    {s("ccodconcep"), s("ccodtipabo")}),
        // Kinds of management procedure of members' notes.
        ensureTable(s("crtipaccge"),
                    {text(s("ccodtipacc"), 4), text(s("cdescripci"), 60), flag(s("cactmensaj"))}, {s("ccodtipacc")}),
        // Purchase-order formats: the description shown and the report layout.
        ensureTable(s("crformaord"), {text(s("cformulfrx"), 50), text(s("cdescforma"), 60)}, {s("cformulfrx")}),
        ensureTable(s("crcodcusto"), {text(s("ccodcustod"), 4), text(s("cnomcustod"), 30)}, {s("ccodcustod")}),
        // The rate ranges of the credit lines: the reference rate plus the margin.
        ensureTable(s("crtipotasa"),
                    {text(s("ccodigolin"), 10), text(s("ccoditaint"), 4), amount(s("nrangoinic")),
                     amount(s("nrangofina")), amount(s("ntasarefer"), 12, 5), amount(s("ntasamargi"), 12, 5)},
                    {s("ccodigolin"), s("ccoditaint")}),
        addColumns(s("crcodlinea"), {text(s("cdetalleli"), 30), text(s("cmodcalcin"), 2), flag(s("cfechaflex"))}),
        // Optional features an administrator switches on, by table and column (off while
        // no row says "S").
        ensureTable(kActiveFeatureTable, {text(s("ctablanomb"), 30), text(s("ccamponomb"), 30), flag(s("cactivo"))},
                    {s("ctablanomb"), s("ccamponomb")}),
    };
}

}  // namespace schema::credit
