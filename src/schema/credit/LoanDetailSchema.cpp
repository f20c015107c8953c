#include "LoanDetailSchema.h"

#include "LoanColumns.h"
#include "schema/ColumnDef.h"

namespace schema::credit {

namespace {
QString s(const char* name) { return QString::fromLatin1(name); }
ColumnDef money(const char* name) { return amount(s(name), 18, 2); }
ColumnDef rate(const char* name) { return amount(s(name), 9, 4); }
}  // namespace

std::vector<Step> loanDetailSteps() {
    return {
        // The loan's columns its detail's header shows (credit/LoanColumns.cpp).
        addColumns(s("crprestamo"), loanColumns()),
        addColumns(s("crhprestam"), loanColumns()),
        // A loan transaction as the cash desk applies it.
        ensureTable(s("crregitran"),
                    {text(s("cnumoperac"), 20), text(s("cidasociad"), 20), nullable(timestamp(s("dfetransac"))),
                     text(s("cnumrecibo"), 14), money("nmontotran"), money("namorprinc"), money("ninterescor"),
                     money("nintcormor"), money("ninteresmo"), money("nmontotros"), money("nmonpoliza"),
                     money("nsaldoactu"), nullable(timestamp(s("dfepagreal"))), text(s("ccodtipabo"), 4),
                     text(s("corigmovim"), 2), text(s("cnumoprefu"), 20), text(s("ctipasient"), 3),
                     text(s("cnumasient"), 10), text(s("ccodigousu"), 10), text(s("cobserva01"), 250),
                     nullable(timestamp(s("dfechacort")))}),
        ensureIndex(s("crregitran_refinancia"), s("crregitran"), {s("cnumoprefu")}),
        // Revisions of a loan: rate revisions and instalment changes ("CC" or blank).
        ensureTable(s("crhrevpres"),
                    {text(s("cidasociad"), 20), text(s("cnumoperac"), 20), timestamp(s("dfecharevi")),
                     text(s("ctipoproce"), 2), text(s("ccodigolin"), 10), whole(s("npagosefec")), money("nsaldocred"),
                     rate("ntasainter"), rate("nnuevatasa"), whole(s("nnumcuotas")), whole(s("nnuevoperi")),
                     money("ncuotapres"), money("nnuevacuot"), text(s("ccodigousu"), 20)}),
        ensureIndex(s("crhrevpres_operacion"), s("crhrevpres"), {s("cnumoperac"), s("dfecharevi")}),
        // Changes of credit line of a loan.
        ensureTable(s("crcambline"),
                    {text(s("cnumoperac"), 20), timestamp(s("dfechamovi")), text(s("clineaorig"), 10),
                     text(s("clineadest"), 10), rate("ntasaorige"), rate("ntasadesti"), money("nsaldocred"),
                     money("ncuotorige"), money("ncuotdesti"), whole(s("nnumcuorig")), whole(s("nnumcuodes"))}),
        ensureIndex(s("crcambline_operacion"), s("crcambline"), {s("cnumoperac")}),
        // Disbursements of a loan and the collection actions taken on it.
        ensureTable(s("crdesempro"),
                    {text(s("cnumoperac"), 20), text(s("cnumdocume"), 10), timestamp(s("dfecdesemb")),
                     money("nmontodese"), money("nsaldodese"), flag(s("ccheckdese"))}),
        ensureIndex(s("crdesempro_operacion"), s("crdesempro"), {s("cnumoperac")}),
        ensureTable(s("crgescopre"), {text(s("cnumoperac"), 20), timestamp(s("dfegestcob")), text(s("ccodigoges"), 4)}),
        ensureIndex(s("crgescopre_operacion"), s("crgescopre"), {s("cnumoperac")}),
        // The charge codes that count as special charges.
        ensureTable(s("crcocargos"), {text(s("ccodigocar"), 4)}, {s("ccodigocar")}),
        // A use of a member benefit paid to a supplier and financed by a loan (the members
        // area lays it down first, with the same columns, for the benefit availability).
        ensureTable(s("crmovibene"),
                    {text(s("cnumoperac"), 20), timestamp(s("dfechamovi")), text(s("cnumrefere"), 10),
                     amount(s("nmontoutil")), text(s("ccodprovee"), 10), text(s("ccodibenef"), 4),
                     text(s("cidasociad"), 20)}),
        ensureIndex(s("crmovibene_operacion"), s("crmovibene"), {s("cnumoperac"), s("cidasociad")}),
    };
}

}  // namespace schema::credit
