// The moves of a desk's cash and documents: a move to the in-transit account for the
// bank deposit ("T", recorded as done at once) or to a dry desk ("S": pending "P" until
// the dry desk confirms it "C", or annulled "A" by its sender before that). The header
// keeps both desks, the currency, the cash and documents it moved, who sent, confirmed
// or annulled it and when, and its journal entry; the lines name each document by the
// key of its form of payment (receipt's desk and number, form, bank, document). A move
// made on a screen carries the screen's key for it, unique, so it is written once.
#include "CashRecords.h"

namespace schema::cash {

std::vector<Step> deskMoveSteps() {
    const std::vector<ColumnDef> move = {
        text(QStringLiteral("ctipotras"), 1),
        text(QStringLiteral("ccodigocaj"), 3),
        text(QStringLiteral("ccajadesti"), 3),
        text(QStringLiteral("ccodmoneda"), 3),
        amount(QStringLiteral("nmontoefec")),
        amount(QStringLiteral("nmontodocu")),
        text(QStringLiteral("cstatustra"), 1, QStringLiteral("P")),
        text(QStringLiteral("cdescripci"), 250),
        text(QStringLiteral("ccodusuari"), 20),
        timestamp(QStringLiteral("dfechacrea")),
        text(QStringLiteral("ccodusucon"), 20),
        timestamp(QStringLiteral("dfechacon")),
        text(QStringLiteral("ccodusuanu"), 20),
        timestamp(QStringLiteral("dfechaanu")),
        text(QStringLiteral("ctipasient"), 3),
        text(QStringLiteral("cnumasient"), 10),
        text(QStringLiteral("cmovekey"), 40),
    };
    const std::vector<ColumnDef> documents = {
        bigWhole(QStringLiteral("nidtrasla")),
        text(QStringLiteral("ccodigocaj"), 3),
        text(QStringLiteral("cnumrecibo"), 10),
        text(QStringLiteral("ccodformpa"), 2),
        text(QStringLiteral("ccodibanca"), 4),
        text(QStringLiteral("cdocumento"), 30),
        amount(QStringLiteral("nmontoreci")),
    };
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS catraslado (nidtrasla {{ID}})"),
        ensureTable(QStringLiteral("catraslado"), move),
        ensureIndex(QStringLiteral("ix_catraslado_origen"), QStringLiteral("catraslado"),
                    {QStringLiteral("ccodigocaj"), QStringLiteral("cstatustra")}),
        ensureIndex(QStringLiteral("ix_catraslado_destino"), QStringLiteral("catraslado"),
                    {QStringLiteral("ccajadesti"), QStringLiteral("cstatustra")}),
        // A screen's move is written once: a retry after a lost commit answer finds its key.
        ensureIndex(QStringLiteral("ux_catraslado_clave"), QStringLiteral("catraslado"), {QStringLiteral("cmovekey")}, true,
                    QStringLiteral("cmovekey <> ''")),
        ensureTable(QStringLiteral("catrasdocu"), documents),
        ensureIndex(QStringLiteral("ix_catrasdocu_traslado"), QStringLiteral("catrasdocu"), {QStringLiteral("nidtrasla")}),
        ensureIndex(QStringLiteral("ix_catrasdocu_documento"), QStringLiteral("catrasdocu"),
                    {QStringLiteral("cnumrecibo"), QStringLiteral("ccodigocaj")}),
    };
}

}  // namespace schema::cash
