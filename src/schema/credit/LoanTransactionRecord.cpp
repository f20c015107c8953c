#include "LoanTransactionRecord.h"

#include "LoanColumns.h"

namespace schema::credit {

namespace {
QString s(const char* name) { return QString::fromLatin1(name); }
ColumnDef money(const char* name) { return amount(s(name), 18, 2); }
}  // namespace

const std::vector<ColumnDef>& loanTransactionColumns() {
    // Widths of columns laid down earlier stay as they are (ensureTable only adds).
    static const std::vector<ColumnDef> c = {
        text(s("cnumoperac"), 20),   timestamp(s("dfetransac")),  text(s("cnumrecibo"), 14),
        text(s("ccodconcep"), 4),    money("nmontotran"),         money("namorprinc"),
        money("ninterescor"),        money("ninteresmo"),         whole(s("nnumecuota")),
        money("nmontotros"),         money("nmonpoliza"),         text(s("corigmovim"), 2),
        text(s("ccodigolin"), 10),   text(s("ccodtipabo"), 4),    money("nsaldoactu"),
        flag(s("cmovianula")),       bigWhole(s("nnumconsec")),   money("nintcormor"),
        text(s("cidasociad"), 20),   text(s("ccodigousu"), 10),   text(s("cnumasient"), 10),
        text(s("ctipasient"), 3),    text(s("cobserva01"), 250),  text(s("cobserva02"), 250),
        whole(s("ncuotcance")),      money("nintnocobr"),         timestamp(s("dfeproxabo")),
        timestamp(s("dfecultabo")),  timestamp(s("dfepagreal")),  timestamp(s("dfechacort")),
        text(s("cnumoprefu"), 20),   text(s("ccodgestor"), 10),   whole(s("ndiasatras")),
        amount(s("ntasainter"), 9, 4), flag(s("cconplatra")),
    };
    return c;
}

const std::vector<ColumnDef>& draftChargeTransactionColumns() {
    static const std::vector<ColumnDef> c = {
        text(s("corigmovim"), 2), text(s("cnumoperac"), 20), text(s("cnumrecibo"), 14), text(s("ccodigocar"), 4),
        money("nmontocarg"),
    };
    return c;
}

std::vector<Step> loanTransactionRecordSteps() {
    return {
        // The loan's revolving mark (credit/LoanColumns.cpp), which the desk checks with
        // the line's housing mark before it takes a loan without a disbursement entry.
        addColumns(s("crprestamo"), loanColumns()),
        addColumns(s("crhprestam"), loanColumns()),
        ensureTable(s("crregitran"), loanTransactionColumns()),
        // The apply's check for a newer transaction of the loan, whoever paid it.
        ensureIndex(s("crregitran_operacion_fecha"), s("crregitran"), {s("cnumoperac"), s("dfetransac")}),
        ensureTable(s("crcargotra"), draftChargeTransactionColumns()),
        ensureIndex(s("crcargotra_recibo"), s("crcargotra"), {s("cnumoperac"), s("cnumrecibo")}),
    };
}

}  // namespace schema::credit
