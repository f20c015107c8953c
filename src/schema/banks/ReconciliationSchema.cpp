// The records of the bank reconciliation: the statement lines keyed in from the bank's
// statement, the adjustments of a known difference of amount, and the three archives a
// month's close writes (outstanding statement lines, outstanding documents, the month's
// closing balances); beside them the preliminary match mark and the other columns of the
// bank document that the reconciliation reads, and the transfer batches' header.
#include "BankRecords.h"

namespace schema {

namespace {

const QString kStatementTable = QStringLiteral("baestabanc");

// A statement line as keyed in, in the order the archive of outstanding lines copies it;
// the line's own number (nconseregi, given by the database) is not part of the copy.
std::vector<ColumnDef> statementLineColumns() {
    return {
        text(QStringLiteral("cctabancar"), 20), text(QStringLiteral("ctipodocum"), 3), bigWhole(QStringLiteral("nnumdocume")),
        amount(QStringLiteral("nmontomovi"), 15, 2), timestamp(QStringLiteral("dfechacrea")), bigWhole(QStringLiteral("nigualadoc")),
        text(QStringLiteral("ccontadorr"), 20), text(QStringLiteral("cstatusmov"), 1), text(QStringLiteral("cdescripci"), 120),
        whole(QStringLiteral("nmesconcil")), whole(QStringLiteral("nanoconcil")),
    };
}

// baestabanc: the keyed columns, the entry stamp and the number the database gives.
Step statementLinesTable() {
    return Step([](Connection& c, QString* error) {
        std::vector<ColumnDef> columns = statementLineColumns();
        columns.push_back(timestamp(QStringLiteral("dfechaincl")));
        if (c.tableExists(kStatementTable)) return ensureTable(kStatementTable, columns).run(c, error);
        QStringList parts;
        for (const ColumnDef& col : columns) parts << columnDdl(col);
        parts << QStringLiteral("nconseregi {{ID}}");
        const QString sql = ddl(c, QStringLiteral("CREATE TABLE %1 (%2)").arg(kStatementTable, parts.join(QStringLiteral(", "))));
        if (c.exec(sql)) return true;
        if (error) *error = c.lastError() + u'\n' + sql;
        return false;
    });
}

const std::vector<ColumnDef>& adjustmentColumns() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("cctabancar"), 20),  text(QStringLiteral("ctipodocum"), 3),  bigWhole(QStringLiteral("nnumdocume")),
        amount(QStringLiteral("nmontlibro"), 15, 2), amount(QStringLiteral("nmontbanco"), 15, 2), amount(QStringLiteral("nmontodoc"), 15, 2),
        text(QStringLiteral("ctipodestin"), 3),  timestamp(QStringLiteral("dfechacrea")), text(QStringLiteral("cmesconcil"), 2),
        bigWhole(QStringLiteral("nigualadoc")),
    };
    return columns;
}

const std::vector<ColumnDef>& closedMonthBalanceColumns() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("ccodibanca"), 4),        text(QStringLiteral("cctabancar"), 20),
        amount(QStringLiteral("nsaldbanco"), 18, 2),  amount(QStringLiteral("nsaldlibro"), 18, 2),
        whole(QStringLiteral("nmescierre")),          whole(QStringLiteral("nanocierre")),
    };
    return columns;
}

const std::vector<ColumnDef>& transferBatchColumns() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("cctabancar"), 20), bigWhole(QStringLiteral("nnumlotetr")), timestamp(QStringLiteral("dfechacrea")),
        text(QStringLiteral("cciduscrea"), 20), text(QStringLiteral("cdetalletr"), 250), text(QStringLiteral("cestadolot"), 1),
    };
    return columns;
}

}  // namespace

const QStringList& outstandingDocumentColumnNames() {
    static const QStringList names = {
        QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume"), QStringLiteral("nnumeorden"),
        QStringLiteral("cbenefbanc"), QStringLiteral("dfechaapli"), QStringLiteral("dfechamodi"), QStringLiteral("dfechacrea"),
        QStringLiteral("nmontomovi"), QStringLiteral("cstatusmov"), QStringLiteral("ctransitom"), QStringLiteral("cusuariosi"),
        QStringLiteral("cusuaplica"), QStringLiteral("cusumodifi"), QStringLiteral("nnumdocanu"), QStringLiteral("ctipasient"),
        QStringLiteral("cnumasient"), QStringLiteral("ccodprovee"), QStringLiteral("ntipocamco"), QStringLiteral("ntipocamve"),
        QStringLiteral("dfechaconc"), QStringLiteral("cusuaconci"), QStringLiteral("cmovextern"), QStringLiteral("cautorizar"),
        QStringLiteral("cnoautoriz"), QStringLiteral("ctiposaldo"), QStringLiteral("nigualadoc"), QStringLiteral("dfeciguala"),
        QStringLiteral("cusaconcil"), QStringLiteral("dfechaliqu"), QStringLiteral("cidasociad"), QStringLiteral("cstatusnde"),
        QStringLiteral("cnumoperac"), QStringLiteral("creimprime"), QStringLiteral("cautoanula"), QStringLiteral("ctipdocigu"),
        QStringLiteral("cdescripc1"), QStringLiteral("cdescripc2"),
    };
    return names;
}

std::vector<ColumnDef> outstandingDocumentColumns() {
    std::vector<ColumnDef> columns;
    for (const QString& name : outstandingDocumentColumnNames()) {
        const ColumnDef* c = findColumn(bankDocumentColumns(), name);
        if (!c) continue;   // every name is a header column (the schema test holds it)
        ColumnDef copy = *c;
        // The archive keeps the first ten characters of the operation number.
        if (name == u"cnumoperac") copy.width = 10;
        columns.push_back(copy);
    }
    columns.push_back(whole(QStringLiteral("nmesconcil")));
    columns.push_back(whole(QStringLiteral("nanoconcil")));
    return columns;
}

std::vector<ColumnDef> outstandingLineColumns() { return statementLineColumns(); }

std::vector<Step> reconciliationSteps() {
    const QString account = QStringLiteral("cctabancar"), type = QStringLiteral("ctipodocum"), number = QStringLiteral("nnumdocume");
    return {
        // The header's columns the reconciliation reads or marks (bankDocumentColumns()):
        // the match mark is '' on every existing row, never NULL.
        ensureTable(QStringLiteral("baencadocu"), bankDocumentColumns()),
        ensureTable(QStringLiteral("baencatran"), transferBatchColumns(), {account, QStringLiteral("nnumlotetr")}),
        statementLinesTable(),
        // The duplicate probe of the entry (any month) and the lines of one month.
        ensureIndex(QStringLiteral("baestabanc_documento"), kStatementTable, {account, type, number}),
        ensureIndex(QStringLiteral("baestabanc_mes"), kStatementTable,
                    {account, QStringLiteral("nanoconcil"), QStringLiteral("nmesconcil")}),
        ensureTable(QStringLiteral("baajustban"), adjustmentColumns()),
        ensureIndex(QStringLiteral("baajustban_documento"), QStringLiteral("baajustban"), {account, type, number}, true),
        ensureTable(QStringLiteral("baesthisba"), outstandingLineColumns()),
        ensureTable(QStringLiteral("bahencdocu"), outstandingDocumentColumns()),
        ensureTable(QStringLiteral("bahctasban"), closedMonthBalanceColumns()),
    };
}

}  // namespace schema
