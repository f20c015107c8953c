// The moves of a desk's cash and documents: a move to the in-transit account for the
// bank deposit ("T", recorded as done at once) or to a dry desk ("S": pending "P" until
// the dry desk confirms it "C", or annulled "A" by its sender before that). The header
// keeps both desks, the currency, the cash and documents it moved, who sent, confirmed
// or annulled it and when, and its journal entry; the lines name each document by the
// key of its form of payment (receipt's desk and number, form, bank, document).
#include "CashRecords.h"

namespace schema::cash {

namespace {

QString s(const char* name) { return QString::fromLatin1(name); }
ColumnDef t(const char* name, int width, const char* def = "") { return text(s(name), width, s(def)); }
ColumnDef money(const char* name) { return amount(s(name), 18, 2); }

}  // namespace

std::vector<Step> deskMoveSteps() {
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS catraslado (nidtrasla {{ID}})"),
        ensureTable(s("catraslado"),
                    {t("ctipotras", 1), t("ccodigocaj", 3), t("ccajadesti", 3), t("ccodmoneda", 3), money("nmontoefec"),
                     money("nmontodocu"), t("cstatustra", 1, "P"), t("cdescripci", 250), t("ccodusuari", 20),
                     timestamp(s("dfechacrea")), t("ccodusucon", 20), timestamp(s("dfechacon")), t("ccodusuanu", 20),
                     timestamp(s("dfechaanu")), t("ctipasient", 3), t("cnumasient", 10)}),
        ensureIndex(s("ix_catraslado_origen"), s("catraslado"), {s("ccodigocaj"), s("cstatustra")}),
        ensureIndex(s("ix_catraslado_destino"), s("catraslado"), {s("ccajadesti"), s("cstatustra")}),
        ensureTable(s("catrasdocu"),
                    {whole(s("nidtrasla")), t("ccodigocaj", 3), t("cnumrecibo", 10), t("ccodformpa", 2), t("ccodibanca", 4),
                     t("cdocumento", 30), money("nmontoreci")}),
        ensureIndex(s("ix_catrasdocu_traslado"), s("catrasdocu"), {s("nidtrasla")}),
        ensureIndex(s("ix_catrasdocu_documento"), s("catrasdocu"), {s("cnumrecibo"), s("ccodigocaj")}),
    };
}

}  // namespace schema::cash
