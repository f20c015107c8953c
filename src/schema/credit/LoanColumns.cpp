#include "LoanColumns.h"

namespace schema::credit {

namespace {
QString s(const char* name) { return QString::fromLatin1(name); }
ColumnDef money(const char* name) { return amount(s(name), 18, 2); }
}  // namespace

const std::vector<ColumnDef>& loanColumns() {
    static const std::vector<ColumnDef> columns = {
        // The first stub and the columns the credit catalogues added, kept as they are.
        text(s("cnumoperac"), 20), text(s("cidasociad"), 20), text(s("ccodmoneda"), 3, s("001")),
        money("nsaldoactu"), text(s("cestadoope"), 1, s("A")),
        // Identity, terms and dates, filled when the loan is created.
        text(s("cfrecupago"), 2), text(s("cstatuscre"), 3), text(s("ccodigoges"), 4), text(s("ccodigolin"), 10),
        text(s("cformapago"), 1), whole(s("nfrecupago")), money("nmontoapro"), money("nprincapro"),
        money("nsaldocred"), amount(s("ntasainter"), 9, 4), money("ncuotapres"), whole(s("nnumcuotas")),
        whole(s("npergracia")), whole(s("npagosefec")), money("nmonpoliza"), timestamp(s("dfechaform")),
        timestamp(s("dfeprimabo")), timestamp(s("dfepagreal")), timestamp(s("dfeproxabo")),
        timestamp(s("dfeculabon")), timestamp(s("dfechavenc")), money("ninteacumu"),
        // Holds from the payroll, arrangements, guarantors.
        flag(s("cbloqplani")), text(s("ctipoconge"), 1), timestamp(s("dfechlimit")), timestamp(s("dfechconge")),
        timestamp(s("dfechdesco")), flag(s("carregload")), flag(s("caplicafia")),
        // Rising instalments, approval, source of funds, comment.
        amount(s("nporcdescu"), 9, 4), flag(s("ccontrolcc")), text(s("ccodigousu"), 10), text(s("ccodifuent"), 3),
        text(s("ccomentari"), 240),
        // Refinancing that consolidates the loan.
        text(s("csolicrefu"), 10), text(s("coperarefu"), 20), money("nmontrefun"), text(s("cstaturefu"), 1),
        money("ncargrefun"), money("ninterefun"), money("nmorarefun"), money("nprincrefu"), money("ncargoperi"),
        // Entries and documents: the formalisation entry, the cheque that paid the loan out.
        text(s("ctipasient"), 3), text(s("cnumasient"), 10), text(s("ctipotrans"), 3), text(s("cnumdocume"), 20),
        text(s("cnumsolici"), 10), nullable(text(s("cnumfactur"), 20)),
        // Interest paid up to, accrued up to.
        timestamp(s("dfepaginte")), timestamp(s("dultintdev")),
        // What the payroll keeps: the period's interest and amortisation, arrears, transit.
        timestamp(s("dfecalcint")), money("nintereact"), money("namortiact"), money("ninteremor"),
        money("namortimor"), money("npolizactu"), money("npolizamor"), money("ninteretra"), money("namortitra"),
        money("ncargotran"), money("npoliztran"), money("nintermora"), money("nintmoracu"), money("ninterevol"),
        // Client 0035: the instalment is controlled; a loan item without amortisation sets
        // ccontrolcc.
        flag(s("cccuotacre")),
        // What the credit detail's header shows besides: approval session, rate-revision
        // block, category, the application's analyst, economic activity (crcodactec), the
        // last rising-instalment date.
        text(s("cnumsesion"), 10), flag(s("cibloquear")), text(s("ccodigocat"), 10), text(s("ccodigousu2"), 10),
        text(s("ccodactivi"), 4), nullable(timestamp(s("dfecultinc"))),
        // The loan's collection manager, which the cash desk copies into the loan transaction.
        text(s("ccodgestor"), 10),
        // Revolving ("S"): the desk takes such a loan without a disbursement entry.
        flag(s("ccrerevolu")),
        // The accrued interest still pending of a loan whose instalments carry it.
        money("nintacudev"),
        // The loan's document kind: "C" its principal is on the line's receivable account.
        text(s("ctipodocum"), 1),
        // The code of the rate in force, which an instalment change records.
        text(s("ccoditaint"), 4),
    };
    return columns;
}

std::vector<Step> loanColumnsAddedSteps() {
    return {addColumns(s("crprestamo"), loanColumns()), addColumns(s("crhprestam"), loanColumns())};
}

std::vector<Step> loanRecordSteps() {
    return {
        addColumns(s("crprestamo"), loanColumns()),
        addColumns(s("crhprestam"), loanColumns()),
        addColumns(s("crparametr"), {timestamp(s("dUltIntRev"))}),
        // The amount agreed with a debtor per period ("1" in force), by loan.
        ensureTable(s("crcuotadeu"), {text(s("cnumoperac"), 20), money("ncuotadedu"), timestamp(s("dfechavenc")),
                                      text(s("cestadoact"), 1)}),
        ensureIndex(s("crcuotadeu_operacion"), s("crcuotadeu"), {s("cnumoperac"), s("cestadoact")}),
        // Administrative arrangements of a loan and the instalments of their plans.
        ensureTable(s("crarregadm"), {text(s("cnumoperac"), 20), text(s("cconsearre"), 10)},
                    {s("cnumoperac"), s("cconsearre")}),
        ensureTable(s("crplanarre"), {text(s("cnumoperac"), 20), text(s("cconsearre"), 10), timestamp(s("dfechapago")),
                                      money("nmontopago"), money("nmontocanc"), timestamp(s("dfechacanc"))},
                    {s("cnumoperac"), s("cconsearre"), s("dfechapago")}),
    };
}

}  // namespace schema::credit
