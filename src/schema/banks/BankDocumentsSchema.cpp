// The bank documents: the header and its ledger lines, the bank's reference of a
// document, the documents put into transfer batches, the typed bank data of a
// beneficiary without a member account, the clients a document pays and who may annul
// the documents of an account. Only the tables: their screens and processes write them.
#include "BankRecords.h"

namespace schema {

namespace {

// The key of a document within the bank screens: account, type and number.
const QStringList kDocumentKey = {QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume")};

const std::vector<ColumnDef> kReferenceColumns = {
    text(QStringLiteral("crefebanca"), 20), text(QStringLiteral("cctabancar"), 20), bigWhole(QStringLiteral("nnumdocume")),
    text(QStringLiteral("ctipodocum"), 3),  text(QStringLiteral("ccodibanca"), 4),
};

const std::vector<ColumnDef> kBatchColumns = {
    text(QStringLiteral("cctabancar"), 20), text(QStringLiteral("ctipodocum"), 3), bigWhole(QStringLiteral("nnumdocume")),
    bigWhole(QStringLiteral("nnumlotetr")),
};

// The beneficiary's bank is ccodbancas (the banks of transfer files) in some
// installations and ccodbanca (the members' banks) in the others; both columns exist.
const std::vector<ColumnDef> kUnlinkedBeneficiaryColumns = {
    text(QStringLiteral("cidentific"), 30), text(QStringLiteral("cctabancar"), 30), text(QStringLiteral("ctipocuenta"), 4),
    text(QStringLiteral("ccodbancas"), 3),  text(QStringLiteral("ccodbanca"), 4),   bigWhole(QStringLiteral("nnumdocume")),
    bigWhole(QStringLiteral("nnumorden")),  text(QStringLiteral("ctipodocum"), 3),  text(QStringLiteral("cctabancos"), 20),
};

const std::vector<ColumnDef> kClientColumns = {text(QStringLiteral("cidcliente"), 20), text(QStringLiteral("cctabancar"), 30)};

const std::vector<ColumnDef> kDocumentClientColumns = {
    text(QStringLiteral("cctabancar"), 20), text(QStringLiteral("ctipodocum"), 3), bigWhole(QStringLiteral("nnumdocume")),
    text(QStringLiteral("cidcliente"), 20),
};

const std::vector<ColumnDef> kAnnulmentUserColumns = {text(QStringLiteral("cctabancar"), 20), text(QStringLiteral("ccodigousu"), 10)};

}  // namespace

const std::vector<ColumnDef>& bankDocumentColumns() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("cctabancar"), 20),
        text(QStringLiteral("ctipodocum"), 3),
        bigWhole(QStringLiteral("nnumdocume")),
        bigWhole(QStringLiteral("nnumeorden")),
        text(QStringLiteral("cbenefbanc"), 100),
        timestamp(QStringLiteral("dfechaapli")),
        timestamp(QStringLiteral("dfechamodi")),
        timestamp(QStringLiteral("dfechacrea")),
        amount(QStringLiteral("nmontomovi"), 14, 2),
        text(QStringLiteral("cdescripc1"), 250),
        text(QStringLiteral("cdescripc2"), 250),
        text(QStringLiteral("cstatusmov"), 1),
        text(QStringLiteral("ctransitom"), 1),
        text(QStringLiteral("cusuariosi"), 20),
        text(QStringLiteral("cusuaplica"), 20),
        text(QStringLiteral("cusumodifi"), 20),
        bigWhole(QStringLiteral("nnumdocanu")),
        text(QStringLiteral("cnumasient"), 10),
        text(QStringLiteral("ccodprovee"), 20),
        amount(QStringLiteral("ntipocamco"), 14, 4),
        amount(QStringLiteral("ntipocamve"), 14, 4),
        timestamp(QStringLiteral("dfechaconc")),
        text(QStringLiteral("cusuaconci"), 20),
        flag(QStringLiteral("cmovextern")),
        text(QStringLiteral("cautorizar"), 1),
        text(QStringLiteral("cnoautoriz"), 60),
        text(QStringLiteral("ctiposaldo"), 1),
        nullable(text(QStringLiteral("cidasociad"), 20)),
        text(QStringLiteral("creimprime"), 1),
        text(QStringLiteral("cautoanula"), 1),
        text(QStringLiteral("cnumoperac"), 30),
        text(QStringLiteral("ctiposolic"), 1),
        text(QStringLiteral("ctipasient"), 3),
        text(QStringLiteral("cstatusnde"), 1),
        timestamp(QStringLiteral("dfechaentr")),
        flag(QStringLiteral("cesnegocia")),
        // Written and read by other areas: payment date of a request, the reconciliation
        // that matched the document and its match with a statement line, origin and
        // kind of master record.
        timestamp(QStringLiteral("dfechaliqu")),
        whole(QStringLiteral("nmesconcil")),
        whole(QStringLiteral("nanoconcil")),
        bigWhole(QStringLiteral("nigualadoc")),
        timestamp(QStringLiteral("dfeciguala")),
        text(QStringLiteral("cusaconcil"), 20),
        text(QStringLiteral("coridocume"), 10),
        text(QStringLiteral("ctipomaest"), 10),
        // The reconciliation's preliminary match mark ('' or "S", never NULL), the type
        // of the document an item was equalised with, and a transfer's number.
        text(QStringLiteral("cconcprevi"), 1),
        text(QStringLiteral("ctipdocigu"), 3),
        text(QStringLiteral("cnumtranfe"), 20),
    };
    return columns;
}

