#include "GuaranteeSchema.h"

namespace schema::credit {

namespace {
QString s(const char* n) { return QString::fromLatin1(n); }
}  // namespace

const std::vector<ColumnDef>& custodyEntityColumns() {
    static const std::vector<ColumnDef> c = {text(s("ccodcustod"), 4), text(s("cnomcustod"), 30),
                                             text(s("cstatcusto"), 1),  text(s("ccuencondb"), 35),
                                             text(s("ccuenconcr"), 35), text(s("ctipasient"), 3)};
    return c;
}

const std::vector<ColumnDef>& guaranteeDocumentColumns() {
    // Amounts of up to nine integer digits; the pledge grade takes ten digits.
    static const std::vector<ColumnDef> c = {
        text(s("cnumoperac"), 20), text(s("ccodigogar"), 4),  amount(s("nvalregara"), 11, 2),
        amount(s("nvalprgara"), 11, 2), text(s("cnumedocum"), 10), timestamp(s("dfecdocume")),
        timestamp(s("dfevecdocu")), text(s("cnumertomo"), 8), text(s("cnumefolio"), 10),
        text(s("cnumerollo"), 10), text(s("cnumefinca"), 10), bigWhole(s("ngradopren")),
        text(s("cdescriga1"), 240), text(s("cdescriga2"), 240), text(s("cdescriga3"), 240),
        text(s("cdescriga4"), 240), text(s("cdescriga5"), 240), text(s("ccodcustod"), 4),
        text(s("cpertenece"), 20), text(s("cdocurespa"), 10), text(s("ctipogaran"), 1),
        text(s("cidasociad"), 20),
        // Read by the member inquiry and the account statement; filled elsewhere.
        text(s("cfincmadre"), 20), text(s("cnumerlote"), 20), text(s("ccodprovin"), 2),
        text(s("cfolioreal"), 20), text(s("cclasegara"), 1), text(s("ccodentida"), 4)};
    return c;
}

const QStringList& guaranteeDocumentScreenColumns() {
    static const QStringList names = [] {
        QStringList all = columnNames(guaranteeDocumentColumns());
        return all.mid(0, 22);
    }();
    return names;
}

const std::vector<ColumnDef>& externalDocumentColumns() {
    // The second part of the description is wide enough for the blanks that the split
    // moves over from the end of the first, so the description reads back as typed.
    static const std::vector<ColumnDef> c = {
        text(s("cnumdocume"), 10), text(s("cutilasoci"), 1), text(s("ccodigoent"), 20),
        text(s("cdescrient"), 50), text(s("cidasociad"), 20), text(s("ccodigogar"), 4),
        amount(s("nvalordocu"), 11, 2), timestamp(s("dfechadocu")), timestamp(s("dfechavenc")),
        text(s("cdescripc1"), 250), text(s("cdescripc2"), 500)};
    return c;
}

std::vector<Step> guaranteeSteps() {
    return {
        ensureTable(s("crcodcusto"), custodyEntityColumns(), {s("ccodcustod")}),
        // The stub of the delete rules had no key: one document per operation and owner.
        ensureTable(s("crgarantia"), guaranteeDocumentColumns()),
        ensureIndex(s("ux_crgarantia_operacion"), s("crgarantia"), {s("cnumoperac"), s("cpertenece")}, true),
        ensureIndex(s("ix_crgarantia_cidasociad"), s("crgarantia"), {s("cidasociad")}),
        ensureTable(s("crgaraexte"), externalDocumentColumns(), {s("cnumdocume")}),
    };
}

}  // namespace schema::credit
