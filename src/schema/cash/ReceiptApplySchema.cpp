// What the applying of a receipt writes beyond the columns the window's reads needed: the
// receipt header grown to its twenty columns and the apply key, the receipt line grown to
// its thirty-five, the invoice cancellation records of the concepts that pay invoices and
// the payables an extraordinary concept leaves to its supplier.
#include "CashRecords.h"

namespace schema::cash {

namespace {

QString s(const char* name) { return QString::fromLatin1(name); }
ColumnDef t(const char* name, int width, const char* def = "") { return text(s(name), width, s(def)); }
ColumnDef money(const char* name) { return amount(s(name), 18, 2); }

}  // namespace

std::vector<Step> receiptApplySteps() {
    return {
        // The header's remaining columns, and the apply key: the capture's own key, kept in
        // a column of this system's so that one capture never makes two receipts (a double
        // press, a retry after the connection dropped at the commit). Receipts made
        // elsewhere keep it empty; only filled keys must be unique.
        addColumns(s("caenctrans"),
                   {t("cdptousua", 20), t("ccompania", 3), t("csubcompa", 3), t("cobserva01", 250),
                    t("cobserva02", 250), t("cmonecanje", 3), timestamp(s("dfechatran")), t("capplykey", 40)}),
        ensureIndex(s("ux_caenctrans_aplicacion"), s("caenctrans"), {s("capplykey")}, true, s("capplykey <> ''")),
        addColumns(s("catransacc"),
                   {t("corigenmov", 1), t("cconstrans", 10), money("ncomisinte"), t("cdocuextra", 30),
                    bigWhole(s("nconstrans")), t("carregload", 1, "N"), t("cidfiadore", 20), t("ccodcentro", 4),
                    t("cconcgasto", 4), money("ninterevol")}),
        // Invoice cancellations: the counter (the next number, twenty digits), one row per
        // line that pays invoices and the invoices' state.
        ensureTable(s("fcparamete"), {t("ccancelaci", 20)}),
        ensureTable(s("fccancefac"),
                    {nullable(t("cctabancar", 30)), nullable(t("ctipodocum", 2)), nullable(bigWhole(s("nnumdocume"))),
                     t("cfuentefac", 10), t("ccancelaci", 20), t("cprocesado", 1, "S"), t("canulado", 1, "N"),
                     t("cdescripci", 250), t("ccodigocaj", 3), t("cnumrecibo", 10)}),
        ensureTable(s("fcfactura"), {t("cfactura", 20), t("cestado", 1), t("ccancelaci", 20)}, {s("cfactura")}),
        // Payables to suppliers and their projected payments.
        ensureTable(s("cpdocument"),
                    {t("cllavedocu", 60), t("ccodigousu", 20), t("ccodmoneda", 3), t("ccodprovee", 10),
                     t("cnotadocum", 250), t("cnumasient", 10), t("ctipasient", 3), t("cnumdocume", 30),
                     t("cstatdocum", 1), date(s("dfechacrea")), date(s("dfechainic")), date(s("dfechafina")),
                     date(s("dfechapago")), whole(s("nfrecupago")), whole(s("ntotaldias")), money("nmontotota"),
                     money("nsaldodocu"), money("nmontoimpu"), money("nmontoneto"), amount(s("nporceimpu"), 5, 2),
                     money("ntotapagos"), whole(s("nnumepagos")), t("corigmovim", 2)},
                    {s("cllavedocu")}),
        ensureTable(s("cpprojpago"),
                    {t("cllavedocu", 60), date(s("dfechaproj")), money("nmontofalt"), money("nmontoproj"),
                     money("nmontoreal")}),
        ensureIndex(s("ix_cpprojpago_documento"), s("cpprojpago"), {s("cllavedocu")}),
    };
}

}  // namespace schema::cash