const std::vector<ColumnDef>& bankDocumentLineColumns() {
    static const std::vector<ColumnDef> columns = {
        bigWhole(QStringLiteral("nnumdocume")),
        text(QStringLiteral("ccuentacon"), 35),
        text(QStringLiteral("ctipomovim"), 2),
        amount(QStringLiteral("nmontomovi"), 14, 2),
        text(QStringLiteral("cdocurefer"), 25),
        text(QStringLiteral("cdetalleli"), 120),
        text(QStringLiteral("ctipodocum"), 3),
        text(QStringLiteral("cctabancar"), 20),
        amount(QStringLiteral("ntipocambi"), 12, 2),
        text(QStringLiteral("ccodcentro"), 4),
    };
    return columns;
}

std::vector<Step> bankDocumentHistorySteps() {
    return {
        ensureTable(QStringLiteral("bahencadoc"), bankDocumentColumns(), kDocumentKey),
        ensureIndex(QStringLiteral("bahencadoc_asiento"), QStringLiteral("bahencadoc"), {QStringLiteral("cnumasient")}),
    };
}

std::vector<Step> bankDocumentSteps() {
    return {
        ensureTable(QStringLiteral("baencadocu"), bankDocumentColumns(), kDocumentKey),
        // The documents of a member (benefit payments, liquidations) and by date (reports).
        ensureIndex(QStringLiteral("baencadocu_fecha"), QStringLiteral("baencadocu"), {QStringLiteral("dfechacrea")}),
        // A document's lines are replaced whole; they have no number of their own.
        ensureTable(QStringLiteral("badetadocu"), bankDocumentLineColumns()),
        ensureIndex(QStringLiteral("badetadocu_documento"), QStringLiteral("badetadocu"), kDocumentKey),
        // One reference per bank, account and document type.
        ensureTable(QStringLiteral("bareferban"), kReferenceColumns),
        ensureIndex(QStringLiteral("bareferban_referencia"), QStringLiteral("bareferban"),
                    {QStringLiteral("crefebanca"), QStringLiteral("ccodibanca"), QStringLiteral("cctabancar"),
                     QStringLiteral("ctipodocum")},
                    true),
        ensureTable(QStringLiteral("batransfer"), kBatchColumns),
        ensureIndex(QStringLiteral("batransfer_documento"), QStringLiteral("batransfer"), kDocumentKey),
        // One row per document: writing it again replaces the earlier one.
        ensureTable(QStringLiteral("babesincta"), kUnlinkedBeneficiaryColumns,
                    {QStringLiteral("cctabancos"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume")}),
        ensureTable(QStringLiteral("ccclientes"), kClientColumns, {QStringLiteral("cidcliente")}),
        ensureTable(QStringLiteral("baencdoccl"), kDocumentClientColumns),
        ensureIndex(QStringLiteral("baencdoccl_documento"), QStringLiteral("baencdoccl"), kDocumentKey),
        ensureTable(QStringLiteral("baautctaus"), kAnnulmentUserColumns, {QStringLiteral("cctabancar"), QStringLiteral("ccodigousu")}),
    };
}

}  // namespace schema
