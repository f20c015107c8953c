#include "MemberInquirySchema.h"

#include "schema/ColumnDef.h"

namespace schema {

namespace {
QString s(const char* text) { return QString::fromLatin1(text); }
}  // namespace

std::vector<Step> memberInquirySteps() {
    return {
        ensureTable(s("asmotivliq"), {text(s("ccodigomot"), 4), text(s("cdescripli"), 60)}, {s("ccodigomot")}),
        // One note per member and consecutive; a note without expiry keeps dfechavenc null.
        ensureTable(s("dedenotaso"),
                    {text(s("cidasociad"), 20), text(s("cconsmensa"), 10), text(s("ccodtipacc"), 4),
                     nullable(timestamp(s("dfechacrea"))), memo(s("cdetallege")), text(s("cidusuario"), 20),
                     nullable(timestamp(s("dfechavenc")))},
                    {s("cidasociad"), s("cconsmensa")}),
        // A member's resignations and liquidations, numbered per member.
        ensureTable(s("ascopaliqu"),
                    {text(s("cidasociad"), 20), whole(s("cconsectut")), nullable(timestamp(s("dfechacrea"))),
                     text(s("cstaliquid"), 2), amount(s("nmontoliq")), text(s("ccodcon1"), 2), text(s("ccodcon2"), 2),
                     text(s("ccodigomot"), 4), flag(s("creversada")), nullable(timestamp(s("dfechareve"))),
                     nullable(timestamp(s("dfechaingc"))), nullable(timestamp(s("dfechainga"))),
                     nullable(timestamp(s("dfechasali"))), nullable(timestamp(s("dfecharenu")))},
                    {s("cidasociad"), s("cconsectut")}),
        // Any row of a member blocks the member for credit.
        ensureTable(s("crrestricc"), {text(s("cidasociad"), 20), nullable(timestamp(s("dfechacrea"))),
                                      text(s("cdetalle"), 120)}),
        ensureIndex(s("crrestricc_asociado"), s("crrestricc"), {s("cidasociad")}),
        ensureTable(s("asasocinps"), {text(s("cidasociad"), 20), text(s("ccalificac"), 10),
                                      nullable(timestamp(s("dfechacrea")))}),
        ensureIndex(s("asasocinps_asociado"), s("asasocinps"), {s("cidasociad"), s("dfechacrea")}),
        // One row per product that counts; the threshold is read from the first row.
        ensureTable(s("deparaende"), {text(s("ccoddeducc"), 4), amount(s("nporcenapl"), 7, 2),
                                      amount(s("nponceende"), 7, 2)},
                    {s("ccoddeducc")}),
        // One row per inquiry, never read back by the system.
        ensureTable(s("asesconpau"), {text(s("cidasociad"), 20), text(s("cnombreaso"), 120), text(s("cinstuasoc"), 10),
                                      text(s("csusuarios"), 60), nullable(date(s("dfechacons")))}),
        // The inquiry log reads a member's newest lines of one action.
        ensureIndex(s("gebitacora_asociado"), s("gebitacora"), {s("cidasociad"), s("caccioneje"), s("dfechaapli")}),
    };
}

}  // namespace schema
