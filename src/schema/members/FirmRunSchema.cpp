/*
 * Builds the steps for a firm liquidation: it widens the member table, then ensures the pay-out,
 * savings and signature tables. The current and history signature tables draw on one column list,
 * so they cannot drift apart. Each index comes after its table.
 */
#include "FirmRunSchema.h"

#include "schema/ColumnDef.h"

namespace schema {

namespace {

QString s(const char* text) { return QString::fromLatin1(text); }

// With history false the list has eight columns; with true it has nine, dFechaRegi being added
// last so that the first eight keep the same positions in both tables.
std::vector<ColumnDef> signatureColumns(bool history) {
    std::vector<ColumnDef> c{whole(s("idbitacora")),
                             text(s("cidasociad"), 20),
                             nullable(timestamp(s("dfechacest"))),
                             nullable(timestamp(s("dfechacepm"))),
                             text(s("cversionst"), 20),
                             text(s("cversionpm"), 20),
                             flag(s("cactivocpm")),
                             flag(s("cactivocst"))};
    if (history) c.push_back(nullable(timestamp(s("dFechaRegi"))));
    return c;
}

}  // namespace

// asmaestras is only extended here, through addColumns, while the other tables are ensured whole.
// A dedeahopla row gets status "A" unless another is given.
std::vector<Step> firmRunSteps() {
    return {
        addColumns(s("asmaestras"), {text(s("caccionper"), 60), flag(s("cfirmlesms")), flag(s("cfirmconST"))}),
        ensureTable(s("astipliqui"), {text(s("cidasociad"), 20), text(s("cconsectut"), 10), text(s("ctipoliqui"), 2)}),
        ensureIndex(s("astipliqui_asociado"), s("astipliqui"), {s("cidasociad"), s("cconsectut")}),
        ensureTable(s("dedeahopla"), {text(s("cidasociad"), 20), text(s("ccoddeducc"), 4), text(s("cnumdeducc"), 3),
                                      text(s("cstatusaho"), 1, s("A")), flag(s("cliqahoaso"))}),
        ensureIndex(s("dedeahopla_instancia"), s("dedeahopla"), {s("cidasociad"), s("ccoddeducc"), s("cnumdeducc")}),
        ensureTable(s("asbificont"), signatureColumns(false)),
        ensureIndex(s("asbificont_asociado"), s("asbificont"), {s("cidasociad")}),
        ensureTable(s("AHBiFiCont"), signatureColumns(true)),
    };
}

}  // namespace schema
